#pragma once
// The texture list's add, add-at-blank and replace commands: each opens the DDS texture dialog,
// which performs the edit as one undoable step.

class CVantorDlg;

namespace vantor::ui {

// Sets the handlers of 32944, 32948 and 32946.
void RegisterTextureCommands(CVantorDlg& dlg);

}  // namespace vantor::ui
