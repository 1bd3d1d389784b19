/*
 * Connects menu commands to two long-lived dialogs, the colour table and the colour adjustment.
 * Opening and selecting call straight into a dialog, while the table's import and export go
 * through the colour list's palette file functions, with the table as the parent of their messages
 * and its own palette row as the target.
 */
#include "ui/commands/colour_dialog_commands.h"

#include "editing/palette_editing_files.h"
#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/colour_list_commands.h"
#include "ui/commands/img_steps.h"
#include "ui/context/editor_context.h"
#include "ui/dialogs/colour_table_dialog.h"
#include "ui/dialogs/hsv_dialog.h"

namespace vantor::ui {

void registerColourDialogCommands(EditorContext& context) {
    ActionTable& actions = context.actions();
    // Both live as long as the window (children of it).
    auto* table = new ColourTableDialog(context, currentImgSteps(context));
    auto* adjust = new HsvDialog(context, currentImgSteps(context));
    actions.setHandler(kCmdColorTable, [table] { table->present(); });
    actions.setHandler(kCmdAdjustColors, [adjust] { adjust->present(); });
    actions.setHandler(kCmdColorTableSelectAll, [table] { table->selectAll(); });
    actions.setHandler(kCmdColorTableSelectNone, [table] { table->selectNone(); });
    actions.setHandler(kCmdColorTableInvert, [table] { table->invertSelection(); });
    // The table's import and export menus: .act or .cid read into, or written from, the palette
    // it shows.
    EditorContext* editor = &context;
    // The order of the checks matters: no file dialog opens unless the table shows a palette, and
    // the table is refreshed only after an import that really changed the IMG.
    const auto import = [editor, table](PaletteFileKind kind) {
        if (table->showsPalette() &&
            importPaletteFileInto(*editor, table, table->paletteRow(), kind))
            table->showImportedPalette(kind);
    };
    const auto exportFrom = [editor, table](PaletteFileKind kind) {
        exportPaletteFileOf(*editor, table, table->paletteRow(), kind);
    };
    // Each handler copies the helper lambda, which holds just two pointers, so it stays valid
    // after this function returns.
    actions.setHandler(kCmdColorTableImportAct, [import] { import(PaletteFileKind::kAct); });
    actions.setHandler(kCmdColorTableImportCid, [import] { import(PaletteFileKind::kCid); });
    actions.setHandler(kCmdColorTableExportAct,
                       [exportFrom] { exportFrom(PaletteFileKind::kAct); });
    actions.setHandler(kCmdColorTableExportCid,
                       [exportFrom] { exportFrom(PaletteFileKind::kCid); });
}

}  // namespace vantor::ui
