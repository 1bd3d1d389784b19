#include "ui/commands/colour_dialog_commands.h"

#include "editing/palette_editing_files.h"
#include "ui/dialogs/dlg_color.h"
#include "ui/dialogs/dlg_hsv.h"
#include "ui/main_window/command_ids.h"
#include "ui/main_window/vantor_dlg.h"

namespace vantor::ui {

void RegisterColourDialogCommands(CVantorDlg& dlg) {
    ActionTable& actions = dlg.Actions();
    // Both live as long as the window (children of it).
    auto* table = new CDlgColor(dlg);
    auto* adjust = new CDlgHSV(dlg);
    actions.SetHandler(kCmdColorTable, [table] { table->Open(); });
    actions.SetHandler(kCmdAdjustColors, [adjust] { adjust->Open(); });
    actions.SetHandler(kCmdColorTableSelectAll, [table] { table->SelectAll(); });
    actions.SetHandler(kCmdColorTableSelectNone, [table] { table->SelectNone(); });
    actions.SetHandler(kCmdColorTableInvert, [table] { table->InvertSelection(); });
    actions.SetHandler(kCmdColorTableImportAct,
                       [table] { table->ImportPalette(PaletteFileKind::kAct); });
    actions.SetHandler(kCmdColorTableImportCid,
                       [table] { table->ImportPalette(PaletteFileKind::kCid); });
    actions.SetHandler(kCmdColorTableExportAct,
                       [table] { table->ExportPalette(PaletteFileKind::kAct); });
    actions.SetHandler(kCmdColorTableExportCid,
                       [table] { table->ExportPalette(PaletteFileKind::kCid); });
}

}  // namespace vantor::ui
