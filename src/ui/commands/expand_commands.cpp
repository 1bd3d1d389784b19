#include "ui/commands/expand_commands.h"

#include "ui/dialogs/dlg_expand.h"
#include "ui/main_window/command_ids.h"
#include "ui/main_window/vantor_dlg.h"

namespace vantor::ui {

void RegisterExpandCommands(CVantorDlg& dlg) {
    // The dialog lives as long as the window.
    auto* expand = new CDlgExpand(dlg);
    dlg.Actions().SetHandler(kCmdExpandFrames, [expand] { expand->Open(); });
}

}  // namespace vantor::ui
