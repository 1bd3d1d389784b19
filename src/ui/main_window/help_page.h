#pragma once
// The user guide shipped with the editor.

#include <QString>
#include <QStringList>

namespace vantor::ui {

// The path of "help.html": next to the executable, in ../share/vantor from it, or in the
// source tree the program was built from; empty when none exists.
QString helpPagePath();
// The places helpPagePath looks, in order.
QStringList helpPageCandidates();

}  // namespace vantor::ui
