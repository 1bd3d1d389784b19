#pragma once
// The texture list's add, add-at-blank and replace commands: each opens the DDS texture dialog,
// which performs the edit as one undoable step.

namespace vantor::ui {

class EditorContext;

// Sets the handlers of 32944, 32948 and 32946.
void RegisterTextureCommands(EditorContext& context);

}  // namespace vantor::ui
