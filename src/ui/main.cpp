// The editor's executable.

#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "ui/main_window/editor_command_line.h"
#include "ui/main_window/vantor_application.h"

int main(int argc, char** argv) {
    // Read before Qt starts, so that --help and --version work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    const vantor::ui::EditorCommandLine line = vantor::ui::parseEditorCommandLine(arguments);
    if (line.exitStatus) {
        std::fputs(line.text.toLocal8Bit().constData(), *line.exitStatus == 0 ? stdout : stderr);
        return *line.exitStatus;
    }
    QApplication application(argc, argv);
    vantor::ui::VantorApplication app;
    return app.run(line.startFile, line.profile);
}
