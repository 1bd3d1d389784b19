/*
 * Stores a table as one flat vector of cells, stride_ per row, beside a vector with one key per
 * row. The cell count must stay equal to the key count times stride_, so whatever adds, removes or
 * reorders rows changes both vectors together. These changes run between Qt's begin and end calls,
 * which keep attached views in step, while a new text or decoration only signals dataChanged.
 */
#include "ui/widgets/row_model.h"

#include <algorithm>
#include <numeric>

namespace vantor::ui {

namespace {

// A list without columns still keeps a row's first field.
std::size_t strideOf(const QStringList& titles) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(titles.size()));
}

}  // namespace

int RowModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell is asked for children; a flat table has none.
    return parent.isValid() ? 0 : static_cast<int>(keys_.size());
}

int RowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant RowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DecorationRole)
        return index.column() == 0 && decoration ? decoration(index.row()) : QVariant();
    if (role != Qt::DisplayRole) return {};
    return text(index.row(), index.column());
}

void RowModel::decorationChanged(int row) {
    if (row < 0 || row >= rowCount()) return;
    emit dataChanged(index(row, 0), index(row, 0), {Qt::DecorationRole});
}

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= titles_.size()) return {};
    if (role == Qt::DisplayRole) return titles_[section];
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QString RowModel::title(int column) const {
    return column >= 0 && column < titles_.size() ? titles_[column] : QString();
}

void RowModel::setTitles(const QStringList& titles) {
    beginResetModel();
    const std::size_t stride = strideOf(titles);
    std::vector<QString> cells(keys_.size() * stride);
    for (std::size_t r = 0; r < keys_.size(); ++r) {
        // Cells move because the row length changes: going from 2 columns to 3, the first cell of
        // row 1 goes from place 2 to place 3. The smaller stride bounds the copy, so added columns
        // start empty and dropped ones are left behind. stride_ itself must keep its old value
        // until this loop is done.
        for (std::size_t c = 0; c < std::min(stride, stride_); ++c)
            cells[r * stride + c] = std::move(cells_[r * stride_ + c]);
    }
    cells_ = std::move(cells);
    stride_ = stride;
    titles_ = titles;
    endResetModel();
}

bool RowModel::inRange(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < keys_.size();
}

std::size_t RowModel::at(int row, int column) const {
    return static_cast<std::size_t>(row) * stride_ + static_cast<std::size_t>(column);
}

QString RowModel::text(int row, int column) const {
    // The limit is stride_, not the number of titles, so the first field can be read even while
    // there are no columns.
    if (!inRange(row) || column < 0 || static_cast<std::size_t>(column) >= stride_) return {};
    return cells_[at(row, column)];
}

void RowModel::setText(int row, int column, const QString& text) {
    if (!inRange(row) || column < 0 || static_cast<std::size_t>(column) >= stride_) return;
    cells_[at(row, column)] = text;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

std::uint64_t RowModel::key(int row) const {
    // 0 can also be a real key, such as that of the first row added to an empty list, so it does
    // not prove the row is out of range.
    return inRange(row) ? keys_[static_cast<std::size_t>(row)] : 0;
}

bool RowModel::remove(int row) {
    if (!inRange(row)) return false;
    beginRemoveRows({}, row, row);
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(at(row, 0));
    cells_.erase(first, first + static_cast<std::ptrdiff_t>(stride_));
    keys_.erase(keys_.begin() + row);
    endRemoveRows();
    return true;
}

void RowModel::clear() {
    beginResetModel();
    cells_.clear();
    keys_.clear();
    endResetModel();
}

void RowModel::sortRows(const std::function<bool(int, int)>& less) {
    std::vector<int> order(keys_.size());
    std::iota(order.begin(), order.end(), 0);
    // The order is settled on row numbers while the cells are still in place, because `less` may
    // read them through text().
    std::stable_sort(order.begin(), order.end(), less);
    beginResetModel();
    std::vector<QString> cells;
    std::vector<std::uint64_t> keys;
    cells.reserve(cells_.size());
    keys.reserve(keys_.size());
    for (const int row : order) {
        // Moving the strings out is possible because `order` names each row exactly once.
        for (std::size_t c = 0; c < stride_; ++c)
            cells.push_back(std::move(cells_[at(row, 0) + c]));
        keys.push_back(keys_[static_cast<std::size_t>(row)]);
    }
    cells_ = std::move(cells);
    keys_ = std::move(keys);
    endResetModel();
}

}  // namespace vantor::ui
