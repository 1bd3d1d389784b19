#include "ui/commands/colour_dialog_commands.h"

#include "editing/palette_editing_files.h"
#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/colour_list_commands.h"
#include "ui/context/editor_context.h"
#include "ui/dialogs/colour_table_dialog.h"
#include "ui/dialogs/hsv_dialog.h"

namespace vantor::ui {

void RegisterColourDialogCommands(EditorContext& context) {
    ActionTable& actions = context.actions();
    // Both live as long as the window (children of it).
    auto* table = new ColourTableDialog(context);
    auto* adjust = new HsvDialog(context);
    actions.SetHandler(kCmdColorTable, [table] { table->Open(); });
    actions.SetHandler(kCmdAdjustColors, [adjust] { adjust->Open(); });
    actions.SetHandler(kCmdColorTableSelectAll, [table] { table->SelectAll(); });
    actions.SetHandler(kCmdColorTableSelectNone, [table] { table->SelectNone(); });
    actions.SetHandler(kCmdColorTableInvert, [table] { table->InvertSelection(); });
    // The table's import and export menus: .act or .cid read into, or written from, the palette
    // it shows.
    EditorContext* editor = &context;
    const auto import = [editor, table](PaletteFileKind kind) {
        if (table->ShowsPalette() &&
            ImportPaletteFileInto(*editor, table, table->PaletteRow(), kind))
            table->ShowImportedPalette(kind);
    };
    const auto exportFrom = [editor, table](PaletteFileKind kind) {
        ExportPaletteFileOf(*editor, table, table->PaletteRow(), kind);
    };
    actions.SetHandler(kCmdColorTableImportAct, [import] { import(PaletteFileKind::kAct); });
    actions.SetHandler(kCmdColorTableImportCid, [import] { import(PaletteFileKind::kCid); });
    actions.SetHandler(kCmdColorTableExportAct,
                       [exportFrom] { exportFrom(PaletteFileKind::kAct); });
    actions.SetHandler(kCmdColorTableExportCid,
                       [exportFrom] { exportFrom(PaletteFileKind::kCid); });
}

}  // namespace vantor::ui
