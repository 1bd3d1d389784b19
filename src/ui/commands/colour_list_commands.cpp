/*
 * Connects the colour list's commands to palette edits, imports and exports. Edits and imports run
 * through editCurrentImg, whose callback changes the IMG and returns whether it succeeded; only
 * then is the palette shown again and success reported. Exports read the current IMG and write to
 * the place given by the extraction settings. Moving a colour and the single-file import and
 * export are open to other callers, which choose the rows and, for files, the parent of the
 * messages.
 */
#include "ui/commands/colour_list_commands.h"

#include <QComboBox>
#include <QCoreApplication>

#include "containers/img_editing.h"
#include "editing/palette_editing.h"
#include "editing/palette_editing_files.h"
#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/extraction_commands.h"
#include "ui/commands/img_steps.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_settings.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/dialogs/colour_insert_dialog.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"

namespace {
// The texts of this file, translated in the context "ColourListCommands".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ColourListCommands)
};
}  // namespace

namespace vantor::ui {

namespace {

QString captionText() {
    return Tr::tr("提示喵");
}

// Takes the parent so that a message can belong to the dialog that caused it; the overload below
// uses the window's usual dialog parent.
void tell(EditorContext& context, QWidget* parent, const QString& text,
          const QString& caption = captionText()) {
    context.platform().showMessage(parent, text, caption);
}

void tell(EditorContext& context, const QString& text, const QString& caption = captionText()) {
    tell(context, context.shell().dialogParent(), text, caption);
}

// The keepReferences setting chooses between plain removal and removal that keeps the picture.
// Nothing happens without a selected colour.
void deleteColour(EditorContext& context) {
    const int selected = context.selection().colour();
    if (selected < 0) return;
    const int row = context.shownPaletteRow();
    const bool keep = context.settings().workspace.keepReferences;
    std::int64_t recoloured = 0;
    const bool done = context.document().editCurrentImg(Tr::tr("删除颜色"), [&](ImgFile& img) {
        if (!keep) return removeColor(img, row, selected);
        // A negative count means failure, while 0 is a success in which no pixel had to change.
        // Plain removal leaves the count at 0, so the note at the end appears only after pixels
        // were recoloured.
        recoloured = removeColorKeepingPicture(img, row, selected);
        return recoloured >= 0;
    });
    if (!done) return;
    context.shell().reportSuccess(Tr::tr("删除颜色完毕！"), captionText());
    // Selects the colour before the deleted one: deleting colour 5 selects 4. Deleting colour 0
    // passes -1, the value the other commands here use for no colour.
    context.showPalette(row, selected - 1);
    if (recoloured > 0)
        context.shell().showNote(
            Tr::tr("%n个像素用过这个颜色，已改用最接近的颜色；其余画面不变", nullptr, static_cast<int>(recoloured)));
}

void importIntoCurrentPalette(EditorContext& context, PaletteFileKind kind) {
    const int row = context.shownPaletteRow();
    if (importPaletteFileInto(context, context.shell().dialogParent(), row, kind))
        context.showPalette(row, -1);
}

void exportAllPalettes(EditorContext& context) {
    const ExtractionPlace place = extractionPlaceOf(context);
    const ExtractionResult written = extractAllPaletteFiles(context.document().currentImg(), place);
    // Tested first so that this reason ends silently; below, every path shows a message.
    if (written.reason == SkipReason::kInvalidIndex) return;
    const QString folder = QString::fromStdString(imgFolder(place));
    if (!written) {
        tell(context,
             Tr::tr("未能保存到%1喵：%2").arg(folder, QString::fromStdString(written.text)));
        return;
    }
    tell(context, Tr::tr("已保存到%1了喵。").arg(folder));
}

// The call inside the callback takes an ImgFile and so finds the palette-editing function through
// its argument's namespace, not this function again.
void addPalette(EditorContext& context) {
    if (!context.document().editCurrentImg(Tr::tr("新建一个颜色方案"),
                                           [](ImgFile& img) { return addPalette(img); }))
        return;
    // The size is read after the edit, and the new palette is shown as the last row: going from 3
    // palettes to 4 shows row 3.
    context.showPalette(static_cast<int>(context.document().currentImg().palettes.size()) - 1, -1);
}

}  // namespace

// Returns false without a message when the move is refused. On success the selection follows the
// colour to `to`, in the palette row that is shown.
bool moveColourRow(EditorContext& context, int from, int to) {
    const bool done = context.document().editCurrentImg(
        Tr::tr("移动颜色"), [from, to](ImgFile& img) { return moveColor(img, from, to); });
    if (!done) return false;
    context.showPalette(context.shownPaletteRow(), to);
    context.shell().showNote(Tr::tr("颜色%1已移到第%2位，画面不变").arg(from).arg(to));
    return true;
}

bool importPaletteFileInto(EditorContext& context, QWidget* parent, int row, PaletteFileKind kind) {
    const bool act = kind == PaletteFileKind::kAct;
    const std::optional<QString> path = context.platform().openFileDialog(
        parent, FileDialogRequest{act ? Tr::tr("Photoshop颜色表(*.act)|*.act||")
                                      : Tr::tr("V4调色板(*.cid)|*.cid||"),
                                  QString(), act ? QStringLiteral("act") : QStringLiteral("cid")});
    // No path means that no file was chosen; this ends without a message or an edit.
    if (!path) return false;
    // Starts as kNoPalette so that, if editCurrentImg returns without running the callback, the
    // switch below ends quietly instead of reporting a result that never came.
    PaletteImportResult result = PaletteImportResult::kNoPalette;
    const bool done = context.document().editCurrentImg(
        act ? Tr::tr("导入ACT") : Tr::tr("导入调色板信息"), [&](ImgFile& img) {
            // The detailed result is kept outside the callback because editCurrentImg passes back
            // only a bool. Anything but kOk makes the callback return false, and the switch then
            // picks the message.
            result = importPaletteFile(img, row, kind, path->toStdString(), kMaxPaletteColours);
            return result == PaletteImportResult::kOk;
        });
    switch (result) {
        case PaletteImportResult::kOk:
            break;
        case PaletteImportResult::kUnreadable:
            tell(context, parent, Tr::tr("无法读取文件喵！"));
            return false;
        case PaletteImportResult::kNotRecognised:
            if (act)
                tell(context, parent, Tr::tr("未识别的调色板文件喵！"));
            else
                tell(context, parent, Tr::tr("该调色板未能识别喵！"), Tr::tr("提示喵！"));
            return false;
        case PaletteImportResult::kTooManyColours:
            tell(context, parent, Tr::tr("该调色板超过256种颜色，未能导入喵！"));
            return false;
        case PaletteImportResult::kNoPalette:
            return false;
    }
    // The file may have been read well and the edit still not carried out, so success is reported
    // only when both agree.
    if (!done) return false;
    context.shell().reportSuccess(act ? Tr::tr("读取完毕喵！") : Tr::tr("读取调色板完毕喵！"),
                                  captionText());
    return true;
}

// `path` is filled by the extraction and names the file in both the success and the failure
// message. An invalid index ends without either.
void exportPaletteFileOf(EditorContext& context, QWidget* parent, int row, PaletteFileKind kind) {
    std::string path;
    const ExtractionResult written = extractPaletteFile(context.document().currentImg(), row, kind,
                                                        extractionPlaceOf(context), path);
    if (written.reason == SkipReason::kInvalidIndex) return;
    const QString where = QString::fromStdString(path);
    if (!written) {
        tell(context, parent,
             Tr::tr("未能保存%1喵：%2").arg(where, QString::fromStdString(written.text)));
        return;
    }
    tell(context, parent, Tr::tr("已保存为%1。").arg(where));
}

void registerColourListCommands(EditorContext& context) {
    ActionTable& actions = context.actions();
    EditorContext* editor = &context;
    // The colour dialog lives as long as the window (a child of it).
    auto* insert = new ColourInsertDialog(context, currentImgSteps(context));
    // Pairs of command ids share one handler here and in the loops below, so a change to one
    // applies to both.
    for (const int id : {kCmdAddColor, kCmdAddColorBlank})
        actions.setHandler(id, [insert] { insert->openForInsert(); });
    actions.setHandler(kCmdReplaceColor, [insert] { insert->openForReplace(); });
    actions.setHandler(kCmdDeleteColor, [editor] { deleteColour(*editor); });
    for (const int id : {kCmdImportCid, kCmdImportCidBlank})
        actions.setHandler(id,
                           [editor] { importIntoCurrentPalette(*editor, PaletteFileKind::kCid); });
    actions.setHandler(kCmdImportAct,
                       [editor] { importIntoCurrentPalette(*editor, PaletteFileKind::kAct); });
    // The palette row is read when the command runs, not at registration, so the export follows
    // the row shown at that moment. The captured context pointer must therefore stay valid as long
    // as the handlers.
    actions.setHandler(kCmdExportCid, [editor] {
        exportPaletteFileOf(*editor, editor->shell().dialogParent(), editor->shownPaletteRow(),
                            PaletteFileKind::kCid);
    });
    actions.setHandler(kCmdExportAct, [editor] {
        exportPaletteFileOf(*editor, editor->shell().dialogParent(), editor->shownPaletteRow(),
                            PaletteFileKind::kAct);
    });
    actions.setHandler(kCmdExportAllCids, [editor] { exportAllPalettes(*editor); });
    for (const int id : {kCmdAddPalette, kCmdAddPaletteBlank})
        actions.setHandler(id, [editor] { addPalette(*editor); });
}

}  // namespace vantor::ui
