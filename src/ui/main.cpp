// The editor's executable.

#include <QApplication>

#include "ui/main_window/vantor_app.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CVantorApp app;
    return app.Run();
}
