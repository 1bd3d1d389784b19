/*
 * Describes the window's pop-ups and menu bar as trees of command ids and turns such a tree into a
 * QMenu. The layouts are built on first request and then kept for the rest of the run, with their
 * titles translated at that moment, so translators have to be installed earlier. Building a menu
 * walks the tree, takes captions from the ActionTable and keys from the shortcut table, and
 * connects each command item back to the ActionTable by id. Because that id is also stored in the
 * action, findAction can later locate an item to grey or check it.
 */
#include "ui/actions/menu_layout.h"

#include <map>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/command_shortcuts.h"

namespace {
// The texts of this file, translated in the context "MenuLayout".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(MenuLayout)
};
}  // namespace

namespace vantor::ui {

namespace {

MenuItem cmd(int id) {
    return MenuItem{id, {}, {}};
}

std::vector<MenuItem> cmds(std::initializer_list<int> ids) {
    std::vector<MenuItem> items;
    for (const int id : ids)
        items.push_back(cmd(id));
    return items;
}

// Relies on the blend ids being consecutive: with both ends included, this gives 17 items for
// modes 0 to 16.
std::vector<MenuItem> blendModeItems() {
    std::vector<MenuItem> items;
    for (int id = kCmdBlendMode0; id <= kCmdBlendModeLast; ++id)
        items.push_back(cmd(id));
    return items;
}

}  // namespace

// A function rather than a constant, because the text can be translated only once the application
// runs; sharing it keeps the title the same in the main pop-up and the menu bar.
QString recentFilesMenuTitle() {
    return Tr::tr("最近打开的文件(&R)");
}

namespace {

// Fills one map entry per PopupIndex value; an index left out here makes popupLayout return the
// empty layout.
std::map<int, MenuLayout> makeLayouts() {
    std::map<int, MenuLayout> m;
    std::vector<MenuItem> recent;
    for (int id = kCmdRecentFile0; id <= kCmdRecentFileLast; ++id)
        recent.push_back(cmd(id));
    std::vector<MenuItem> main = cmds({kCmdNew, kCmdOpen});
    main.push_back(MenuItem{0, recentFilesMenuTitle(), recent});
    for (const int id : {kCmdSave, kCmdSaveAs, kCmdUndo, kCmdRedo})
        main.push_back(cmd(id));
    main.push_back(MenuItem{0, Tr::tr("小伙伴们的工具(&T)"),
                            cmds({kCmdImgLocator, kCmdPictureFinder, kCmdFittingRoom, kCmdNpkDictionary})});
    for (const int id : {kCmdSettings, kCmdAbout, kCmdWiki, kCmdExit})
        main.push_back(cmd(id));
    m[kPopupMain] = {Tr::tr("主菜单"), main};

    m[kPopupImgList] = {
        Tr::tr("右键点击IMG列表"),
        cmds({kCmdExtractImg, kCmdInsertImg, kCmdDeleteImg, kCmdReplaceImg, kCmdRenameImg,
              kCmdMoveImgUp, kCmdMoveImgDown, kCmdBlankImg, kCmdConvertImg, kCmdSelectAllImgs,
              kCmdInvertImgSelection, kCmdDeleteSelectedImgs, kCmdBlankSelectedImgs,
              kCmdExtractSelectedImgs, kCmdSortByAvatarNames, kCmdMerge, kCmdCompareWithImg})};
    m[kPopupImgBlank] = {Tr::tr("右键点击IMG空白"), cmds({kCmdInsertImgBlank})};
    m[kPopupFrameList] = {
        Tr::tr("右键点击PIC列表"),
        cmds({kCmdExtractFramePng, kCmdExtractAllFramePngs, kCmdExtractFramePid,
              kCmdExtractAllFramePids, kCmdExportGif, kCmdExportWebp, kCmdExportSheet, kCmdAddFrame,
              kCmdDeleteFrame, kCmdReplaceFrame, kCmdFrameParameters, kCmdQuickBasePoint,
              kCmdBlankFrame, kCmdExpandFrames})};
    m[kPopupFrameBlank] = {Tr::tr("右键点击PIC空白"), cmds({kCmdAddFrameBlank})};
    m[kPopupTextureList] = {
        Tr::tr("右键点击DDS列表"),
        cmds({kCmdExtractTexturePng, kCmdExtractAllTexturePngs, kCmdExtractTextureDds,
              kCmdExtractAllTextureDds, kCmdAddTexture, kCmdDeleteTexture, kCmdReplaceTexture})};
    m[kPopupTextureBlank] = {Tr::tr("右键点击DDS空白"), cmds({kCmdAddTextureBlank})};
    m[kPopupColorList] = {Tr::tr("右键点击CLR列表"),
                          cmds({kCmdColorTable, kCmdAddColor, kCmdDeleteColor, kCmdReplaceColor,
                                kCmdImportCid, kCmdExportCid, kCmdImportAct, kCmdExportAct,
                                kCmdExportAllCids, kCmdAddPalette, kCmdAdjustColors})};
    m[kPopupColorBlank] = {Tr::tr("右键点击CLR空白"),
                           cmds({kCmdAddColorBlank, kCmdImportCidBlank, kCmdAddPaletteBlank})};

    std::vector<MenuItem> canvas =
        cmds({kCmdRelativeDisplay, kCmdAutoOrigin, kCmdIndexDisplay, kCmdDdsRefDisplay,
              kCmdCompareDisplay, kCmdLoadCompareImg});
    canvas.push_back(MenuItem{0, Tr::tr("更改混合模式(&M)"), blendModeItems()});
    canvas.push_back(cmd(kCmdPlayFrames));
    const std::vector<MenuItem> zoom = cmds({kCmdZoomFit, kCmdZoomActual, kCmdZoomIn, kCmdZoomOut});
    canvas.insert(canvas.end(), zoom.begin(), zoom.end());
    m[kPopupCanvas] = {Tr::tr("右键点击图像"), canvas};
    // A mix plan's canvas offers everything the plain one does, and the mix view's switch.
    std::vector<MenuItem> mixCanvas = canvas;
    // Position 2 is right after kCmdAutoOrigin and before kCmdIndexDisplay; reordering the first
    // items of the plain canvas changes the neighbours of this switch too.
    mixCanvas.insert(mixCanvas.begin() + 2, cmd(kCmdMixDisplay));
    m[kPopupMixCanvas] = {Tr::tr("拼合模式右键点击图像"), mixCanvas};

    m[kPopupColorTable] = {
        Tr::tr("颜色表"),
        cmds({kCmdColorTableSelectAll, kCmdColorTableSelectNone, kCmdColorTableInvert})};
    m[kPopupColorImport] = {Tr::tr("颜色表导入"),
                            cmds({kCmdColorTableImportAct, kCmdColorTableImportCid})};
    m[kPopupColorExport] = {Tr::tr("颜色表导出"),
                            cmds({kCmdColorTableExportAct, kCmdColorTableExportCid})};
    m[kPopupConfirm] = {Tr::tr("IMG修改确认菜单"),
                        cmds({kCmdConfirmImg, kCmdConfirmAndExtractImg})};
    return m;
}

MenuItem separator() {
    return MenuItem{kSeparator, {}, {}};
}

// Concatenates groups with one separator between them: {a, b} and {c} give a, b, separator, c.
// Each group should hold at least one item, since the test looks at what came before and not at
// the group being added.
std::vector<MenuItem> joined(std::initializer_list<std::vector<MenuItem>> groups) {
    std::vector<MenuItem> items;
    for (const std::vector<MenuItem>& group : groups) {
        if (!items.empty()) items.push_back(separator());
        items.insert(items.end(), group.begin(), group.end());
    }
    return items;
}

// Regroups commands by subject, with separators. The ids ending in Blank stay out: a menu bar has
// no clicked row or empty area to tell apart, so the plain ids serve.
std::vector<MenuLayout> makeMenuBar() {
    std::vector<MenuItem> recent;
    for (int id = kCmdRecentFile0; id <= kCmdRecentFileLast; ++id)
        recent.push_back(cmd(id));
    std::vector<MenuItem> file = cmds({kCmdNew, kCmdOpen});
    file.push_back(MenuItem{0, recentFilesMenuTitle(), recent});
    // The right-hand side copies the old file items before the assignment replaces them, so the
    // list can be its own first group.
    file = joined({file, cmds({kCmdSave, kCmdSaveAs}), cmds({kCmdSettings}), cmds({kCmdExit})});

    std::vector<MenuItem> view =
        cmds({kCmdRelativeDisplay, kCmdAutoOrigin, kCmdMixDisplay, kCmdIndexDisplay,
              kCmdDdsRefDisplay, kCmdCompareDisplay, kCmdLoadCompareImg});
    view.push_back(MenuItem{0, Tr::tr("更改混合模式(&M)"), blendModeItems()});
    std::vector<MenuItem> speeds;
    for (int id = kCmdPlaySpeed0; id <= kCmdPlaySpeedLast; ++id)
        speeds.push_back(cmd(id));
    view = joined({view,
                   cmds({kCmdPlayFrames}),
                   {MenuItem{0, Tr::tr("播放速度(&S)"), speeds}},
                   cmds({kCmdZoomFit, kCmdZoomActual, kCmdZoomIn, kCmdZoomOut, kCmdCheckerboard})});

    return {
        {Tr::tr("文件(&F)"), file},
        {Tr::tr("编辑(&E)"),
         joined({cmds({kCmdUndo, kCmdRedo}), cmds({kCmdConfirmImg, kCmdConfirmAndExtractImg})})},
        {Tr::tr("IMG(&I)"),
         joined({cmds({kCmdExtractImg, kCmdExtractSelectedImgs}),
                 cmds({kCmdInsertImg, kCmdReplaceImg, kCmdRenameImg, kCmdConvertImg}),
                 cmds({kCmdMoveImgUp, kCmdMoveImgDown, kCmdSortByAvatarNames}),
                 cmds({kCmdDeleteImg, kCmdDeleteSelectedImgs, kCmdBlankImg, kCmdBlankSelectedImgs}),
                 cmds({kCmdSelectAllImgs, kCmdInvertImgSelection}),
                 cmds({kCmdMerge, kCmdCompareWithImg})})},
        {Tr::tr("帧(&P)"),
         joined({cmds({kCmdExtractFramePng, kCmdExtractAllFramePngs, kCmdExtractFramePid,
                       kCmdExtractAllFramePids}),
                 cmds({kCmdExportGif, kCmdExportWebp, kCmdExportSheet}),
                 cmds({kCmdAddFrame, kCmdReplaceFrame, kCmdDeleteFrame, kCmdBlankFrame}),
                 cmds({kCmdFrameParameters, kCmdQuickBasePoint, kCmdExpandFrames})})},
        {Tr::tr("纹理(&D)"),
         joined({cmds({kCmdExtractTexturePng, kCmdExtractAllTexturePngs, kCmdExtractTextureDds,
                       kCmdExtractAllTextureDds}),
                 cmds({kCmdAddTexture, kCmdReplaceTexture, kCmdDeleteTexture})})},
        {Tr::tr("颜色(&C)"), joined({cmds({kCmdColorTable, kCmdAdjustColors}),
                                     cmds({kCmdAddColor, kCmdReplaceColor, kCmdDeleteColor}),
                                     cmds({kCmdImportCid, kCmdExportCid, kCmdImportAct,
                                           kCmdExportAct, kCmdExportAllCids}),
                                     cmds({kCmdAddPalette})})},
        {Tr::tr("视图(&V)"), view},
        {Tr::tr("工具(&T)"), cmds({kCmdImgLocator, kCmdPictureFinder, kCmdFittingRoom, kCmdNpkDictionary})},
        {Tr::tr("帮助(&H)"), cmds({kCmdWiki, kCmdAbout})},
    };
}

// Recurses into submenus, so a layout may nest deeper than it does now. The checks for the two
// special ids come first, and both values lie outside CommandId, which starts at 1.
void addItems(QMenu& menu, const std::vector<MenuItem>& items, const ActionTable& table) {
    for (const MenuItem& item : items) {
        if (item.id == kSeparator) {
            menu.addSeparator();
            continue;
        }
        if (item.id == 0) {
            addItems(*menu.addMenu(item.submenu), item.items, table);
            continue;
        }
        // The key of a command shows beside its caption, as menus do.
        QString caption = table.caption(item.id);
        // Text after a tab goes to the shortcut column. The key is shown as text and not set on
        // the action, so it cannot clash with the window action that installWindowShortcuts adds
        // for the same key.
        if (const QKeySequence keys = commandShortcut(item.id); !keys.isEmpty())
            caption += u'\t' + keys.toString(QKeySequence::NativeText);
        QAction* action = menu.addAction(caption);
        action->setData(item.id);
        // The table is held by reference and asked when the item is chosen, so a handler set after
        // the menu was built still runs. The id is copied, since item belongs to the loop. With
        // the action as context, the connection ends with it.
        QObject::connect(action, &QAction::triggered, action,
                         [&table, id = item.id] { table.trigger(id); });
    }
}

}  // namespace

const MenuLayout& popupLayout(int index) {
    static const std::map<int, MenuLayout> layouts = makeLayouts();
    static const MenuLayout empty;
    const auto it = layouts.find(index);
    return it == layouts.end() ? empty : it->second;
}

const std::vector<MenuLayout>& menuBarLayouts() {
    static const std::vector<MenuLayout> layouts = makeMenuBar();
    return layouts;
}

// The menu has two owners if a parent is given: drop the returned pointer before the parent is
// destroyed, or release it to the parent, so that it is deleted once.
std::unique_ptr<QMenu> buildMenu(const MenuLayout& layout, const ActionTable& table,
                                 QWidget* parent) {
    auto menu = std::make_unique<QMenu>(layout.name, parent);
    addItems(*menu, layout.items, table);
    return menu;
}

// Appends without clearing, so a caller that refills a menu empties it first. The layout's name is
// not used here.
void fillMenu(QMenu& menu, const MenuLayout& layout, const ActionTable& table) {
    addItems(menu, layout.items, table);
}

// Searches depth first in display order and returns the first match. Pass a real command id:
// separators carry no data, which reads as 0 and would match an id of 0.
QAction* findAction(const QMenu& menu, int id) {
    for (QAction* action : menu.actions()) {
        // An action that opens a submenu is searched into, not compared, as it has no id of its
        // own.
        if (QMenu* sub = action->menu(); sub != nullptr) {
            if (QAction* found = findAction(*sub, id)) return found;
        } else if (action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace vantor::ui
