/*
 * Finds the user guide by building an ordered list of places and returning the first that holds a
 * file, so a copy beside the executable wins over the later ones.
 */
#include "ui/main_window/help_page.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vantor::ui {

QStringList helpPageCandidates() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    return {
        exeDir + QStringLiteral("/help.html"),
        QFileInfo(exeDir + QStringLiteral("/../share/vantor/help.html")).absoluteFilePath(),
#ifdef VANTOR_HELP_SOURCE
        QStringLiteral(VANTOR_HELP_SOURCE),
#endif
    };
}

QString helpPagePath() {
    for (const QString& path : helpPageCandidates()) {
        if (QFileInfo(path).isFile()) return QFileInfo(path).absoluteFilePath();
    }
    return {};
}

}  // namespace vantor::ui
