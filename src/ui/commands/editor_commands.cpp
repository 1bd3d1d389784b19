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

void RegisterEditorCommands(EditorContext& context) {
    RegisterExtractionCommands(context);
    RegisterAnimationExportCommands(context);
    RegisterFrameCommands(context);
    RegisterTextureCommands(context);
    RegisterFrameParameterCommands(context);
    RegisterColourListCommands(context);
    RegisterExpandCommands(context);
    RegisterColourDialogCommands(context);
}

}  // namespace vantor::ui
