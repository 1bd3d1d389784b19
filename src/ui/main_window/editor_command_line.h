#pragma once
// The editor's command line: `vantor [--profile FILE] [FILE]`, --help and --version.

#include <optional>

#include <QString>
#include <QStringList>

namespace vantor::ui {

struct EditorCommandLine {
    QString profile;    // --profile FILE; empty for the usual place
    QString startFile;  // the archive, mix plan or IMG to open; empty for none
    // Set when the program ends at once with this status, after printing `text`: the help or
    // the version (status 0, standard output) or a usage error (status 2, one line on standard
    // error).
    std::optional<int> exitStatus;
    QString text;
};

// Reads the arguments as the program got them (the program's name first), before Qt takes its
// own options out: those (-platform, -style, ...) are accepted and left to Qt.
EditorCommandLine parseEditorCommandLine(const QStringList& arguments);

}  // namespace vantor::ui
