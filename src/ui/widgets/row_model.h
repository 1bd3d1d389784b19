#pragma once
// RowModel: the rows of a RowList, lean enough for an archive of 100,000 entries — the cells
// row after row (one string each, shared with the text it was made from) and one key per row.

#include <cstdint>
#include <functional>
#include <vector>

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

namespace vantor::ui {

class RowModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // What the first column shows before its text (a colour or a picture) for a row; empty for
    // none. Asked only for rows in view.
    std::function<QVariant(int row)> decoration;
    // Row `row`'s decoration changed.
    void decorationChanged(int row);

    // The column's title; empty when out of range.
    QString title(int column) const;
    // New columns; each row keeps the cells of the columns that remain.
    void setTitles(const QStringList& titles);
    // Cells to a row: the columns, and at least one.
    std::size_t stride() const { return stride_; }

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

    // A cell's text; empty when out of range.
    QString text(int row, int column) const;
    // Sets a cell's text; nothing when out of range.
    void setText(int row, int column, const QString& text);
    // The row's key; 0 when out of range.
    std::uint64_t key(int row) const;
    // Removes a row; false when out of range.
    bool remove(int row);
    void clear();
    // Puts the rows in the order `less` gives over the current row numbers, ties as they were.
    void sortRows(const std::function<bool(int, int)>& less);

  private:
    bool inRange(int row) const;
    std::size_t at(int row, int column) const;

    QStringList titles_;
    std::size_t stride_ = 1;
    std::vector<QString> cells_;
    std::vector<std::uint64_t> keys_;
};

}  // namespace vantor::ui
