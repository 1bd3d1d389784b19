#pragma once
// The frame-list and texture-list commands of the main window, registered in one go.

namespace vantor::ui {

class EditorContext;

// Sets the handlers of the extraction, frame and texture commands on the window's action table.
void registerEditorCommands(EditorContext& context);

}  // namespace vantor::ui
