/*
 * Shows the rows of a RowModel and adds selection, row dragging and key handling. Calls about
 * texts and keys go straight to the model; calls about selection and position first turn the row
 * number into an index through rowIndex, which makes a bad number an invalid index. The selection
 * mark is the view's current index, so Qt moves it too. A row drag lives in dragRow_, dragFrom_
 * and dropRow_ from press to release, and paintEvent reads them to draw the drop line.
 */
#include "ui/widgets/row_list.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/widgets/row_model.h"
#include "ui/widgets/text_helpers.h"

namespace vantor::ui {

RowList::RowList(QWidget* parent) : QTreeView(parent), rows_(new RowModel(this)) {
    setModel(rows_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets the view work out positions from one row height instead of measuring every row, which
    // long lists depend on.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
}

void RowList::setColumns(const QString& columns) {
    const QStringList parts = columns.split(u',');
    QStringList titles;
    QList<int> widths;
    // Takes whole pairs only: "Name,120,Size" gives one column, and the title without a width is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        titles += parts[i];
        widths += vantor::ui::readInt(parts[i + 1]);
    }
    // The titles go in before the widths, because the header has no sections to size until the
    // model reports the columns.
    rows_->setTitles(titles);
    for (int c = 0; c < titles.size(); ++c)
        setColumnWidth(c, widths[c]);
    typedWidths_ = widths;
}

void RowList::setDecoration(std::function<QVariant(int row)> decoration, QSize size) {
    rows_->decoration = std::move(decoration);
    setIconSize(size);
    // The model sends no signal when its decoration function is replaced, so the repaint is asked
    // for here.
    viewport()->update();
}

void RowList::refreshDecoration(int row) {
    rows_->decorationChanged(row);
}

void RowList::fitColumns() {
    for (int c = 0; c < typedWidths_.size(); ++c) {
        // A typed width of 80 with a title needing 60 and a cell needing 95 gives 95. Starting
        // from the typed widths lets a column shrink again once its long texts are gone.
        setColumnWidth(
            c, std::max({typedWidths_[c], sizeHintForColumn(c), header()->sectionSizeHint(c)}));
    }
}

int RowList::columnCount() const {
    return rows_->columnCount();
}

QString RowList::columnTitle(int column) const {
    return rows_->title(column);
}

namespace {

// Writes the comma-separated fields into the `stride` cells; a single cell shares the text
// when it holds no comma.
void splitInto(const QString& fields, QString* cells, std::size_t stride) {
    if (stride == 1) {
        // Without a comma indexOf gives -1, and left(-1) returns the whole string, which shares
        // its data instead of copying it.
        cells[0] = fields.left(fields.indexOf(u','));
        return;
    }
    const QStringList parts = fields.split(u',');
    for (std::size_t c = 0; c < stride && c < static_cast<std::size_t>(parts.size()); ++c)
        cells[c] = parts[static_cast<qsizetype>(c)];
}

}  // namespace

int RowList::addRow(const QString& fields) {
    if (fields.isEmpty()) return -1;
    addRows(QStringList{fields});
    return itemCount() - 1;
}

void RowList::addRows(const QStringList& rows) {
    addRows(static_cast<std::size_t>(rows.size()),
            [&rows](std::size_t i) { return rows[static_cast<qsizetype>(i)]; });
}

void RowList::addRows(std::size_t count, const std::function<QString(std::size_t)>& fieldsOf) {
    // The texts are gathered first because empty ones are dropped and the model must know the
    // final count before it inserts. Keys follow the rows kept: three texts with an empty second
    // one, added to a list of 10 rows, get keys 10 and 11.
    std::vector<QString> texts;
    texts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (QString fields = fieldsOf(i); !fields.isEmpty()) texts.push_back(std::move(fields));
    }
    rows_->append(
        texts.size(), static_cast<std::uint64_t>(itemCount()),
        [&](std::size_t i, QString* cells) { splitInto(texts[i], cells, rows_->stride()); });
}

void RowList::addRows(const std::vector<QStringList>& rows, std::uint64_t firstKey) {
    rows_->append(rows.size(), firstKey, [&](std::size_t i, QString* cells) {
        for (std::size_t c = 0; c < rows_->stride() && c < static_cast<std::size_t>(rows[i].size());
             ++c)
            cells[c] = rows[i][static_cast<qsizetype>(c)];
    });
}

int RowList::itemCount() const {
    return rows_->rowCount();
}

QString RowList::itemText(int row, int column) const {
    return rows_->text(row, column);
}

void RowList::setItemText(int row, int column, const QString& text) {
    rows_->setText(row, column, text);
}

std::uint64_t RowList::rowKey(int row) const {
    return rows_->key(row);
}

bool RowList::deleteItem(int row) {
    return rows_->remove(row);
}

void RowList::deleteAllItems() {
    rows_->clear();
}

void RowList::sortRows(const std::function<bool(int, int)>& less) {
    rows_->sortRows(less);
}

