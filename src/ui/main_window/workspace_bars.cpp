/*
 * Builds the window's menu bar and toolbar and sends their commands to the action table. Menus are
 * filled from the layouts, once at construction and again at each opening, while the toolbar
 * buttons are made once from kTools and later adjusted by fitToolBar and updateToolBar. Each
 * button carries its command id as the action's data, which is how toolAction and updateToolBar
 * find their way back from a button to its command.
 */
#include "ui/main_window/workspace_bars.h"

#include <type_traits>
#include <variant>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStyle>
#include <QToolBar>

#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/command_shortcuts.h"
#include "ui/actions/menu_layout.h"
#include "ui/main_window/tool_icons.h"

namespace {
// The texts of this file, translated in the context "WorkspaceBars".
struct Tr {
    // WorkspaceBars has no Q_OBJECT, so its inherited tr would look texts up under QObject; this
    // gives the file a tr with the right context.
    Q_DECLARE_TR_FUNCTIONS(WorkspaceBars)
};
}  // namespace

namespace vantor::ui {

namespace {

// A button's picture: the style's own where it has one, else one of ours.
using ToolPicture = std::variant<QStyle::StandardPixmap, ToolIcon>;

// `text` is the untranslated source string: the table is built before a translator is installed,
// so Tr::tr is applied only when the button is made.
struct Tool {
    int id;  // 0: a separator
    const char* text;
    ToolPicture picture;
};

// QT_TRANSLATE_NOOP only marks a text for extraction. In a separator's row the text is null and
// the picture is a mere default; the constructor skips both when it sees id 0.
const Tool kTools[] = {
    {kCmdNew, QT_TRANSLATE_NOOP("WorkspaceBars", "新建"), QStyle::SP_FileIcon},
    {kCmdOpen, QT_TRANSLATE_NOOP("WorkspaceBars", "打开"), QStyle::SP_DialogOpenButton},
    {kCmdSave, QT_TRANSLATE_NOOP("WorkspaceBars", "保存"), QStyle::SP_DialogSaveButton},
    {0, nullptr, {}},
    {kCmdUndo, QT_TRANSLATE_NOOP("WorkspaceBars", "撤销"), QStyle::SP_ArrowBack},
    {kCmdRedo, QT_TRANSLATE_NOOP("WorkspaceBars", "重做"), QStyle::SP_ArrowForward},
    {kCmdConfirmImg, QT_TRANSLATE_NOOP("WorkspaceBars", "确认修改"), QStyle::SP_DialogApplyButton},
    {0, nullptr, {}},
    {kCmdExtractImg, QT_TRANSLATE_NOOP("WorkspaceBars", "提取IMG"), ToolIcon::kExtractImg},
    {kCmdInsertImg, QT_TRANSLATE_NOOP("WorkspaceBars", "插入IMG"), ToolIcon::kInsertImg},
    {0, nullptr, {}},
    {kCmdAddFrame, QT_TRANSLATE_NOOP("WorkspaceBars", "添加贴图"), ToolIcon::kAddFrame},
    {kCmdReplaceFrame, QT_TRANSLATE_NOOP("WorkspaceBars", "替换贴图"), ToolIcon::kReplaceFrame},
    {kCmdFrameParameters, QT_TRANSLATE_NOOP("WorkspaceBars", "坐标"), ToolIcon::kCoordinates},
    {kCmdExportGif, QT_TRANSLATE_NOOP("WorkspaceBars", "导出GIF"), ToolIcon::kGif},
    {0, nullptr, {}},
    {kCmdPlayFrames, QT_TRANSLATE_NOOP("WorkspaceBars", "播放"), QStyle::SP_MediaPlay},
    {kCmdZoomFit, QT_TRANSLATE_NOOP("WorkspaceBars", "适合窗口"), ToolIcon::kFit},
};

// The caption without its mnemonic and ellipsis, with the key: a button's tooltip.
QString toolTipOf(const ActionTable& table, int id) {
    QString text = table.caption(id);
    // A caption "打开(&O)..." whose command has the key Ctrl+O becomes "打开 (Ctrl+O)"; without a key
    // the brackets are left out.
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(QStringLiteral("...")).remove(Tr::tr("…"));
    if (const QKeySequence keys = commandShortcut(id); !keys.isEmpty())
        text += QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + u')';
    return text;
}

}  // namespace

// `window` owns both bars and this object. `table` is captured by reference in the menus and
// buttons, so it must outlive them, and so must the layouts that menuBarLayouts() hands out.
// `mark` is already called in here, before the toolbar exists, so it must not rely on a finished
// WorkspaceBars.
WorkspaceBars::WorkspaceBars(QWidget& window, const ActionTable& table,
                             std::function<void(QMenu&)> mark)
    : QObject(&window) {
    menuBar_ = new QMenuBar(&window);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    for (const MenuLayout& layout : menuBarLayouts()) {
        QMenu* menu = menuBar_->addMenu(layout.name);
        const auto fill = [menu, &layout, &table, mark] {
            // Without this, every opening would add the items once more.
            menu->clear();
            fillMenu(*menu, layout, table);
            mark(*menu);
        };
        fill();
        connect(menu, &QMenu::aboutToShow, menu, fill);
    }

    toolBar_ = new QToolBar(&window);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setAccessibleName(Tr::tr("工具栏"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar_->setIconSize(QSize(16, 16));
    for (const Tool& tool : kTools) {
        if (tool.id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action = toolBar_->addAction(Tr::tr(tool.text));
        const QColor ink = window.palette().color(QPalette::ButtonText);
        action->setIcon(std::visit(
            [&](auto picture) {
                // `if constexpr` drops the branch that does not fit the picture's type; with a
                // plain `if` both calls would have to compile for both types.
                if constexpr (std::is_same_v<decltype(picture), ToolIcon>)
                    return toolIcon(picture, ink);
                else
                    return window.style()->standardIcon(picture);
            },
            tool.picture));
        action->setToolTip(toolTipOf(table, tool.id));
        action->setData(tool.id);
        connect(action, &QAction::triggered, action, [&table, id = tool.id] { table.trigger(id); });
    }
}

void WorkspaceBars::fitToolBar(int width) {
    // Measured once, with captions switched on: in icon-only mode the size hint would be the
    // narrow one and the threshold far too low. With a measured width of 900, a `width` of 900
    // shows captions and 899 only pictures.
    if (wideToolBarWidth_ == 0) {
        toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        wideToolBarWidth_ = toolBar_->sizeHint().width();
    }
    toolBar_->setToolButtonStyle(width >= wideToolBarWidth_ ? Qt::ToolButtonTextBesideIcon
                                                            : Qt::ToolButtonIconOnly);
}

QAction* WorkspaceBars::toolAction(int id) const {
    for (QAction* action : toolBar_->actions()) {
        // A separator has no data, which reads as id 0, so it is ruled out first.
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
        // Only a checkable action shows a check, so a button becomes checkable the first time its
        // command is on and stays so, unchecked, when it goes off. Clicking a checkable button
        // toggles it by itself; the next call here puts the real state back. setChecked does not
        // emit triggered, so no command runs.
        action->setCheckable(on || action->isCheckable());
        action->setChecked(on);
    }
}

}  // namespace vantor::ui
