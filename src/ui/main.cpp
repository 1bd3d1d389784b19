// The editor's executable.

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "ui/main_window/vantor_application.h"
#include "vantor_version.h"

int main(int argc, char** argv) {
    // Answered before Qt starts, so it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vantor %.*s\n", static_cast<int>(vantor::kVersion.size()),
                    vantor::kVersion.data());
        return 0;
    }
    QApplication application(argc, argv);
    // `vantor FILE`: the desktop's "open with" hands over the file to open.
    const QStringList args = QApplication::arguments();
    vantor::ui::VantorApplication app;
    return app.run(args.size() >= 2 ? args.at(1) : QString());
}
