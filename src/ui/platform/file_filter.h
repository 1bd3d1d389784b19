#pragma once
// File-dialog filters are written as pairs of description and patterns separated by '|' and
// ended by "||" ("NPK文件(*.NPK)|*.NPK||"); Qt wants "description (patterns);;…".

#include <QString>

namespace vantor::ui {

// The Qt name-filter list for a filter text. Each pattern list ("*.NPK;*.IMG") becomes a
// space-separated list whose letters match either case ("*.[Nn][Pp][Kk]"), because the
// archive names of the game's users come in any case and Linux file systems tell them apart.
// Text after the ending "||", empty descriptions and a description without patterns are
// skipped; an empty text gives an empty string (all files).
QString qtFilterFromText(const QString& filter);

}  // namespace vantor::ui
