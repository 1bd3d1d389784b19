#pragma once
// The colour list's two dialog commands: "颜色表..." opens the colour table (CDlgColor) and
// "颜色调整(旧)..." the colour-adjustment dialog (CDlgHSV); and the colour table's own menus
// (select all / none / invert, import and export of .act and .cid).

namespace vantor::ui {

class EditorContext;

// Creates both dialogs (children of the window, hidden) and sets the handlers of 33055, 32977
// and 33059–33061, 33067–33070.
void RegisterColourDialogCommands(EditorContext& context);

}  // namespace vantor::ui
