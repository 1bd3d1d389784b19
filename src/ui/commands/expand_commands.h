#pragma once
// The frame list's "扩充、裁切与修整" command: opens the expand, crop and trim dialog.

namespace vantor::ui {

class EditorContext;

// Creates the dialog (hidden, a child of the window) and sets the handler of kCmdExpandFrames.
void registerExpandCommands(EditorContext& context);

}  // namespace vantor::ui
