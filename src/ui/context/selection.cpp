/*
 * Keeps the marks, selected rows and palette scheme, and signals real changes only. The row
 * setters build a new Rows value and pass it to set(), which normalises it, compares it with the
 * stored one and emits at most once.
 */
#include "ui/context/selection.h"

#include <algorithm>
#include <utility>

namespace vantor::ui {

QList<int> Selection::selectedOrMark(List list) const {
    const Rows& rows = of(list);
    if (!rows.selected.isEmpty()) return rows.selected;
    if (rows.mark >= 0) return {rows.mark};
    return {};
}

void Selection::set(List list, Rows rows) {
    // Sorting must come first because unique drops only adjacent duplicates: {3, 1, 3} becomes {1,
    // 3, 3}, then {1, 3}.
    std::sort(rows.selected.begin(), rows.selected.end());
    rows.selected.erase(std::unique(rows.selected.begin(), rows.selected.end()),
                        rows.selected.end());
    // Every negative mark becomes -1, so that -5 after -1 does not count as a change.
    if (rows.mark < 0) rows.mark = -1;
    Rows& now = lists_[index(list)];
    if (now == rows) return;
    now = std::move(rows);
    emit changed(list);
}

void Selection::selectOnly(List list, int row) {
    set(list, row >= 0 ? Rows{row, {row}} : Rows{});
}

void Selection::setMark(List list, int row) {
    set(list, Rows{row, of(list).selected});
}

void Selection::setSelected(List list, int row, bool selected) {
    if (row < 0) return;
    Rows rows = of(list);
    // Removed even when adding, so the row cannot appear twice.
    rows.selected.removeAll(row);
    if (selected) rows.selected.append(row);
    set(list, std::move(rows));
}

void Selection::setPaletteScheme(int scheme) {
    if (scheme < 0) scheme = -1;
    if (scheme == paletteScheme_) return;
    paletteScheme_ = scheme;
    emit paletteSchemeChanged(scheme);
}

}  // namespace vantor::ui
