/*
 * Binds four menu commands to tool windows that are looked up before they are built, so a repeated
 * command brings back the window already made. The handlers hold the context by reference and need
 * it alive whenever they run.
 */
#include "ui/commands/tool_commands.h"

#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/tools/fitting_room_window.h"
#include "ui/tools/img_locator_window.h"
#include "ui/tools/npk_dictionary_window.h"
#include "ui/tools/picture_finder_window.h"

namespace vantor::ui {

namespace {

// Relies on the constructor of `Tool` making the window a direct child of the shell's window;
// otherwise the lookup would miss it and build another.
template <class Tool>
void showTool(EditorContext& context) {
    Tool* tool = toolWindow<Tool>(context);
    if (tool == nullptr) tool = new Tool(context);
    tool->present();
}

}  // namespace

void registerToolCommands(EditorContext& context) {
    ActionTable& actions = context.actions();
    actions.setHandler(kCmdImgLocator, [&context] { showTool<ImgLocatorWindow>(context); });
    actions.setHandler(kCmdPictureFinder, [&context] { showTool<PictureFinderWindow>(context); });
    actions.setHandler(kCmdNpkDictionary, [&context] { showTool<NpkDictionaryWindow>(context); });
    actions.setHandler(kCmdFittingRoom, [&context] { showTool<FittingRoomWindow>(context); });
}

}  // namespace vantor::ui
