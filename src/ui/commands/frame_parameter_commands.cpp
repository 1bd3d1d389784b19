#include "ui/commands/frame_parameter_commands.h"

#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/base_point_keys.h"
#include "ui/context/editor_context.h"
#include "ui/dialogs/base_point_nudge_dialog.h"
#include "ui/dialogs/frame_parameters_dialog.h"

namespace vantor::ui {

void registerFrameParameterCommands(EditorContext& context) {
    ActionTable& actions = context.actions();
    auto* setpara = new FrameParametersDialog(context);
    auto* setxy = new BasePointNudgeDialog(context);
    actions.setHandler(kCmdFrameParameters, [setpara] { setpara->present(); });
    actions.setHandler(kCmdQuickBasePoint, [setxy] { setxy->present(); });
    auto* keys = new BasePointKeys(context);
    keys->onShifted = [setxy] { setxy->showBasePoint(); };
}

}  // namespace vantor::ui
