#pragma once
// The tools submenu: "IMG定位", "以图找IMG", "NPK词典" and "纸娃娃" open their tool windows.

#include <QString>
#include <QWidget>

#include "ui/context/editor_context.h"
#include "ui/context/editor_shell.h"

namespace vantor::ui {

// Sets the handlers of kCmdImgLocator, kCmdPictureFinder, kCmdNpkDictionary and kCmdFittingRoom. Each tool is made
// by its first command, as a child of the shell's window, and then only shown again: made at
// start-up, the dictionary would create its file in the output folder of every window.
void registerToolCommands(EditorContext& context);

// The tool window of type `Tool` over `context`; nullptr before its first command.
template <class Tool>
Tool* toolWindow(EditorContext& context) {
    return context.shell().dialogParent()->findChild<Tool*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace vantor::ui
