/*
 * Builds the editor's settings from defaults and the profile, and converts between Qt strings and
 * the settings library's std::string. The usual order is editorProfilePath, then
 * readEditorSettings with its result, then storeWorkspace, which writes back to the path kept in
 * the settings.
 */
#include "ui/context/editor_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "settings/profile_location.h"
#include "settings/settings_file.h"

namespace vantor::ui {

EditorSettings defaultEditorSettings() {
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // writableLocation returns an empty string when the location cannot be determined; without
    // this the output folder would become "/Vantor" at the root.
    if (pictures.isEmpty()) pictures = QDir::homePath() + QStringLiteral("/Pictures");
    // The members left out keep their declared defaults, so fromProfile stays false and
    // storeWorkspace writes nothing for these settings.
    return EditorSettings{pictures + QStringLiteral("/Vantor"),
                          QString::fromStdString(vantor::defaultGameFolder()),
                          vantor::kDefaultUndoBudgetMiB};
}

QString editorProfilePath(const QString& chosen) {
    // A relative choice is resolved against the working directory at this moment; an empty one is
    // passed on empty, since making it absolute would turn it into a real path.
    return QString::fromStdString(vantor::profilePath(
        chosen.isEmpty() ? std::string() : QFileInfo(chosen).absoluteFilePath().toStdString(),
        QCoreApplication::applicationDirPath().toStdString(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString()));
}

EditorSettings readEditorSettings(const QString& path) {
    const EditorSettings defaults = defaultEditorSettings();
    const vantor::Settings s = vantor::readSettings(
        path.toStdString(),
        {defaults.outputFolder.toStdString(), defaults.gameFolder.toStdString()});
    // The values are positional and must follow the member order of EditorSettings; `true` is
    // fromProfile.
    return EditorSettings{QString::fromStdString(s.outputFolder),
                          QString::fromStdString(s.gameFolder),
                          s.undoBudgetMiB,
                          s.dxt5Quality,
                          s.pngCompression,
                          true,
                          path,
                          vantor::readWorkspaceSettings(path.toStdString())};
}

bool storeWorkspace(const EditorSettings& settings) {
    return !settings.fromProfile ||
           vantor::writeWorkspaceSettings(settings.profilePath.toStdString(), settings.workspace);
}

}  // namespace vantor::ui
