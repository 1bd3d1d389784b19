#pragma once
// The frame-list and texture-list commands of the main window, registered in one go.

class CVantorDlg;

namespace vantor::ui {

// Sets the handlers of the extraction, frame and texture commands on the window's action table.
void RegisterEditorCommands(CVantorDlg& dlg);

}  // namespace vantor::ui
