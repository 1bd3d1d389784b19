#include "ui/main_window/selection_binding.h"

#include <QComboBox>
#include <QItemSelectionModel>

#include "ui/widgets/row_list.h"

namespace vantor::ui {
namespace {

Selection::Rows rowsOf(const RowList& list) {
    return Selection::Rows{list.getSelectionMark(), list.selectedRows()};
}

// The connections of one list. A child of the selection: it goes with it, before the list
// (whose teardown signals would otherwise reach a selection that is gone).
class RowListBinding : public QObject {
  public:
    RowListBinding(RowList& list, Selection& selection, Selection::List which)
        : QObject(&selection), list_(list), selection_(selection), which_(which) {
        // A refill or a row removed moves or clears the selection without a selection signal.
        QAbstractItemModel* model = list.model();
        QItemSelectionModel* rows = list.selectionModel();
        const auto pull = [this] { Pull(); };
        connect(rows, &QItemSelectionModel::selectionChanged, this, pull);
        connect(rows, &QItemSelectionModel::currentChanged, this, pull);
        connect(model, &QAbstractItemModel::rowsInserted, this, pull);
        connect(model, &QAbstractItemModel::rowsRemoved, this, pull);
        connect(model, &QAbstractItemModel::rowsMoved, this, pull);
        connect(model, &QAbstractItemModel::modelReset, this, pull);
        connect(model, &QAbstractItemModel::layoutChanged, this, pull);
        connect(&selection, &Selection::changed, this, [this](Selection::List changed) {
            if (changed == which_) push();
        });
        Pull();
    }

  private:
    void Pull() {
        if (!pushing_) selection_.set(which_, rowsOf(list_));
    }

    // Shows the selection in the list; its own signals meanwhile are the echo of that, not the
    // person's doing.
    void push() {
        if (pushing_) return;
        const Selection::Rows& wanted = selection_.of(which_);
        if (rowsOf(list_) == wanted) return;
        pushing_ = true;
        list_.clearSelection();
        list_.setSelectionMark(wanted.mark);
        for (const int row : wanted.selected)
            list_.selectRow(row, true);
        list_.scrollToRow(wanted.mark);
        pushing_ = false;
        // Rows the list does not have are no selection.
        Pull();
    }

    RowList& list_;
    Selection& selection_;
    const Selection::List which_;
    bool pushing_ = false;
};

}  // namespace

void bindRowList(RowList& list, Selection& selection, Selection::List which) {
    new RowListBinding(list, selection, which);
}

void bindPaletteBox(QComboBox& box, Selection& selection) {
    auto* binding = new QObject(&selection);
    QObject::connect(&box, &QComboBox::currentIndexChanged, binding,
                     [&selection](int index) { selection.setPaletteScheme(index); });
    QObject::connect(
        &selection, &Selection::paletteSchemeChanged, binding, [&box, &selection](int) {
            if (box.currentIndex() == selection.paletteScheme()) return;
            box.setCurrentIndex(selection.paletteScheme() < box.count() ? selection.paletteScheme()
                                                                        : -1);
            selection.setPaletteScheme(box.currentIndex());
        });
    selection.setPaletteScheme(box.currentIndex());
}

}  // namespace vantor::ui
