#pragma once
// The editing commands of the frame and texture lists that need no dialog: delete and blank out
// the selected frames, delete the selected texture, and copy and paste a frame picture (the
// window puts them on Delete, Ctrl+C and Ctrl+V in the frame list). Each edit is one undoable step
// on the document.

#include <QList>

namespace vantor::ui {

class EditorContext;

// Sets the handlers of kCmdDeleteFrame, kCmdBlankFrame, kCmdDeleteTexture and the frame
// dialog's kCmdAddFrame, kCmdAddFrameBlank and kCmdReplaceFrame.
void registerFrameCommands(EditorContext& context);

// The frames the frame-list commands act on: the selected rows in ascending order, or the
// selection mark alone when no row is selected; empty when there is neither.
QList<int> selectedFrames(EditorContext& context);

// Ctrl+C: the selected frame's picture (a link frame's target, colour scheme of the box) to the
// clipboard as an image, with its base point and frame area; false, nothing copied, without a
// picture.
bool copyFramePicture(EditorContext& context);
// Ctrl+V: the clipboard's image inserted as a new frame after the selection mark (at the end
// without one), built as a frame from a PNG file is, with the base point and frame area of a
// frame copied in the editor; false (with the colour-table message when
// the colours do not fit) when nothing was inserted.
bool pasteFramePicture(EditorContext& context);

// A frame-list row dragged to another place: frame `from` moved to `to` (one undoable step), every
// link renumbered to keep its frame, said in the status bar; the moved frame is then selected.
// False when nothing moved.
bool moveFrameRow(EditorContext& context, int from, int to);

}  // namespace vantor::ui
