#pragma once
// The languages the editor speaks. Its own texts are Chinese; English comes from the translation
// compiled into the program, and Qt's own dialogs and buttons speak the same language from
// Qt's translations.

#include <QString>

#include "settings/language_settings.h"

class QCoreApplication;

namespace vantor::ui {

// The language the editor speaks with the profile at `profilePath`: the settings' choice, else
// the one the system's locale names.
vantor::UiLanguage spokenLanguage(const QString& profilePath);

// Installs the translations of `language` (kChinese or kEnglish) in `application`; they live as
// long as it does. False when the editor's English could not be loaded: its texts then stay
// Chinese.
bool installTranslations(QCoreApplication& application, vantor::UiLanguage language);

}  // namespace vantor::ui
