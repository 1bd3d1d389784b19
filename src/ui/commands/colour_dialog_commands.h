#pragma once
// The colour list's two dialog commands: "颜色表..." opens the colour table (ColourTableDialog) and
// "颜色调整(旧)..." the colour-adjustment dialog (HsvDialog); and the colour table's own menus
// (select all / none / invert, import and export of .act and .cid).

namespace vantor::ui {

class EditorContext;

// Creates both dialogs (children of the window, hidden) and sets the handlers of
// kCmdColorTable, kCmdAdjustColors and the colour table's own pop-up commands.
void registerColourDialogCommands(EditorContext& context);

}  // namespace vantor::ui
