#include "ui/widgets/row_list.h"

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace {

using vantor::ui::test::Click;
using vantor::ui::test::PressKey;

TEST(RowList, SetColumnsReplacesEveryColumn) {
    vantor::ui::RowList list;
    list.SetColumns(QStringLiteral("a,10,b,20,c,30"));
    list.SetColumns(QStringLiteral("帧号,40,颜色格式,90"));
    ASSERT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.ColumnTitle(0), QStringLiteral("帧号"));
    EXPECT_EQ(list.ColumnTitle(1), QStringLiteral("颜色格式"));
    EXPECT_EQ(list.columnWidth(0), 40);
    EXPECT_EQ(list.columnWidth(1), 90);
}

TEST(RowList, AddRowFillsTheColumnsItHas) {
    vantor::ui::RowList list;
    list.SetColumns(QStringLiteral("x,10,y,10"));
    EXPECT_EQ(list.AddRow(QString()), -1);
    EXPECT_EQ(list.AddRow(QStringLiteral("a,b,c")), 0);  // "c" has no column
    EXPECT_EQ(list.AddRow(QStringLiteral("d")), 1);
    list.AddRows({QStringLiteral("e,f"), QString(), QStringLiteral("g,h")});
    ASSERT_EQ(list.ItemCount(), 4);
    EXPECT_EQ(list.ItemText(0, 0), "a");
    EXPECT_EQ(list.ItemText(0, 1), "b");
    EXPECT_EQ(list.ItemText(1, 1), "");
    EXPECT_EQ(list.ItemText(3, 1), "h");
    EXPECT_EQ(list.ItemText(9, 0), "");
}

TEST(RowList, SelectionMarkIsIndependentOfTheSelection) {
    vantor::ui::RowList list;
    list.SetColumns(QStringLiteral("n,40"));
    for (const char* row : {"0", "1", "2", "3"})
        list.AddRow(QString::fromUtf8(row));
    EXPECT_EQ(list.GetSelectionMark(), -1);

    list.SelectRow(1, true);
    list.SelectRow(3, true);
    list.SetSelectionMark(2);
    EXPECT_EQ(list.GetSelectionMark(), 2);
    EXPECT_EQ(list.SelectedRows(), (QList<int>{1, 3}));
    list.SelectRow(1, false);
    EXPECT_EQ(list.SelectedRows(), (QList<int>{3}));

    list.SetSelectionMark(-1);
    EXPECT_EQ(list.GetSelectionMark(), -1);
    list.SetSelectionMark(7);  // past the rows: none
    EXPECT_EQ(list.GetSelectionMark(), -1);

    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_FALSE(list.DeleteItem(5));
    list.DeleteAllItems();
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.GetSelectionMark(), -1);
}

TEST(RowList, ClicksAndArrowKeysReportTheirRow) {
    vantor::ui::RowList list;
    list.resize(200, 300);
    list.SetColumns(QStringLiteral("n,40"));
    for (const char* row : {"0", "1", "2"})
        list.AddRow(QString::fromUtf8(row));
    list.show();
    std::vector<int> clicks, keys;
    list.onClick = [&](int row) { clicks.push_back(row); };
    list.onArrowKey = [&](int row) { keys.push_back(row); };

    const QRect row1 = list.visualItemRect(list.topLevelItem(1));
    Click(list.viewport(), row1.center());
    Click(list.viewport(), QPoint(20, 280));  // beside the rows
    EXPECT_EQ(clicks, (std::vector<int>{1, -1}));

    list.SetSelectionMark(1);
    PressKey(&list, Qt::Key_Down);
    PressKey(&list, Qt::Key_Down);  // stays on the last row
    PressKey(&list, Qt::Key_Up);
    EXPECT_EQ(keys, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(list.GetSelectionMark(), 1);
}

}  // namespace
