#include "ui/context/editor_settings.h"

#include <QDir>

#include "settings/settings_file.h"

namespace vantor::ui {

EditorSettings defaultEditorSettings() {
    QString cwd = QDir::currentPath();
    if (!cwd.endsWith(u'/')) cwd += u'/';
    return EditorSettings{cwd + QStringLiteral("output"),
                          QDir::homePath() + QStringLiteral("/地下城与勇士/ImagePacks2"),
                          vantor::kDefaultUndoBudgetMiB};
}

EditorSettings readEditorSettings(const QString& folder) {
    const vantor::Settings s = vantor::readSettings(folder.toStdString());
    return EditorSettings{QString::fromStdString(s.outputFolder),
                          QString::fromStdString(s.gameFolder),
                          s.undoBudgetMiB,
                          s.dxt5Quality,
                          true,
                          folder};
}

}  // namespace vantor::ui
