/*
 * Tries the guide's possible places in a fixed order and returns the first that holds a regular
 * file, so a page beside the executable wins over an installed one.
 */
#include "ui/main_window/help_page.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vantor::ui {

QStringList helpPageCandidates(vantor::UiLanguage language) {
    const QString name = language == vantor::UiLanguage::kEnglish ? QStringLiteral("help_en.html")
                                                                  : QStringLiteral("help.html");
    // Needs the QCoreApplication object to exist already: Qt takes the folder from it.
    const QString exeDir = QCoreApplication::applicationDirPath();
    return {
        exeDir + u'/' + name,
        QFileInfo(exeDir + QStringLiteral("/../share/vantor/") + name).absoluteFilePath(),
#ifdef VANTOR_HELP_FOLDER
        QStringLiteral(VANTOR_HELP_FOLDER "/") + name,
#endif
    };
}

QString helpPagePath(vantor::UiLanguage language) {
    for (const QString& path : helpPageCandidates(language)) {
        if (QFileInfo(path).isFile()) return QFileInfo(path).absoluteFilePath();
    }
    return {};
}

}  // namespace vantor::ui
