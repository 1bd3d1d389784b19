#include "ui/commands/texture_commands.h"

#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/img_steps.h"
#include "ui/context/editor_context.h"
#include "ui/dialogs/texture_insert_dialog.h"

namespace vantor::ui {

void registerTextureCommands(EditorContext& context) {
    ActionTable& actions = context.actions();
    // The texture dialog lives as long as the window (a child of it).
    auto* dialog = new TextureInsertDialog(context, currentImgSteps(context));
    for (const int id : {kCmdAddTexture, kCmdAddTextureBlank})
        actions.setHandler(id, [dialog] { dialog->present(false); });
    actions.setHandler(kCmdReplaceTexture, [dialog] { dialog->present(true); });
}

}  // namespace vantor::ui
