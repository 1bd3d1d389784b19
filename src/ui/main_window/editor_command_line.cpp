/*
 * Turns the program's arguments into an EditorCommandLine: either an exit status with a text to
 * print, or the profile and start file to run with. Nothing is printed and the process is not
 * ended here; main() does both when exitStatus is set. Help and version are answered before the
 * file count and the profile value are checked, so they work even beside a mistake in those.
 */
#include "ui/main_window/editor_command_line.h"

#include <QCommandLineParser>

#include "vantor_version.h"

namespace vantor::ui {

namespace {

// The options Qt's GUI application reads itself; parsed here only so that they are no error.
void acceptQtOptions(QCommandLineParser& parser) {
    // These must be declared as taking a value: in "--platform xcb", the parser would otherwise
    // count "xcb" as a FILE argument.
    const char* const withValue[] = {
        "platform",      "platformpluginpath", "platformtheme", "plugin",      "qwindowgeometry",
        "geometry",      "qwindowtitle",       "title",         "qwindowicon", "icon",
        "style",         "stylesheet",         "session",       "display",     "name",
        "qmljsdebugger",
    };
    for (const char* name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

}  // namespace

// The first element of `arguments` must be the program's name, which the parser skips.
EditorCommandLine parseEditorCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Vantor - editor of NPK archives, mix plans and IMG sprites"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Print the version and exit."));
    const QCommandLineOption profile(
        QStringLiteral("profile"),
        QStringLiteral("Read and keep the settings in FILE instead of profile.ini beside the "
                       "program or in ~/.config/vantor/."),
        QStringLiteral("FILE"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(profile);
    acceptQtOptions(parser);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("An archive, mix plan or IMG file to open."),
                                 QStringLiteral("[FILE]"));

    EditorCommandLine line;
    // Fills the shared `line` and returns a copy of it. The status is nonzero, so main() sends the
    // text to stderr.
    const auto usageError = [&line](const QString& message) {
        line.exitStatus = 2;
        line.text = QStringLiteral("vantor: ") + message +
                    QStringLiteral(" (run 'vantor --help' for usage)\n");
        return line;
    };
    // parse() reports an error by returning false, where process() would print it and end the
    // program itself. It also needs no application object, and none exists yet when main() calls
    // this.
    if (!parser.parse(arguments)) return usageError(parser.errorText());
    // Tested before the version, so help wins when both are given.
    if (parser.isSet(help)) {
        line.exitStatus = 0;
        // Without an application object the parser cannot know the program's name.
        line.text = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                              QStringLiteral("vantor"));
        return line;
    }
    if (parser.isSet(version)) {
        line.exitStatus = 0;
        line.text = QStringLiteral("vantor ") +
                    QString::fromUtf8(kVersion.data(), static_cast<qsizetype>(kVersion.size())) +
                    u'\n';
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return usageError(QStringLiteral("only one FILE can be opened"));
    line.profile = parser.value(profile);
    // An empty value alone would not show a mistake, because value() is also empty when the option
    // is absent. isSet() separates "--profile=" from no option at all.
    if (parser.isSet(profile) && line.profile.isEmpty())
        return usageError(QStringLiteral("--profile needs a file name"));
    if (!files.isEmpty()) line.startFile = files.front();
    return line;
}

}  // namespace vantor::ui
