/*
 * Supplies the window's starting settings, either as defaults built around the current and home
 * folders or as the values read from a settings folder, with strings converted between QString and
 * UTF-8.
 */
#include "ui/main_window/window_settings.h"

#include <QDir>

#include "settings/settings_file.h"

namespace vantor::ui {

WindowSettings DefaultWindowSettings() {
    QString cwd = QDir::currentPath();
    // The root folder already ends in a slash: "/work" gives "/work/output", and "/" gives
    // "/output".
    if (!cwd.endsWith(u'/')) cwd += u'/';
    return WindowSettings{cwd + QStringLiteral("output"),
                          QDir::homePath() + QStringLiteral("/地下城与勇士/ImagePacks2"),
                          vantor::kDefaultUndoBudgetMiB};
}

WindowSettings ReadWindowSettings(const QString& folder) {
    const vantor::Settings s = vantor::ReadSettings(folder.toStdString());
    return WindowSettings{QString::fromStdString(s.outputFolder),
                          QString::fromStdString(s.gameFolder),
                          s.undoBudgetMiB,
                          s.dxt5Quality,
                          true,
                          folder};
}

}  // namespace vantor::ui
