#include "ui/commands/editor_commands.h"

#include "ui/commands/animation_export_commands.h"
#include "ui/commands/extraction_commands.h"
#include "ui/commands/frame_commands.h"
#include "ui/commands/frame_parameter_commands.h"
#include "ui/commands/texture_commands.h"

namespace vantor::ui {

void RegisterEditorCommands(CVantorDlg& dlg) {
    RegisterExtractionCommands(dlg);
    RegisterAnimationExportCommands(dlg);
    RegisterFrameCommands(dlg);
    RegisterTextureCommands(dlg);
    RegisterFrameParameterCommands(dlg);
}

}  // namespace vantor::ui
