#pragma once
// RowList: the report-view list of the window and the tools — rows of text columns with
// multiple selection and a selection mark (the row the commands act on, independent of which
// rows are selected). It keeps no data of its own beyond the rows.

#include <functional>

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace vantor::ui {

class RowList : public QTreeWidget {
  public:
    explicit RowList(QWidget* parent = nullptr);

    // Removes every column, then adds one left-aligned column per pair of the comma-separated
    // text "title,width,title,width…" (widths in pixels, read as typed numbers).
    void setColumns(const QString& columns);
    // Appends a row from comma-separated fields, as far as the list has columns; nothing for
    // an empty text. The new row's index, or -1 when nothing was added.
    int addRow(const QString& fields);
    // addRow for many rows at once (one model update, for long archives).
    void addRows(const QStringList& rows);

    int itemCount() const { return topLevelItemCount(); }
    // The text of a cell; empty when out of range.
    QString itemText(int row, int column) const;
    // Sets a cell's text; nothing when out of range.
    void setItemText(int row, int column, const QString& text);
    // Removes one row; false when out of range.
    bool deleteItem(int row);
    void deleteAllItems() { clear(); }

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

    // Column titles and widths as setColumns made them.
    QString columnTitle(int column) const;

    // Handlers the owner sets. A click (left or right) on a row, or beside the rows (-1),
    // after the list has updated its selection.
    std::function<void(int row)> onClick;
    // A right click, after onClick: the row (-1 beside the rows) and the global cursor position.
    std::function<void(int row, QPoint globalPosition)> onContextMenu;
    // Up or Down: the row the key moves to (from the selection mark, kept inside the list),
    // after the list has moved its selection and its selection mark there.
    std::function<void(int row)> onArrowKey;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QTreeWidgetItem* rowItem(const QString& fields) const;
};

}  // namespace vantor::ui
