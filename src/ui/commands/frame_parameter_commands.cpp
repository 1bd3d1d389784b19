#include "ui/commands/frame_parameter_commands.h"

#include "ui/commands/base_point_keys.h"
#include "ui/dialogs/dlg_set_xy.h"
#include "ui/dialogs/dlg_setpara.h"
#include "ui/main_window/command_ids.h"
#include "ui/main_window/vantor_dlg.h"

namespace vantor::ui {

void RegisterFrameParameterCommands(CVantorDlg& dlg) {
    ActionTable& actions = dlg.Actions();
    auto* setpara = new CDlgSetpara(dlg);
    auto* setxy = new CDlgSetXY(dlg);
    actions.SetHandler(kCmdFrameParameters, [setpara] { setpara->Open(); });
    actions.SetHandler(kCmdQuickBasePoint, [setxy] { setxy->Open(); });
    auto* keys = new BasePointKeys(dlg);
    keys->onShifted = [setxy] { setxy->ShowBasePoint(); };
}

}  // namespace vantor::ui
