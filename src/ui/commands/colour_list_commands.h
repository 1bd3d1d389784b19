#pragma once
// The colour list's commands: add, replace and remove a colour (the first two through
// ColourInsertDialog), import a .cid or .act file into the current palette, export it (or every
// palette) into the IMG's extraction folder, and add a colour scheme to a version-6 IMG. Each
// change of the palettes is one undoable step on the document.

#include "editing/palette_editing_files.h"

class QWidget;

namespace vantor::ui {

class EditorContext;

// Sets the handlers of the colour list's commands (add, replace, delete, import, export, add a
// colour scheme) on the action table.
void registerColourListCommands(EditorContext& context);

// Moves colour `from` of the current IMG to place `to` as one step, every colour scheme alike
// and the picture unchanged; says so in the status bar. False when the IMG refuses it.
bool moveColourRow(EditorContext& context, int from, int to);

// Imports a .cid or .act file the user chooses into palette `row` of the current IMG as one
// step, with the failure's message shown over `parent`; false when nothing was imported.
bool importPaletteFileInto(EditorContext& context, QWidget* parent, int row,
                           vantor::PaletteFileKind kind);
// Writes palette `row` as a .cid or .act file into the IMG's extraction folder through the
// link-safe writer and says where over `parent` (or why it could not).
void exportPaletteFileOf(EditorContext& context, QWidget* parent, int row,
                         vantor::PaletteFileKind kind);

}  // namespace vantor::ui
