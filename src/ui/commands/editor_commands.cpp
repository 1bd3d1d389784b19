#include "ui/commands/editor_commands.h"

#include "ui/commands/extraction_commands.h"

namespace vantor::ui {

void RegisterEditorCommands(CVantorDlg& dlg) {
    RegisterExtractionCommands(dlg);
}

}  // namespace vantor::ui
