#include "ui/commands/colour_list_commands.h"

#include <QComboBox>

#include "containers/img_editing.h"
#include "editing/palette_editing.h"
#include "editing/palette_editing_files.h"
#include "ui/commands/extraction_commands.h"
#include "ui/dialogs/dlg_insert4.h"
#include "ui/main_window/command_ids.h"
#include "ui/main_window/vantor_dlg.h"
#include "ui/platform/platform.h"

namespace vantor::ui {

namespace {

const QString kCaption = QStringLiteral("提示喵");

void Tell(CVantorDlg& dlg, QWidget* parent, const QString& text,
          const QString& caption = kCaption) {
    dlg.GetPlatform().ShowMessage(parent, text, caption);
}

void Tell(CVantorDlg& dlg, const QString& text, const QString& caption = kCaption) {
    Tell(dlg, &dlg, text, caption);
}

void DeleteColour(CVantorDlg& dlg) {
    const int selected = dlg.ColorList().GetSelectionMark();
    if (selected < 0) return;
    const int row = CurrentPaletteRowOf(dlg);
    const bool done = dlg.Document().EditCurrentImg(
        QStringLiteral("删除颜色"),
        [row, selected](ImgFile& img) { return removeColor(img, row, selected); });
    if (!done) return;
    Tell(dlg, QStringLiteral("删除颜色完毕！"));
    ShowPaletteAfterEdit(dlg, row, selected - 1);
}

void ImportIntoCurrentPalette(CVantorDlg& dlg, PaletteFileKind kind) {
    const int row = CurrentPaletteRowOf(dlg);
    if (ImportPaletteFileInto(dlg, &dlg, row, kind)) ShowPaletteAfterEdit(dlg, row, -1);
}

void ExportAllPalettes(CVantorDlg& dlg) {
    const ExtractionPlace place = ExtractionPlaceOf(dlg);
    const ExtractionResult written = extractAllPaletteFiles(dlg.Document().currentImg(), place);
    if (written.reason == SkipReason::kInvalidIndex) return;
    const QString folder = QString::fromStdString(ImgFolder(place));
    if (!written) {
        Tell(dlg, QStringLiteral("未能保存到") + folder + QStringLiteral("喵：") +
                      QString::fromStdString(written.text));
        return;
    }
    Tell(dlg, QStringLiteral("已保存到") + folder + QStringLiteral("了喵。"));
}

void AddPalette(CVantorDlg& dlg) {
    if (!dlg.Document().EditCurrentImg(QStringLiteral("新建一个颜色方案"),
                                       [](ImgFile& img) { return addPalette(img); }))
        return;
    ShowPaletteAfterEdit(dlg, static_cast<int>(dlg.Document().currentImg().palettes.size()) - 1,
                         -1);
}

}  // namespace

bool ImportPaletteFileInto(CVantorDlg& dlg, QWidget* parent, int row, PaletteFileKind kind) {
    const bool act = kind == PaletteFileKind::kAct;
    const std::optional<QString> path = dlg.GetPlatform().OpenFileDialog(
        parent, FileDialogRequest{act ? QStringLiteral("Photoshop颜色表(*.act)|*.act||")
                                      : QStringLiteral("V4调色板(*.cid)|*.cid||"),
                                  QString(), act ? QStringLiteral("act") : QStringLiteral("cid")});
    if (!path) return false;
    PaletteImportResult result = PaletteImportResult::kNoPalette;
    const bool done = dlg.Document().EditCurrentImg(
        act ? QStringLiteral("导入ACT") : QStringLiteral("导入调色板信息"), [&](ImgFile& img) {
            result = importPaletteFile(img, row, kind, path->toStdString(), kMaxPaletteColours);
            return result == PaletteImportResult::kOk;
        });
    switch (result) {
        case PaletteImportResult::kOk:
            break;
        case PaletteImportResult::kUnreadable:
            Tell(dlg, parent, QStringLiteral("无法读取文件喵！"));
            return false;
        case PaletteImportResult::kNotRecognised:
            if (act)
                Tell(dlg, parent, QStringLiteral("未识别的调色板文件喵！"));
            else
                Tell(dlg, parent, QStringLiteral("该调色板未能识别喵！"),
                     QStringLiteral("提示喵！"));
            return false;
        case PaletteImportResult::kTooManyColours:
            Tell(dlg, parent, QStringLiteral("该调色板超过256种颜色，未能导入喵！"));
            return false;
        case PaletteImportResult::kNoPalette:
            return false;
    }
    if (!done) return false;
    Tell(dlg, parent, act ? QStringLiteral("读取完毕喵！") : QStringLiteral("读取调色板完毕喵！"));
    return true;
}

void ExportPaletteFileOf(CVantorDlg& dlg, QWidget* parent, int row, PaletteFileKind kind) {
    std::string path;
    const ExtractionResult written =
        extractPaletteFile(dlg.Document().currentImg(), row, kind, ExtractionPlaceOf(dlg), path);
    if (written.reason == SkipReason::kInvalidIndex) return;
    const QString where = QString::fromStdString(path);
    if (!written) {
        Tell(dlg, parent,
             QStringLiteral("未能保存") + where + QStringLiteral("喵：") +
                 QString::fromStdString(written.text));
        return;
    }
    Tell(dlg, parent, QStringLiteral("已保存为") + where + QStringLiteral("。"));
}

int CurrentPaletteRowOf(const CVantorDlg& dlg) {
    return currentPaletteRow(dlg.Document().currentImg().version == 6 ? dlg.PaletteChoice() : 0);
}

void ShowPaletteAfterEdit(CVantorDlg& dlg, int row, int colourRow) {
    QComboBox& box = dlg.PaletteBox();
    if (dlg.Document().currentImg().version == 6 && row >= 0 && row < box.count() &&
        box.currentIndex() != row) {
        box.setCurrentIndex(row);
        dlg.OnPaletteBoxChanged();
    }
    vantor::ui::RowList& list = dlg.ColorList();
    list.SelectOnly(colourRow);
    dlg.Redraw(0);
}

void RegisterColourListCommands(CVantorDlg& dlg) {
    ActionTable& actions = dlg.Actions();
    CVantorDlg* window = &dlg;
    // The colour dialog lives as long as the window (a child of it).
    auto* insert = new CDlgInsert4(dlg);
    for (const int id : {kCmdAddColor, kCmdAddColorBlank})
        actions.SetHandler(id, [insert] { insert->OpenForInsert(); });
    actions.SetHandler(kCmdReplaceColor, [insert] { insert->OpenForReplace(); });
    actions.SetHandler(kCmdDeleteColor, [window] { DeleteColour(*window); });
    for (const int id : {kCmdImportCid, kCmdImportCidBlank})
        actions.SetHandler(id,
                           [window] { ImportIntoCurrentPalette(*window, PaletteFileKind::kCid); });
    actions.SetHandler(kCmdImportAct,
                       [window] { ImportIntoCurrentPalette(*window, PaletteFileKind::kAct); });
    actions.SetHandler(kCmdExportCid, [window] {
        ExportPaletteFileOf(*window, window, CurrentPaletteRowOf(*window), PaletteFileKind::kCid);
    });
    actions.SetHandler(kCmdExportAct, [window] {
        ExportPaletteFileOf(*window, window, CurrentPaletteRowOf(*window), PaletteFileKind::kAct);
    });
    actions.SetHandler(kCmdExportAllCids, [window] { ExportAllPalettes(*window); });
    for (const int id : {kCmdAddPalette, kCmdAddPaletteBlank})
        actions.SetHandler(id, [window] { AddPalette(*window); });
}

}  // namespace vantor::ui
