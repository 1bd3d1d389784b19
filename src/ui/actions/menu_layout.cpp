#include "ui/actions/menu_layout.h"

#include <map>

#include <QAction>
#include <QMenu>

#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/command_shortcuts.h"

namespace vantor::ui {

namespace {

MenuItem Cmd(int id) {
    return MenuItem{id, {}, {}};
}

std::vector<MenuItem> Cmds(std::initializer_list<int> ids) {
    std::vector<MenuItem> items;
    for (const int id : ids)
        items.push_back(Cmd(id));
    return items;
}

std::vector<MenuItem> BlendModeItems() {
    std::vector<MenuItem> items;
    for (int id = kCmdBlendMode0; id <= kCmdBlendModeLast; ++id)
        items.push_back(Cmd(id));
    return items;
}

std::map<int, MenuLayout> MakeLayouts() {
    std::map<int, MenuLayout> m;
    std::vector<MenuItem> recent;
    for (int id = kCmdRecentFile0; id <= kCmdRecentFileLast; ++id)
        recent.push_back(Cmd(id));
    std::vector<MenuItem> main = Cmds({kCmdNew, kCmdOpen});
    main.push_back(MenuItem{0, QString::fromUtf8(kRecentFilesMenu), recent});
    for (const int id : {kCmdSave, kCmdSaveAs, kCmdUndo, kCmdRedo})
        main.push_back(Cmd(id));
    main.push_back(MenuItem{0, QStringLiteral("小伙伴们的工具(&T)"),
                            Cmds({kCmdImgLocator, kCmdFittingRoom, kCmdNpkDictionary})});
    for (const int id : {kCmdSettings, kCmdAbout, kCmdWiki, kCmdExit})
        main.push_back(Cmd(id));
    m[kPopupMain] = {QStringLiteral("主菜单"), main};

    m[kPopupImgList] = {
        QStringLiteral("右键点击IMG列表"),
        Cmds({kCmdExtractImg, kCmdInsertImg, kCmdDeleteImg, kCmdReplaceImg, kCmdRenameImg,
              kCmdMoveImgUp, kCmdMoveImgDown, kCmdBlankImg, kCmdConvertImg, kCmdSelectAllImgs,
              kCmdInvertImgSelection, kCmdDeleteSelectedImgs, kCmdBlankSelectedImgs,
              kCmdExtractSelectedImgs, kCmdSortByAvatarNames, kCmdMerge, kCmdCompareWithImg})};
    m[kPopupImgBlank] = {QStringLiteral("右键点击IMG空白"), Cmds({kCmdInsertImgBlank})};
    m[kPopupFrameList] = {
        QStringLiteral("右键点击PIC列表"),
        Cmds({kCmdExtractFramePng, kCmdExtractAllFramePngs, kCmdExtractFramePid,
              kCmdExtractAllFramePids, kCmdExportGif, kCmdExportWebp, kCmdExportSheet, kCmdAddFrame,
              kCmdDeleteFrame, kCmdReplaceFrame, kCmdFrameParameters, kCmdQuickBasePoint,
              kCmdBlankFrame, kCmdExpandFrames})};
    m[kPopupFrameBlank] = {QStringLiteral("右键点击PIC空白"), Cmds({kCmdAddFrameBlank})};
    m[kPopupTextureList] = {
        QStringLiteral("右键点击DDS列表"),
        Cmds({kCmdExtractTexturePng, kCmdExtractAllTexturePngs, kCmdExtractTextureDds,
              kCmdExtractAllTextureDds, kCmdAddTexture, kCmdDeleteTexture, kCmdReplaceTexture})};
    m[kPopupTextureBlank] = {QStringLiteral("右键点击DDS空白"), Cmds({kCmdAddTextureBlank})};
    m[kPopupColorList] = {QStringLiteral("右键点击CLR列表"),
                          Cmds({kCmdColorTable, kCmdAddColor, kCmdDeleteColor, kCmdReplaceColor,
                                kCmdImportCid, kCmdExportCid, kCmdImportAct, kCmdExportAct,
                                kCmdExportAllCids, kCmdAddPalette, kCmdAdjustColors})};
    m[kPopupColorBlank] = {QStringLiteral("右键点击CLR空白"),
                           Cmds({kCmdAddColorBlank, kCmdImportCidBlank, kCmdAddPaletteBlank})};

    std::vector<MenuItem> canvas =
        Cmds({kCmdRelativeDisplay, kCmdAutoOrigin, kCmdIndexDisplay, kCmdDdsRefDisplay,
              kCmdCompareDisplay, kCmdLoadCompareImg});
    canvas.push_back(MenuItem{0, QStringLiteral("更改混合模式(&M)"), BlendModeItems()});
    canvas.push_back(Cmd(kCmdPlayFrames));
    const std::vector<MenuItem> zoom = Cmds({kCmdZoomFit, kCmdZoomActual, kCmdZoomIn, kCmdZoomOut});
    canvas.insert(canvas.end(), zoom.begin(), zoom.end());
    m[kPopupCanvas] = {QStringLiteral("右键点击图像"), canvas};
    // A mix plan's canvas offers everything the plain one does, and the mix view's switch.
    std::vector<MenuItem> mixCanvas = canvas;
    mixCanvas.insert(mixCanvas.begin() + 2, Cmd(kCmdMixDisplay));
    m[kPopupMixCanvas] = {QStringLiteral("拼合模式右键点击图像"), mixCanvas};

    m[kPopupColorTable] = {
        QStringLiteral("颜色表"),
        Cmds({kCmdColorTableSelectAll, kCmdColorTableSelectNone, kCmdColorTableInvert})};
    m[kPopupColorImport] = {QStringLiteral("颜色表导入"),
                            Cmds({kCmdColorTableImportAct, kCmdColorTableImportCid})};
    m[kPopupColorExport] = {QStringLiteral("颜色表导出"),
                            Cmds({kCmdColorTableExportAct, kCmdColorTableExportCid})};
    m[kPopupConfirm] = {QStringLiteral("IMG修改确认菜单"),
                        Cmds({kCmdConfirmImg, kCmdConfirmAndExtractImg})};
    return m;
}

void AddItems(QMenu& menu, const std::vector<MenuItem>& items, const ActionTable& table) {
    for (const MenuItem& item : items) {
        if (item.id == 0) {
            AddItems(*menu.addMenu(item.submenu), item.items, table);
            continue;
        }
        // The key of a command shows beside its caption, as menus do.
        QString caption = table.Caption(item.id);
        if (const QKeySequence keys = CommandShortcut(item.id); !keys.isEmpty())
            caption += u'\t' + keys.toString(QKeySequence::NativeText);
        QAction* action = menu.addAction(caption);
        action->setData(item.id);
        QObject::connect(action, &QAction::triggered, action,
                         [&table, id = item.id] { table.Trigger(id); });
    }
}

}  // namespace

const MenuLayout& PopupLayout(int index) {
    static const std::map<int, MenuLayout> layouts = MakeLayouts();
    static const MenuLayout empty;
    const auto it = layouts.find(index);
    return it == layouts.end() ? empty : it->second;
}

std::unique_ptr<QMenu> BuildMenu(const MenuLayout& layout, const ActionTable& table,
                                 QWidget* parent) {
    auto menu = std::make_unique<QMenu>(layout.name, parent);
    AddItems(*menu, layout.items, table);
    return menu;
}

QAction* FindAction(const QMenu& menu, int id) {
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu(); sub != nullptr) {
            if (QAction* found = FindAction(*sub, id)) return found;
        } else if (action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace vantor::ui
