/*
 * Builds a window's menu bar and toolbar from tables and sends toolbar clicks to the action table
 * by command id. Each menu is filled once at construction and again whenever it is about to show,
 * and the caller's `mark` runs after each filling because the items are new. Toolbar buttons are
 * made once and keep their id in the action's data, where the lookup and the refresh find it. The
 * connections hold a reference to the action table, so it must outlive both bars.
 */
#include "ui/main_window/workspace_bars.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStyle>
#include <QToolBar>

#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/command_shortcuts.h"
#include "ui/actions/menu_layout.h"

namespace vantor::ui {

namespace {

struct Tool {
    int id;  // 0: a separator
    const char* text;
    QStyle::StandardPixmap icon;  // SP_CustomBase: none
};

constexpr QStyle::StandardPixmap kNoIcon = QStyle::SP_CustomBase;

// Rows appear on the toolbar in this order. A command id may stand here only once, since
// toolAction returns the first match.
constexpr Tool kTools[] = {
    {kCmdNew, "新建", QStyle::SP_FileIcon},
    {kCmdOpen, "打开", QStyle::SP_DialogOpenButton},
    {kCmdSave, "保存", QStyle::SP_DialogSaveButton},
    {0, nullptr, kNoIcon},
    {kCmdUndo, "撤销", QStyle::SP_ArrowBack},
    {kCmdRedo, "重做", QStyle::SP_ArrowForward},
    {kCmdConfirmImg, "确认修改", QStyle::SP_DialogApplyButton},
    {0, nullptr, kNoIcon},
    {kCmdExtractImg, "提取IMG", kNoIcon},
    {kCmdInsertImg, "插入IMG", kNoIcon},
    {0, nullptr, kNoIcon},
    {kCmdAddFrame, "添加贴图", kNoIcon},
    {kCmdReplaceFrame, "替换贴图", kNoIcon},
    {kCmdFrameParameters, "坐标", kNoIcon},
    {kCmdExportGif, "导出GIF", kNoIcon},
    {0, nullptr, kNoIcon},
    {kCmdPlayFrames, "播放", QStyle::SP_MediaPlay},
    {kCmdZoomFit, "适合窗口", kNoIcon},
};

// The caption without its mnemonic and ellipsis, with the key: a button's tooltip.
QString toolTipOf(const ActionTable& table, int id) {
    // A caption "打开(&O)..." with the key Ctrl+O becomes "打开 (Ctrl+O)"; without a key the bracket
    // is left out.
    QString text = table.caption(id);
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(QStringLiteral("...")).remove(QStringLiteral("…"));
    if (const QKeySequence keys = commandShortcut(id); !keys.isEmpty())
        text += QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + u')';
    return text;
}

}  // namespace

WorkspaceBars::WorkspaceBars(QWidget& window, const ActionTable& table,
                             std::function<void(QMenu&)> mark)
    : QObject(&window) {
    menuBar_ = new QMenuBar(&window);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    for (const MenuLayout& layout : menuBarLayouts()) {
        QMenu* menu = menuBar_->addMenu(layout.name);
        // `layout` is captured by reference and used at every opening, so the layouts must live as
        // long as the menus; `mark` is copied.
        const auto fill = [menu, &layout, &table, mark] {
            menu->clear();
            fillMenu(*menu, layout, table);
            mark(*menu);
        };
        fill();
        connect(menu, &QMenu::aboutToShow, menu, fill);
    }

    toolBar_ = new QToolBar(&window);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setAccessibleName(QStringLiteral("工具栏"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar_->setIconSize(QSize(16, 16));
    for (const Tool& tool : kTools) {
        if (tool.id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action = toolBar_->addAction(QString::fromUtf8(tool.text));
        if (tool.icon != kNoIcon) action->setIcon(window.style()->standardIcon(tool.icon));
        action->setToolTip(toolTipOf(table, tool.id));
        action->setData(tool.id);
        connect(action, &QAction::triggered, action, [&table, id = tool.id] { table.trigger(id); });
    }
}

// A separator carries no data and would read as id 0, so it is ruled out before the comparison.
QAction* WorkspaceBars::toolAction(int id) const {
    for (QAction* action : toolBar_->actions()) {
        if (!action->isSeparator() && action->data().toInt() == id) return action;
    }
    return nullptr;
}

void WorkspaceBars::updateToolBar(const std::function<bool(int)>& enabled,
                                  const std::function<bool(int)>& checked) {
    for (QAction* action : toolBar_->actions()) {
        if (action->isSeparator()) continue;
        const int id = action->data().toInt();
        action->setEnabled(enabled(id));
        const bool on = checked(id);
        // Qt ignores setChecked on an action that is not checkable, so this comes first. A button
        // becomes checkable the first time its command is on and stays so; others remain plain
        // buttons. setChecked does not emit triggered, so a refresh never runs a command.
        action->setCheckable(on || action->isCheckable());
        action->setChecked(on);
    }
}

}  // namespace vantor::ui
