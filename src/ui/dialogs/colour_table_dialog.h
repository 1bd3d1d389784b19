#pragma once
// ColourTableDialog ("颜色编辑"): the colour table of the current palette. A 16 × 16
// grid where colours are selected, appended (the add-colour cell) and replaced (double click),
// and three sliders that shift the selected colours in hue, saturation and value, in red, green
// and blue, or in alpha, always computed from a snapshot of the palette. A slider release, an
// added or replaced colour and an import are one undoable step each; while a slider is dragged
// the grid shows the result without touching the document. Created hidden with the window,
// shown modeless by the colour list's command.

#include <array>
#include <cstddef>
#include <functional>

#include <QDialog>
#include <QImage>

#include "editing/palette_editing_files.h"
#include "editing/palette_editing_table.h"

#include "ui/dialogs/img_step.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace vantor::ui {

class EditorContext;
class ColorTableGrid;

class ColourTableDialog : public QDialog {
    Q_OBJECT

  public:
    // `runStep` makes the edits the dialog asks for.
    ColourTableDialog(EditorContext& context, RunImgStep runStep);

    // "颜色表...": shown on the current palette with a new snapshot and no selection; the
    // colour list is disabled and the index display marks the table's selection meanwhile.
    // Nothing for an IMG without palettes to show (versions 2 and 5).
    void present();
    // "隐藏" (also closing the window): the colour list enabled and refilled again.
    void hideTable();
    // Points the table at palette `row` (the palette-scheme box's choice): a new snapshot, no
    // selection, sliders at 0.
    void pointAt(int row);

    // "全选", "全不选", "反选" of the right-click menu.
    void selectAll();
    void selectNone();
    void invertSelection();
    // The palette the table shows (its row in the IMG); showsPalette is false when that row
    // holds none.
    int paletteRow() const { return table_.row(); }
    bool showsPalette() const { return currentPalette() != nullptr; }
    // After a .act or .cid file was read into the shown palette: a new snapshot (for .cid the
    // palette afresh), sliders at 0.
    void showImportedPalette(vantor::PaletteFileKind kind);
    // A new choice in the mode list: a new snapshot, sliders and fields at 0, titles of the mode.
    void chooseMode(int mode);
    // Left button down and double click at a point of the grid.
    void onGridPress(QPoint at);
    void onGridDoubleClick(QPoint at);

    const vantor::ColorTable& table() const { return table_; }
    // The picture the grid shows now (what a screenshot of it holds).
    QImage gridPicture() const;

    QComboBox& modeList() const { return *modeList_; }
    QWidget& grid() const;

  protected:
    // Escape and the window's close box hide the table as "隐藏" does.
    void reject() override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void onSliderMoved(std::size_t slider);
    void onSliderReleased();
    // The document changed: follow it unless the change was this dialog's own step.
    void onDocumentChanged(bool newDocument);
    // A new snapshot of the palette as it is now; the selection is kept only when the palette
    // kept its size.
    void resnapshot();
    void resetSliders();
    void showMode();
    void redraw();
    // Runs `edit` as one step on the document; true when it changed the IMG.
    bool step(const QString& caption, const std::function<bool(vantor::ImgFile&)>& edit);
    // The palette the table edits, as it is in the document; nullptr when there is none.
    const vantor::Palette* currentPalette() const;
    void publishMarks();

    EditorContext& context_;
    RunImgStep runStep_;
    vantor::ColorTable table_;
    int shownImg_ = -1;            // the archive entry whose palette the table shows
    bool ownStep_ = false;         // a step of this dialog is being applied
    bool settingSliders_ = false;  // the sliders are being set, not moved by a person
    bool previewing_ = false;      // a slider is being dragged: the grid shows the preview
    ColorTableGrid* grid_ = nullptr;
    QComboBox* modeList_ = nullptr;
    std::array<QLabel*, 3> titles_{};
    std::array<QSlider*, 3> sliders_{};
    std::array<QLineEdit*, 3> fields_{};
};

}  // namespace vantor::ui
