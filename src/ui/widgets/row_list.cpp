#include "ui/widgets/row_list.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/widgets/text_helpers.h"

namespace vantor::ui {

RowList::RowList(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    setColumnCount(0);
}

void RowList::setColumns(const QString& columns) {
    const QStringList parts = columns.split(u',');
    QStringList titles;
    QList<int> widths;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        titles += parts[i];
        widths += vantor::ui::readInt(parts[i + 1]);
    }
    setColumnCount(0);
    setColumnCount(static_cast<int>(titles.size()));
    setHeaderLabels(titles);
    for (int c = 0; c < titles.size(); ++c) {
        headerItem()->setTextAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        setColumnWidth(c, widths[c]);
    }
}

QTreeWidgetItem* RowList::rowItem(const QString& fields) const {
    const QStringList parts = fields.split(u',');
    auto* item = new QTreeWidgetItem;
    const int columns = std::max(1, columnCount());
    for (int c = 0; c < columns && c < parts.size(); ++c)
        item->setText(c, parts[c]);
    return item;
}

int RowList::addRow(const QString& fields) {
    if (fields.isEmpty()) return -1;
    addTopLevelItem(rowItem(fields));
    return topLevelItemCount() - 1;
}

void RowList::addRows(const QStringList& rows) {
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const QString& fields : rows) {
        if (!fields.isEmpty()) items += rowItem(fields);
    }
    addTopLevelItems(items);
}

QString RowList::itemText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item != nullptr ? item->text(column) : QString();
}

void RowList::setItemText(int row, int column, const QString& text) {
    if (QTreeWidgetItem* item = topLevelItem(row);
        item != nullptr && column >= 0 && column < std::max(1, columnCount()))
        item->setText(column, text);
}

bool RowList::deleteItem(int row) {
    if (row < 0 || row >= topLevelItemCount()) return false;
    delete takeTopLevelItem(row);
    return true;
}

int RowList::getSelectionMark() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void RowList::setSelectionMark(int row) {
    const QModelIndex index =
        row >= 0 && row < topLevelItemCount() ? model()->index(row, 0) : QModelIndex();
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void RowList::selectOnly(int row) {
    clearSelection();
    setSelectionMark(row);
    selectRow(row, true);
}

void RowList::selectRow(int row, bool selected) {
    if (row < 0 || row >= topLevelItemCount()) return;
    selectionModel()->select(model()->index(row, 0), (selected ? QItemSelectionModel::Select
                                                               : QItemSelectionModel::Deselect) |
                                                         QItemSelectionModel::Rows);
}

bool RowList::isRowSelected(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item != nullptr && item->isSelected();
}

QList<int> RowList::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows += index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString RowList::columnTitle(int column) const {
    return headerItem()->text(column);
}

void RowList::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (onClick) onClick(index.isValid() ? index.row() : -1);
}

void RowList::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    if (onContextMenu) onContextMenu(index.isValid() ? index.row() : -1, event->globalPos());
    event->accept();
}

void RowList::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    const int mark = getSelectionMark();
    const int last = topLevelItemCount() - 1;
    const int row = key == Qt::Key_Up ? std::max(mark - 1, 0) : std::min(mark + 1, last);
    QTreeWidget::keyPressEvent(event);
    if (onArrowKey && last >= 0) onArrowKey(row);
}

}  // namespace vantor::ui
