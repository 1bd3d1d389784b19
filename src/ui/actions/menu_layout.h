#pragma once
// The pop-up menus of the window: which commands each shows, in order.
// Captions and handlers come from the action table.

#include <memory>
#include <vector>

#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace vantor::ui {

class ActionTable;

// Pop-up indices.
enum PopupIndex : int {
    kPopupMain = 0,          // "主菜单"
    kPopupImgList = 1,       // "右键点击IMG列表"
    kPopupImgBlank = 2,      // "右键点击IMG空白"
    kPopupFrameList = 3,     // "右键点击PIC列表"
    kPopupFrameBlank = 4,    // "右键点击PIC空白"
    kPopupTextureList = 5,   // "右键点击DDS列表"
    kPopupTextureBlank = 6,  // "右键点击DDS空白"
    kPopupColorList = 7,     // "右键点击CLR列表"
    kPopupColorBlank = 8,    // "右键点击CLR空白"
    kPopupCanvas = 9,        // "右键点击图像"
    kPopupMixCanvas = 10,    // "拼合模式右键点击图像"
    kPopupColorTable = 11,   // "颜色表"
    kPopupColorImport = 12,  // "颜色表导入"
    kPopupColorExport = 13,  // "颜色表导出"
    kPopupConfirm = 14,      // "IMG修改确认菜单"
};

// The title of the main menu's submenu of recently opened files, translated.
QString recentFilesMenuTitle();

// A command, a submenu (id 0) with a title and items of its own, or a separator (kSeparator).
inline constexpr int kSeparator = -1;
struct MenuItem {
    int id = 0;
    QString submenu;
    std::vector<MenuItem> items;
};

struct MenuLayout {
    QString name;
    std::vector<MenuItem> items;
};

// The layout of a pop-up; an empty layout for an unknown index.
const MenuLayout& popupLayout(int index);

// The menus of the menu bar, in order: every command of the main menu and the pop-ups, grouped
// by what they act on.
const std::vector<MenuLayout>& menuBarLayouts();

// A menu of the layout's commands with the table's captions; choosing an item triggers its
// command in the table, which must outlive the menu. Each action carries its id as data.
std::unique_ptr<QMenu> buildMenu(const MenuLayout& layout, const ActionTable& table,
                                 QWidget* parent);
// Adds the layout's items to `menu` as buildMenu does.
void fillMenu(QMenu& menu, const MenuLayout& layout, const ActionTable& table);

// The action of command `id` in the menu or its submenus; nullptr when absent.
QAction* findAction(const QMenu& menu, int id);

}  // namespace vantor::ui
