#pragma once
// Keeps the window's lists and palette-scheme box in step with the Selection, both ways: what
// happens in a list (a click, a key, a refill) is written to the selection, and a selection
// set elsewhere is shown in the list.

#include "ui/context/selection.h"

class QComboBox;

namespace vantor::ui {

class RowList;

// Binds `list` to `which` of `selection` for as long as the selection lives (the list must
// outlive it), and writes the list's present rows to the selection.
void bindRowList(RowList& list, Selection& selection, Selection::List which);
// Binds the palette-scheme box to the selection's palette scheme in the same way.
void bindPaletteBox(QComboBox& box, Selection& selection);

}  // namespace vantor::ui
