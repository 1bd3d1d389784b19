#include "ui/commands/colour_list_commands.h"

#include <QComboBox>

#include "containers/img_editing.h"
#include "editing/palette_editing.h"
#include "editing/palette_editing_files.h"
#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/extraction_commands.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/dialogs/colour_insert_dialog.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"

namespace vantor::ui {

namespace {

const QString kCaption = QStringLiteral("提示喵");

void Tell(EditorContext& context, QWidget* parent, const QString& text,
          const QString& caption = kCaption) {
    context.platform().ShowMessage(parent, text, caption);
}

void Tell(EditorContext& context, const QString& text, const QString& caption = kCaption) {
    Tell(context, context.shell().Window(), text, caption);
}

void DeleteColour(EditorContext& context) {
    const int selected = context.selection().colour();
    if (selected < 0) return;
    const int row = context.ShownPaletteRow();
    const bool done = context.document().EditCurrentImg(
        QStringLiteral("删除颜色"),
        [row, selected](ImgFile& img) { return removeColor(img, row, selected); });
    if (!done) return;
    Tell(context, QStringLiteral("删除颜色完毕！"));
    context.ShowPalette(row, selected - 1);
}

void ImportIntoCurrentPalette(EditorContext& context, PaletteFileKind kind) {
    const int row = context.ShownPaletteRow();
    if (ImportPaletteFileInto(context, context.shell().Window(), row, kind))
        context.ShowPalette(row, -1);
}

void ExportAllPalettes(EditorContext& context) {
    const ExtractionPlace place = ExtractionPlaceOf(context);
    const ExtractionResult written = extractAllPaletteFiles(context.document().currentImg(), place);
    if (written.reason == SkipReason::kInvalidIndex) return;
    const QString folder = QString::fromStdString(ImgFolder(place));
    if (!written) {
        Tell(context, QStringLiteral("未能保存到") + folder + QStringLiteral("喵：") +
                          QString::fromStdString(written.text));
        return;
    }
    Tell(context, QStringLiteral("已保存到") + folder + QStringLiteral("了喵。"));
}

void AddPalette(EditorContext& context) {
    if (!context.document().EditCurrentImg(QStringLiteral("新建一个颜色方案"),
                                           [](ImgFile& img) { return addPalette(img); }))
        return;
    context.ShowPalette(static_cast<int>(context.document().currentImg().palettes.size()) - 1, -1);
}

}  // namespace

bool ImportPaletteFileInto(EditorContext& context, QWidget* parent, int row, PaletteFileKind kind) {
    const bool act = kind == PaletteFileKind::kAct;
    const std::optional<QString> path = context.platform().OpenFileDialog(
        parent, FileDialogRequest{act ? QStringLiteral("Photoshop颜色表(*.act)|*.act||")
                                      : QStringLiteral("V4调色板(*.cid)|*.cid||"),
                                  QString(), act ? QStringLiteral("act") : QStringLiteral("cid")});
    if (!path) return false;
    PaletteImportResult result = PaletteImportResult::kNoPalette;
    const bool done = context.document().EditCurrentImg(
        act ? QStringLiteral("导入ACT") : QStringLiteral("导入调色板信息"), [&](ImgFile& img) {
            result = importPaletteFile(img, row, kind, path->toStdString(), kMaxPaletteColours);
            return result == PaletteImportResult::kOk;
        });
    switch (result) {
        case PaletteImportResult::kOk:
            break;
        case PaletteImportResult::kUnreadable:
            Tell(context, parent, QStringLiteral("无法读取文件喵！"));
            return false;
        case PaletteImportResult::kNotRecognised:
            if (act)
                Tell(context, parent, QStringLiteral("未识别的调色板文件喵！"));
            else
                Tell(context, parent, QStringLiteral("该调色板未能识别喵！"),
                     QStringLiteral("提示喵！"));
            return false;
        case PaletteImportResult::kTooManyColours:
            Tell(context, parent, QStringLiteral("该调色板超过256种颜色，未能导入喵！"));
            return false;
        case PaletteImportResult::kNoPalette:
            return false;
    }
    if (!done) return false;
    Tell(context, parent,
         act ? QStringLiteral("读取完毕喵！") : QStringLiteral("读取调色板完毕喵！"));
    return true;
}

void ExportPaletteFileOf(EditorContext& context, QWidget* parent, int row, PaletteFileKind kind) {
    std::string path;
    const ExtractionResult written = extractPaletteFile(context.document().currentImg(), row, kind,
                                                        ExtractionPlaceOf(context), path);
    if (written.reason == SkipReason::kInvalidIndex) return;
    const QString where = QString::fromStdString(path);
    if (!written) {
        Tell(context, parent,
             QStringLiteral("未能保存") + where + QStringLiteral("喵：") +
                 QString::fromStdString(written.text));
        return;
    }
    Tell(context, parent, QStringLiteral("已保存为") + where + QStringLiteral("。"));
}

void RegisterColourListCommands(EditorContext& context) {
    ActionTable& actions = context.actions();
    EditorContext* editor = &context;
    // The colour dialog lives as long as the window (a child of it).
    auto* insert = new ColourInsertDialog(context);
    for (const int id : {kCmdAddColor, kCmdAddColorBlank})
        actions.SetHandler(id, [insert] { insert->OpenForInsert(); });
    actions.SetHandler(kCmdReplaceColor, [insert] { insert->OpenForReplace(); });
    actions.SetHandler(kCmdDeleteColor, [editor] { DeleteColour(*editor); });
    for (const int id : {kCmdImportCid, kCmdImportCidBlank})
        actions.SetHandler(id,
                           [editor] { ImportIntoCurrentPalette(*editor, PaletteFileKind::kCid); });
    actions.SetHandler(kCmdImportAct,
                       [editor] { ImportIntoCurrentPalette(*editor, PaletteFileKind::kAct); });
    actions.SetHandler(kCmdExportCid, [editor] {
        ExportPaletteFileOf(*editor, editor->shell().Window(), editor->ShownPaletteRow(),
                            PaletteFileKind::kCid);
    });
    actions.SetHandler(kCmdExportAct, [editor] {
        ExportPaletteFileOf(*editor, editor->shell().Window(), editor->ShownPaletteRow(),
                            PaletteFileKind::kAct);
    });
    actions.SetHandler(kCmdExportAllCids, [editor] { ExportAllPalettes(*editor); });
    for (const int id : {kCmdAddPalette, kCmdAddPaletteBlank})
        actions.SetHandler(id, [editor] { AddPalette(*editor); });
}

}  // namespace vantor::ui
