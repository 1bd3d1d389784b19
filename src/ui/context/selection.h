#pragma once
// Selection: what the person has chosen in the editor's lists — for the IMG, frame, colour and
// texture lists the selected rows and the mark (the row a command acts on, which need not be
// selected) — and the palette scheme shown. The lists show it and write it; dialogs, tools,
// commands and the canvas read it here. Every change emits changed().

#include <QList>
#include <QObject>

namespace vantor::ui {

class Selection : public QObject {
    Q_OBJECT

  public:
    enum class List { kImg = 0, kFrame = 1, kColour = 2, kTexture = 3 };

    // The rows of one list: the mark (-1: none) and the selected rows in ascending order.
    struct Rows {
        int mark = -1;
        QList<int> selected;
        bool operator==(const Rows&) const = default;
    };

    const Rows& of(List list) const { return lists_[index(list)]; }
    // The mark of a list; -1 for none.
    int mark(List list) const { return of(list).mark; }
    int img() const { return mark(List::kImg); }
    int frame() const { return mark(List::kFrame); }
    int colour() const { return mark(List::kColour); }
    int texture() const { return mark(List::kTexture); }
    // The selected rows of a list, ascending.
    const QList<int>& selected(List list) const { return of(list).selected; }
    bool isSelected(List list, int row) const { return selected(list).contains(row); }
    // The selected rows, or the mark alone when no row is selected (none when neither).
    QList<int> selectedOrMark(List list) const;
    // The palette scheme chosen (0 for IMGs with one palette); -1 when none is offered.
    int paletteScheme() const { return paletteScheme_; }

    // Each setter emits changed() when something differs.
    void set(List list, Rows rows);
    // Selects `row` alone and marks it; -1 clears both.
    void selectOnly(List list, int row);
    // Moves the mark, the selected rows staying as they are.
    void setMark(List list, int row);
    // Adds `row` to or removes it from the selected rows.
    void setSelected(List list, int row, bool selected);
    void setPaletteScheme(int scheme);

  signals:
    void changed(vantor::ui::Selection::List list);
    void paletteSchemeChanged(int scheme);

  private:
    static int index(List list) { return static_cast<int>(list); }

    Rows lists_[4];
    int paletteScheme_ = -1;
};

}  // namespace vantor::ui
