#include "ui/widgets/row_list.h"

#include <algorithm>
#include <numeric>

#include <QAbstractTableModel>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/widgets/text_helpers.h"

namespace vantor::ui {

// The rows of a RowList: the cells row after row, `stride` to a row, and one key per row.
class RowModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(keys_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(titles_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        return text(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= titles_.size()) return {};
        if (role == Qt::DisplayRole) return titles_[section];
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }

    QString title(int column) const {
        return column >= 0 && column < titles_.size() ? titles_[column] : QString();
    }
    // New columns; each row keeps the cells of the columns that remain.
    void setTitles(const QStringList& titles) {
        beginResetModel();
        const std::size_t stride = strideOf(titles);
        std::vector<QString> cells(keys_.size() * stride);
        for (std::size_t r = 0; r < keys_.size(); ++r) {
            for (std::size_t c = 0; c < std::min(stride, stride_); ++c)
                cells[r * stride + c] = std::move(cells_[r * stride_ + c]);
        }
        cells_ = std::move(cells);
        stride_ = stride;
        titles_ = titles;
        endResetModel();
    }

    // Appends `count` rows, row i with the key firstKey + i; fill(i, cells) writes its
    // stride() cells.
    template <typename Fill>
    void append(std::size_t count, std::uint64_t firstKey, const Fill& fill) {
        if (count == 0) return;
        const int first = rowCount();
        beginInsertRows({}, first, first + static_cast<int>(count) - 1);
        const std::size_t start = cells_.size();
        cells_.resize(start + count * stride_);
        keys_.reserve(keys_.size() + count);
        for (std::size_t i = 0; i < count; ++i) {
            fill(i, &cells_[start + i * stride_]);
            keys_.push_back(firstKey + i);
        }
        endInsertRows();
    }
    std::size_t stride() const { return stride_; }

    QString text(int row, int column) const {
        if (!inRange(row) || column < 0 || static_cast<std::size_t>(column) >= stride_) return {};
        return cells_[static_cast<std::size_t>(row) * stride_ + static_cast<std::size_t>(column)];
    }
    void setText(int row, int column, const QString& text) {
        if (!inRange(row) || column < 0 || static_cast<std::size_t>(column) >= stride_) return;
        cells_[static_cast<std::size_t>(row) * stride_ + static_cast<std::size_t>(column)] = text;
        emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
    }
    std::uint64_t key(int row) const {
        return inRange(row) ? keys_[static_cast<std::size_t>(row)] : 0;
    }

    bool remove(int row) {
        if (!inRange(row)) return false;
        beginRemoveRows({}, row, row);
        const auto at = cells_.begin() +
                        static_cast<std::ptrdiff_t>(row) * static_cast<std::ptrdiff_t>(stride_);
        cells_.erase(at, at + static_cast<std::ptrdiff_t>(stride_));
        keys_.erase(keys_.begin() + row);
        endRemoveRows();
        return true;
    }
    void clear() {
        beginResetModel();
        cells_.clear();
        keys_.clear();
        endResetModel();
    }
    void sortRows(const std::function<bool(int, int)>& less) {
        std::vector<int> order(keys_.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), less);
        beginResetModel();
        std::vector<QString> cells;
        std::vector<std::uint64_t> keys;
        cells.reserve(cells_.size());
        keys.reserve(keys_.size());
        for (const int row : order) {
            const auto r = static_cast<std::size_t>(row);
            for (std::size_t c = 0; c < stride_; ++c)
                cells.push_back(std::move(cells_[r * stride_ + c]));
            keys.push_back(keys_[r]);
        }
        cells_ = std::move(cells);
        keys_ = std::move(keys);
        endResetModel();
    }

  private:
    // A list without columns still keeps a row's first field.
    static std::size_t strideOf(const QStringList& titles) {
        return std::max<std::size_t>(1, static_cast<std::size_t>(titles.size()));
    }
    bool inRange(int row) const { return row >= 0 && static_cast<std::size_t>(row) < keys_.size(); }

    QStringList titles_;
    std::size_t stride_ = 1;
    std::vector<QString> cells_;
    std::vector<std::uint64_t> keys_;
};

RowList::RowList(QWidget* parent) : QTreeView(parent), rows_(new RowModel(this)) {
    setModel(rows_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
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
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        titles += parts[i];
        widths += vantor::ui::readInt(parts[i + 1]);
    }
    rows_->setTitles(titles);
    for (int c = 0; c < titles.size(); ++c)
        setColumnWidth(c, widths[c]);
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
    const int row = itemCount();
    rows_->append(1, static_cast<std::uint64_t>(row),
                  [&](std::size_t, QString* cells) { splitInto(fields, cells, rows_->stride()); });
    return row;
}

void RowList::addRows(const QStringList& rows) {
    std::vector<const QString*> filled;
    filled.reserve(static_cast<std::size_t>(rows.size()));
    for (const QString& fields : rows) {
        if (!fields.isEmpty()) filled.push_back(&fields);
    }
    rows_->append(
        filled.size(), static_cast<std::uint64_t>(itemCount()),
        [&](std::size_t i, QString* cells) { splitInto(*filled[i], cells, rows_->stride()); });
}

void RowList::addRows(std::size_t count, const std::function<QString(std::size_t)>& fieldsOf) {
    std::vector<QString> texts;
    texts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (QString fields = fieldsOf(i); !fields.isEmpty()) texts.push_back(std::move(fields));
    }
    rows_->append(texts.size(), static_cast<std::uint64_t>(itemCount()),
                  [&](std::size_t i, QString* cells) {
                      if (rows_->stride() == 1 && !texts[i].contains(u',')) {
                          cells[0] = std::move(texts[i]);
                      } else {
                          splitInto(texts[i], cells, rows_->stride());
                      }
                  });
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
    return row >= 0 && row < itemCount() ? rows_->index(row, 0) : QModelIndex();
}

int RowList::getSelectionMark() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void RowList::setSelectionMark(int row) {
    selectionModel()->setCurrentIndex(rowIndex(row), QItemSelectionModel::NoUpdate);
}

void RowList::selectOnly(int row) {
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
    QTreeView::mousePressEvent(event);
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
        QTreeView::keyPressEvent(event);
        return;
    }
    const int mark = getSelectionMark();
    const int last = itemCount() - 1;
    const int row = key == Qt::Key_Up ? std::max(mark - 1, 0) : std::min(mark + 1, last);
    QTreeView::keyPressEvent(event);
    if (onArrowKey && last >= 0) onArrowKey(row);
}

}  // namespace vantor::ui