QModelIndex RowList::rowIndex(int row) const {
    // With no columns set the model has no cell to point to, so even an existing row gets an
    // invalid index here.
    return row >= 0 && row < itemCount() ? rows_->index(row, 0) : QModelIndex();
}

int RowList::getSelectionMark() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void RowList::setSelectionMark(int row) {
    // NoUpdate moves the current index alone; other flags could change the selected rows along
    // with it.
    selectionModel()->setCurrentIndex(rowIndex(row), QItemSelectionModel::NoUpdate);
}

void RowList::selectOnly(int row) {
    // Clearing comes first, so that a row out of range, which selectRow ignores, leaves nothing
    // selected.
    clearSelection();
    setSelectionMark(row);
    selectRow(row, true);
}

void RowList::selectRow(int row, bool selected) {
    const QModelIndex index = rowIndex(row);
    if (!index.isValid()) return;
    selectionModel()->select(
        index, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                   QItemSelectionModel::Rows);
}

bool RowList::isRowSelected(int row) const {
    const QModelIndex index = rowIndex(row);
    return index.isValid() && selectionModel()->isSelected(index);
}

QList<int> RowList::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows += index.row();
    // The selection model lists rows by selection range, not by position, so they are sorted here.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QRect RowList::rowRect(int row) const {
    const QModelIndex first = rowIndex(row);
    if (!first.isValid()) return {};
    return visualRect(first).united(visualRect(rows_->index(row, std::max(0, columnCount() - 1))));
}

void RowList::scrollToRow(int row) {
    if (const QModelIndex index = rowIndex(row); index.isValid()) scrollTo(index);
}

void RowList::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, so onClick finds the selection already updated.
    QTreeView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    dragRow_ = -1;
    // A press with Ctrl, Shift or another modifier starts no row drag and stays a selection
    // gesture.
    if (event->button() == Qt::LeftButton && onRowDragged && index.isValid() &&
        event->modifiers() == Qt::NoModifier) {
        dragRow_ = index.row();
        dragFrom_ = event->position().toPoint();
    }
    if (onClick) onClick(index.isValid() ? index.row() : -1);
}

int RowList::dropRowAt(QPoint at) const {
    // Only the height counts: x is fixed at 1, so a pointer left or right of the list still finds
    // its row. Above the viewport the target is row 0, below the rows the last one.
    const QModelIndex index = indexAt(QPoint(1, at.y()));
    if (index.isValid()) return index.row();
    return at.y() < 0 ? 0 : itemCount() - 1;
}

void RowList::mouseMoveEvent(QMouseEvent* event) {
    if (dragRow_ < 0 || !(event->buttons() & Qt::LeftButton))
        return QTreeView::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    // The threshold holds only until the drag has begun. With a start distance of 10, a move by
    // (3, 4) counts 7 and does nothing; once dropRow_ is set, even a return to the starting point
    // is followed.
    if (dropRow_ < 0 && (at - dragFrom_).manhattanLength() < QApplication::startDragDistance())
        return;
    // The row moves; the selection stays as the press left it.
    dropRow_ = dropRowAt(at);
    scrollTo(rowIndex(dropRow_));
    viewport()->update();
}

void RowList::mouseReleaseEvent(QMouseEvent* event) {
    // Both are reset before the handler runs, so a handler that rebuilds or repaints the list
    // finds no drag in progress. A press without a drag leaves `to` at -1 and ends as an ordinary
    // click.
    const int from = std::exchange(dragRow_, -1);
    const int to = std::exchange(dropRow_, -1);
    if (to < 0) return QTreeView::mouseReleaseEvent(event);
    viewport()->update();
    if (event->button() == Qt::LeftButton && to != from && onRowDragged) onRowDragged(from, to);
}

void RowList::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (dropRow_ < 0 || dragRow_ < 0) return;
    // A line where the row will go: above the row it lands on when moving up, below it when down.
    const QRect row = rowRect(dropRow_);
    // Row 2 dragged to 5 ends up after the present row 5, so the line is under it; row 5 dragged
    // to 2 gets the line above row 2.
    const int y = dropRow_ > dragRow_ ? row.bottom() : row.top();
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawLine(0, y, viewport()->width(), y);
}

void RowList::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    if (onContextMenu) onContextMenu(index.isValid() ? index.row() : -1, event->globalPos());
    // Accepting the event keeps it from going on to the parent widget.
    event->accept();
}

void RowList::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) {
        QTreeView::keyPressEvent(event);
        return;
    }
    const int mark = getSelectionMark();
    const int last = itemCount() - 1;
    // Worked out before the base class handles the key, since that moves the mark. In a list of 10
    // rows, Down from 9 stays at 9 and Up from 0 stays at 0; with no mark (-1), both give row 0.
    const int row = key == Qt::Key_Up ? std::max(mark - 1, 0) : std::min(mark + 1, last);
    QTreeView::keyPressEvent(event);
    if (onArrowKey && last >= 0) onArrowKey(row);
}

}  // namespace vantor::ui
