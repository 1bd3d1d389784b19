#pragma once
// The frame list's animation and sprite-sheet exports: a GIF or WebP animation, or a sprite
// sheet with its JSON atlas, of a range of the current IMG's frames, made on the extraction
// worker and written into the IMG's extraction folder.

namespace vantor::ui {

class EditorContext;

class FrameExportDialog;

// Sets the handlers of the three export commands on the window's action table.
void registerAnimationExportCommands(EditorContext& context);

// The export dialog the commands show (created with the window's first registration).
FrameExportDialog* animationExportDialog(EditorContext& context);

}  // namespace vantor::ui
