/*
 * Exercises RowList through its public calls: columns and rows are given as comma-separated text,
 * and what the list made of them is read back by row and column number. The tests pin down what
 * happens at the edges, such as null rows, surplus fields, row numbers past the end and equal sort
 * keys. They also keep apart three things a row can carry: its key, its selected state and the
 * selection mark.
 */
#include "ui/widgets/row_list.h"

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace {

using vantor::ui::test::click;
using vantor::ui::test::PressKey;

TEST(RowList, SetColumnsReplacesEveryColumn) {
    vantor::ui::RowList list;
    // The text is a run of title and width pairs, so this makes three columns. The second call
    // must leave two, not five.
    list.setColumns(QStringLiteral("a,10,b,20,c,30"));
    list.setColumns(QStringLiteral("帧号,40,颜色格式,90"));
    ASSERT_EQ(list.columnCount(), 2);
    EXPECT_EQ(list.columnTitle(0), QStringLiteral("帧号"));
    EXPECT_EQ(list.columnTitle(1), QStringLiteral("颜色格式"));
    EXPECT_EQ(list.columnWidth(0), 40);
    EXPECT_EQ(list.columnWidth(1), 90);
}

TEST(RowList, AddRowFillsTheColumnsItHas) {
    vantor::ui::RowList list;
    list.setColumns(QStringLiteral("x,10,y,10"));
    // A null string makes no row and returns -1; otherwise addRow returns the number of the new
    // row.
    EXPECT_EQ(list.addRow(QString()), -1);
    EXPECT_EQ(list.addRow(QStringLiteral("a,b,c")), 0);  // "c" has no column
    EXPECT_EQ(list.addRow(QStringLiteral("d")), 1);
    // The null entry in the middle is skipped without leaving a gap: 2 rows + 2 = 4, and "g,h" is
    // row 3.
    list.addRows({QStringLiteral("e,f"), QString(), QStringLiteral("g,h")});
    ASSERT_EQ(list.itemCount(), 4);
    EXPECT_EQ(list.itemText(0, 0), "a");
    EXPECT_EQ(list.itemText(0, 1), "b");
    EXPECT_EQ(list.itemText(1, 1), "");
    EXPECT_EQ(list.itemText(3, 1), "h");
    // Reading a row that does not exist gives an empty text.
    EXPECT_EQ(list.itemText(9, 0), "");

    // Rows made by number, and rows with keys of the owner's.
    list.addRows(3,
                 [](std::size_t i) { return i == 1 ? QString() : QStringLiteral("n%1,m").arg(i); });
    // The numbered call above skipped i = 1 and added "n0,m" and "n2,m" as rows 4 and 5. These two
    // become rows 6 and 7 with keys counted up from 40, and "x" is dropped for want of a third
    // column.
    list.addRows(
        {{QStringLiteral("k")}, {QStringLiteral("l"), QStringLiteral("m"), QStringLiteral("x")}},
        40);
    ASSERT_EQ(list.itemCount(), 8);
    EXPECT_EQ(list.itemText(5, 0), "n2");
    EXPECT_EQ(list.itemText(5, 1), "m");
    EXPECT_EQ(list.itemText(7, 1), "m");
    EXPECT_EQ(list.rowKey(6), 40u);
    EXPECT_EQ(list.rowKey(7), 41u);
    EXPECT_EQ(list.rowKey(1), 1u);

    // New columns keep the texts of the columns that remain.
    list.setColumns(QStringLiteral("x,10"));
    ASSERT_EQ(list.columnCount(), 1);
    EXPECT_EQ(list.itemText(0, 0), "a");
    // The text "b" went with its column, while all eight rows stay.
    EXPECT_EQ(list.itemText(0, 1), "");
    EXPECT_EQ(list.itemCount(), 8);
}

TEST(RowList, SortingMovesWholeRowsWithTheirKeysAndKeepsTiesInOrder) {
    vantor::ui::RowList list;
    list.setColumns(QStringLiteral("name,10,size,10"));
    list.addRows({{"b", "2"}, {"a", "9"}, {"b", "1"}, {"a", "3"}}, 100);
    list.selectRow(0, true);
    // The comparator gets row numbers and reads the texts from the list itself, so during the sort
    // those numbers must keep meaning the rows as they stood before it. Equal names keep their
    // order: a9 (101) before a3 (103), then b2 (100) before b1 (102).
    list.sortRows([&](int x, int y) { return list.itemText(x, 0) < list.itemText(y, 0); });
    QStringList order;
    std::vector<std::uint64_t> keys;
    for (int r = 0; r < list.itemCount(); ++r) {
        order += list.itemText(r, 0) + list.itemText(r, 1);
        keys.push_back(list.rowKey(r));
    }
    EXPECT_EQ(order, (QStringList{"a9", "a3", "b2", "b1"}));
    EXPECT_EQ(keys, (std::vector<std::uint64_t>{101, 103, 100, 102}));
    // Row 0 was selected before the sort; sorting clears the selection instead of moving it along.
    EXPECT_TRUE(list.selectedRows().isEmpty());
}

TEST(RowList, SelectionMarkIsIndependentOfTheSelection) {
    vantor::ui::RowList list;
    list.setColumns(QStringLiteral("n,40"));
    for (const char* row : {"0", "1", "2", "3"})
        list.addRow(QString::fromUtf8(row));
    EXPECT_EQ(list.getSelectionMark(), -1);

    list.selectRow(1, true);
    list.selectRow(3, true);
    // The mark goes on a row that is not selected, and rows 1 and 3 stay selected around it.
    list.setSelectionMark(2);
    EXPECT_EQ(list.getSelectionMark(), 2);
    EXPECT_EQ(list.selectedRows(), (QList<int>{1, 3}));
    list.selectRow(1, false);
    EXPECT_EQ(list.selectedRows(), (QList<int>{3}));

    list.setSelectionMark(-1);
    EXPECT_EQ(list.getSelectionMark(), -1);
    list.setSelectionMark(7);  // past the rows: none
    EXPECT_EQ(list.getSelectionMark(), -1);

    EXPECT_TRUE(list.deleteItem(0));
    // Three rows are left after the first deletion, so 5 is past the end and nothing is deleted.
    EXPECT_FALSE(list.deleteItem(5));
    list.deleteAllItems();
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_EQ(list.getSelectionMark(), -1);
}

TEST(RowList, ClicksAndArrowKeysReportTheirRow) {
    vantor::ui::RowList list;
    // Tall enough to leave room below three rows for a click that hits none of them.
    list.resize(200, 300);
    list.setColumns(QStringLiteral("n,40"));
    for (const char* row : {"0", "1", "2"})
        list.addRow(QString::fromUtf8(row));
    list.show();
    std::vector<int> clicks, keys;
    list.onClick = [&](int row) { clicks.push_back(row); };
    list.onArrowKey = [&](int row) { keys.push_back(row); };

    const QRect row1 = list.rowRect(1);
    click(list.viewport(), row1.center());
    click(list.viewport(), QPoint(20, 280));  // beside the rows
    EXPECT_EQ(clicks, (std::vector<int>{1, -1}));

    // Fixes the starting row, so the key presses do not depend on what the clicks left behind.
    // From 1 they go to 2, stay at 2 and return to 1; the press that cannot move is reported too.
    list.setSelectionMark(1);
    PressKey(&list, Qt::Key_Down);
    PressKey(&list, Qt::Key_Down);  // stays on the last row
    PressKey(&list, Qt::Key_Up);
    EXPECT_EQ(keys, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(list.getSelectionMark(), 1);
}

}  // namespace
