#include "ui/commands/texture_commands.h"

#include "ui/dialogs/dlg_insert3.h"
#include "ui/main_window/command_ids.h"
#include "ui/main_window/vantor_dlg.h"

namespace vantor::ui {

void RegisterTextureCommands(CVantorDlg& dlg) {
    ActionTable& actions = dlg.Actions();
    // The texture dialog lives as long as the window (a child of it).
    auto* dialog = new CDlgInsert3(dlg);
    for (const int id : {kCmdAddTexture, kCmdAddTextureBlank})
        actions.SetHandler(id, [dialog] { dialog->Open(false); });
    actions.SetHandler(kCmdReplaceTexture, [dialog] { dialog->Open(true); });
}

}  // namespace vantor::ui
