#include "ui/commands/editor_commands.h"

#include "ui/commands/colour_dialog_commands.h"
#include "ui/commands/extraction_commands.h"
#include "ui/commands/frame_commands.h"

namespace vantor::ui {

void RegisterEditorCommands(CVantorDlg& dlg) {
    RegisterExtractionCommands(dlg);
    RegisterFrameCommands(dlg);
    RegisterColourDialogCommands(dlg);
}

}  // namespace vantor::ui
