#pragma once
// The user guide shipped with the editor, one page a language.

#include <QString>
#include <QStringList>

#include "settings/language_settings.h"

namespace vantor::ui {

// The path of the guide in `language` ("help.html", "help_en.html"): next to the executable, in
// ../share/vantor from it, or in the source tree the program was built from; empty when none
// exists.
QString helpPagePath(vantor::UiLanguage language);
// The places helpPagePath looks, in order.
QStringList helpPageCandidates(vantor::UiLanguage language);

}  // namespace vantor::ui
