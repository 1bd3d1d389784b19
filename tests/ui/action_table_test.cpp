/*
 * Checks that captions and handlers kept in an ActionTable reach the menus built from it. The
 * table is filled with captions first, handlers are then attached by command id, and buildMenu
 * turns a popup layout plus the table into a QMenu whose actions run those handlers.
 */
#include "ui/actions/action_table.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"

namespace vantor::ui {
namespace {

TEST(ActionTable, TriggersTheHandlerOfAnId) {
    ActionTable table = ActionTable::withCommandCaptions();
    EXPECT_EQ(table.caption(kCmdNew), QStringLiteral("新建(&N)..."));
    EXPECT_EQ(table.caption(kCmdBlendMode0 + 9), QStringLiteral("叠加(over lay)"));
    constexpr int kNoCommand = 0;
    EXPECT_EQ(table.caption(kNoCommand), QString());

    int runs = 0;
    EXPECT_FALSE(table.trigger(kCmdAbout));  // defined, no handler yet
    // An id without a caption is refused, so a handler can't be attached to a command that the
    // table doesn't define.
    EXPECT_FALSE(table.setHandler(kNoCommand, [&] { ++runs; }));
    EXPECT_TRUE(table.setHandler(kCmdAbout, [&] { ++runs; }));
    EXPECT_TRUE(table.trigger(kCmdAbout));
    EXPECT_EQ(runs, 1);
}

TEST(ActionTable, EveryMenuItemHasACaptionAndRunsTheTablesHandler) {
    const ActionTable captions = ActionTable::withCommandCaptions();
    for (int index = kPopupMain; index <= kPopupConfirm; ++index) {
        const std::unique_ptr<QMenu> menu = buildMenu(popupLayout(index), captions, nullptr);
        EXPECT_FALSE(menu->actions().isEmpty()) << index;
        for (QAction* action : menu->findChildren<QAction*>()) {
            // findChildren also descends into submenus, so nested items are checked too.
            // Separators and the entries that open a submenu are passed over, as they run no
            // command.
            if (action->menu() == nullptr && !action->isSeparator()) {
                EXPECT_FALSE(action->text().isEmpty()) << action->data().toInt();
            }
        }
    }

    ActionTable table = ActionTable::withCommandCaptions();
    std::vector<int> ran;
    // The int{} casts give the list a single element type, which the range-for needs to deduce it.
    for (const int id : {int{kCmdNpkDictionary}, int{kCmdExit}, kCmdBlendMode0 + 14})
        table.setHandler(id, [&ran, id] { ran.push_back(id); });
    const std::unique_ptr<QMenu> main = buildMenu(popupLayout(kPopupMain), table, nullptr);
    // Fatal on purpose: the next line dereferences the same lookup.
    ASSERT_NE(findAction(*main, kCmdNpkDictionary), nullptr);  // in the tools submenu
    findAction(*main, kCmdNpkDictionary)->trigger();
    findAction(*main, kCmdExit)->trigger();
    const std::unique_ptr<QMenu> canvas = buildMenu(popupLayout(kPopupCanvas), table, nullptr);
    findAction(*canvas, kCmdBlendMode0 + 14)->trigger();  // in the blend-mode submenu
    EXPECT_EQ(ran, (std::vector<int>{kCmdNpkDictionary, kCmdExit, kCmdBlendMode0 + 14}));
    EXPECT_EQ(findAction(*main, kCmdMerge), nullptr);
}

}  // namespace
}  // namespace vantor::ui
