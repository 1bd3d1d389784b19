#include "ui/main_window/window_settings.h"

#include <QDir>

namespace vantor::ui {

WindowSettings DefaultWindowSettings() {
    QString cwd = QDir::currentPath();
    if (!cwd.endsWith(u'/')) cwd += u'/';
    return WindowSettings{cwd + QStringLiteral("output"),
                          QDir::homePath() + QStringLiteral("/地下城与勇士/ImagePacks2")};
}

}  // namespace vantor::ui
