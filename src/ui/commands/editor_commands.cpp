/*
 * Hands one context to eight registration functions, so a single call gives the window's commands
 * their handlers. The context must outlive those handlers and the dialogs made on the way, because
 * they go on using it after this returns.
 */
#include "ui/commands/editor_commands.h"

#include "ui/commands/animation_export_commands.h"
#include "ui/commands/colour_dialog_commands.h"
#include "ui/commands/colour_list_commands.h"
#include "ui/commands/expand_commands.h"
#include "ui/commands/extraction_commands.h"
#include "ui/commands/frame_commands.h"
#include "ui/commands/frame_parameter_commands.h"
#include "ui/commands/texture_commands.h"

namespace vantor::ui {

void registerEditorCommands(EditorContext& context) {
    registerExtractionCommands(context);
    registerAnimationExportCommands(context);
    registerFrameCommands(context);
    registerTextureCommands(context);
    registerFrameParameterCommands(context);
    registerColourListCommands(context);
    registerExpandCommands(context);
    registerColourDialogCommands(context);
}

}  // namespace vantor::ui
