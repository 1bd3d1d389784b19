#pragma once
// RowList: the report-view list of the window and the tools — rows of text columns with
// multiple selection and a selection mark (the row the commands act on, independent of which
// rows are selected). A view over a lean model of its own: one string per cell and one number
// per row, so that an archive of 100,000 entries lists as fast as a bare view would.

#include <cstdint>
#include <functional>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTreeView>
#include <QVariant>

namespace vantor::ui {

class RowModel;

class RowList : public QTreeView {
  public:
    explicit RowList(QWidget* parent = nullptr);

    // Replaces the columns with one left-aligned column per pair of the comma-separated text
    // "title,width,title,width…" (widths in pixels, read as typed numbers). Rows keep the
    // texts of the columns that are still there.
    void setColumns(const QString& columns);
    int columnCount() const;
    // Widens each column that its title or the rows in view would cut, never below the width
    // setColumns gave it.
    void fitColumns();
    // Column titles as setColumns made them.
    QString columnTitle(int column) const;

    // Appends a row from comma-separated fields, as far as the list has columns; nothing for
    // an empty text. The new row's index, or -1 when nothing was added.
    int addRow(const QString& fields);
    // addRow for many rows at once (one model update, for long archives).
    void addRows(const QStringList& rows);
    // The same for `count` rows whose texts `fieldsOf` gives by number, made as they go in.
    void addRows(std::size_t count, const std::function<QString(std::size_t)>& fieldsOf);
    // Appends rows of fields already split (an empty row too), as far as the list has columns;
    // row i gets the key firstKey + i (a number the owner keeps with the row, say its place in
    // the owner's data).
    void addRows(const std::vector<QStringList>& rows, std::uint64_t firstKey);

    int itemCount() const;
    // The text of a cell; empty when out of range.
    QString itemText(int row, int column) const;
    // Sets a cell's text; nothing when out of range.
    void setItemText(int row, int column, const QString& text);
    // The key addRows gave the row (for the other forms: its index when it was added); 0 when
    // out of range.
    std::uint64_t rowKey(int row) const;
    // Removes one row; false when out of range.
    bool deleteItem(int row);
    void deleteAllItems();
    // Puts the rows in the order `less` gives (a strict weak order over row numbers of the
    // current order, which may read itemText), keeping equal rows as they were. The selection
    // is cleared.
    void sortRows(const std::function<bool(int, int)>& less);

    // What the first column shows before a row's text (a QColor swatch or a picture), asked for
    // the rows in view; nothing to clear it. `size` is the room it gets.
    void setDecoration(std::function<QVariant(int row)> decoration, QSize size);
    // Row `row`'s decoration is to be asked for again.
    void refreshDecoration(int row);

    // The selection mark, -1 for none.
    int getSelectionMark() const;
    // Moves the selection mark without changing the selection; -1 (or out of range) clears it.
    void setSelectionMark(int row);
    // Selects `row` alone and marks it; -1 (or out of range) clears both.
    void selectOnly(int row);
    // Selects or deselects one row; nothing when out of range.
    void selectRow(int row, bool selected);
    bool isRowSelected(int row) const;
    // The selected rows in ascending order.
    QList<int> selectedRows() const;

    // The row's rectangle in the viewport (every column); empty when out of range.
    QRect rowRect(int row) const;
    // Scrolls so that the row is in view; nothing when out of range.
    void scrollToRow(int row);

    // Handlers the owner sets. A click (left or right) on a row, or beside the rows (-1),
    // after the list has updated its selection.
    std::function<void(int row)> onClick;
    // A right click, after onClick: the row (-1 beside the rows) and the global cursor position.
    std::function<void(int row, QPoint globalPosition)> onContextMenu;
    // Up or Down: the row the key moves to (from the selection mark, kept inside the list),
    // after the list has moved its selection and its selection mark there.
    std::function<void(int row)> onArrowKey;
    // When set, a left drag starting on a row moves that row instead of selecting: called on
    // release with the row and the row it was dropped on (its new place), when they differ. A
    // line shows where it will go while dragging.
    std::function<void(int from, int to)> onRowDragged;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QModelIndex rowIndex(int row) const;
    // The row a drag would drop on at a viewport point: the row there, the last below the rows.
    int dropRowAt(QPoint at) const;
    int dragRow_ = -1;  // the row a left press landed on while onRowDragged is set
    QPoint dragFrom_;
    int dropRow_ = -1;  // while dragging: where the row would go

    RowModel* rows_ = nullptr;  // a child of the list
    QList<int> typedWidths_;    // as setColumns gave them
};

}  // namespace vantor::ui
