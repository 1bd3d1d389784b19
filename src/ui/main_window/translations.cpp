/*
 * Chooses the interface language from the profile and the system locale, and installs the
 * translators that go with it.
 */
#include "ui/main_window/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vantor::ui {

vantor::UiLanguage spokenLanguage(const QString& profilePath) {
    return vantor::resolveLanguage(vantor::readLanguageSetting(profilePath.toStdString()),
                                   QLocale::system().name().toStdString());
}

bool installTranslations(QCoreApplication& application, vantor::UiLanguage language) {
    const bool english = language == vantor::UiLanguage::kEnglish;
    // Qt's texts are English already; in Chinese its dialogs and buttons take Qt's translation.
    if (!english) {
        // Parented to the application, because installTranslator does not take ownership.
        auto* qt = new QTranslator(&application);
        if (qt->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
        // The editor's own texts need no translator in Chinese, so this succeeds even when Qt's
        // file is missing; Qt's texts then stay English.
        return true;
    }
    auto* own = new QTranslator(&application);
    if (!own->load(QStringLiteral(":/i18n/vantor_en.qm"))) {
        delete own;
        return false;
    }
    QCoreApplication::installTranslator(own);
    return true;
}

}  // namespace vantor::ui
