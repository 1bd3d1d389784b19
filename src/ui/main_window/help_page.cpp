#include "ui/main_window/help_page.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vantor::ui {

QString HelpPagePath() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString candidates[] = {
        exeDir + QStringLiteral("/help.html"),
        exeDir + QStringLiteral("/../share/vantor/help.html"),
#ifdef VANTOR_HELP_SOURCE
        QStringLiteral(VANTOR_HELP_SOURCE),
#endif
    };
    for (const QString& path : candidates) {
        if (QFileInfo(path).isFile()) return QFileInfo(path).absoluteFilePath();
    }
    return {};
}

}  // namespace vantor::ui
