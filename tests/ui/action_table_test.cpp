#include "ui/actions/action_table.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"

namespace vantor::ui {
namespace {

TEST(ActionTable, TriggersTheHandlerOfAnId) {
    ActionTable table = ActionTable::WithCommandCaptions();
    EXPECT_EQ(table.Caption(kCmdNew), QStringLiteral("新建(&N)..."));
    EXPECT_EQ(table.Caption(kCmdBlendMode0 + 9), QStringLiteral("叠加(over lay)"));
    constexpr int kNoCommand = 0;
    EXPECT_EQ(table.Caption(kNoCommand), QString());

    int runs = 0;
    EXPECT_FALSE(table.Trigger(kCmdAbout));  // defined, no handler yet
    EXPECT_FALSE(table.SetHandler(kNoCommand, [&] { ++runs; }));
    EXPECT_TRUE(table.SetHandler(kCmdAbout, [&] { ++runs; }));
    EXPECT_TRUE(table.Trigger(kCmdAbout));
    EXPECT_EQ(runs, 1);
}

TEST(ActionTable, EveryMenuItemHasACaptionAndRunsTheTablesHandler) {
    const ActionTable captions = ActionTable::WithCommandCaptions();
    for (int index = kPopupMain; index <= kPopupConfirm; ++index) {
        const std::unique_ptr<QMenu> menu = BuildMenu(PopupLayout(index), captions, nullptr);
        EXPECT_FALSE(menu->actions().isEmpty()) << index;
        for (QAction* action : menu->findChildren<QAction*>()) {
            if (action->menu() == nullptr && !action->isSeparator()) {
                EXPECT_FALSE(action->text().isEmpty()) << action->data().toInt();
            }
        }
    }

    ActionTable table = ActionTable::WithCommandCaptions();
    std::vector<int> ran;
    for (const int id : {int{kCmdNpkDictionary}, int{kCmdExit}, kCmdBlendMode0 + 14})
        table.SetHandler(id, [&ran, id] { ran.push_back(id); });
    const std::unique_ptr<QMenu> main = BuildMenu(PopupLayout(kPopupMain), table, nullptr);
    ASSERT_NE(FindAction(*main, kCmdNpkDictionary), nullptr);  // in the tools submenu
    FindAction(*main, kCmdNpkDictionary)->trigger();
    FindAction(*main, kCmdExit)->trigger();
    const std::unique_ptr<QMenu> canvas = BuildMenu(PopupLayout(kPopupCanvas), table, nullptr);
    FindAction(*canvas, kCmdBlendMode0 + 14)->trigger();  // in the blend-mode submenu
    EXPECT_EQ(ran, (std::vector<int>{kCmdNpkDictionary, kCmdExit, kCmdBlendMode0 + 14}));
    EXPECT_EQ(FindAction(*main, kCmdMerge), nullptr);
}

}  // namespace
}  // namespace vantor::ui
