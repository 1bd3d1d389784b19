#pragma once
// The texture list's add, add-at-blank and replace commands: each opens the DDS texture dialog,
// which performs the edit as one undoable step.

namespace vantor::ui {

class EditorContext;

// Sets the handlers of kCmdAddTexture, kCmdAddTextureBlank and kCmdReplaceTexture.
void registerTextureCommands(EditorContext& context);

}  // namespace vantor::ui
