#include "ui/commands/expand_commands.h"

#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/img_steps.h"
#include "ui/context/editor_context.h"
#include "ui/dialogs/expand_crop_dialog.h"

namespace vantor::ui {

void registerExpandCommands(EditorContext& context) {
    // The dialog lives as long as the window.
    auto* expand = new ExpandCropDialog(context, currentImgSteps(context));
    context.actions().setHandler(kCmdExpandFrames, [expand] { expand->present(); });
}

}  // namespace vantor::ui
