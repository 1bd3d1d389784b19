#pragma once
// HsvDialog ("HSV调色"): shifts the hue, saturation and value, or the red,
// green and blue, of chosen colours of the current palette by slider amounts, shows initial,
// base and result colours in a preview strip, and writes the result into the palette with
// "应用" as one undoable step. Until then only copies change. Created hidden with the window,
// shown modeless by the colour list's command. Controls by object name: "back", "forward",
// "hsvMode", "rgbMode", "colours", "slider1"…"slider3", "field1"…"field3", "apply", "cancel".

#include <array>
#include <functional>

#include <QDialog>
#include <QImage>

#include "editing/colour_adjust_session.h"

#include "ui/dialogs/img_step.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;

namespace vantor::ui {

class EditorContext;

class HsvDialog : public QDialog {
    Q_OBJECT

  public:
    // `runStep` makes the edits the dialog asks for.
    HsvDialog(EditorContext& context, RunImgStep runStep);

    // "颜色调整(旧)...": copies of the current palette, one list line per colour, mode HSV,
    // sliders at 0, the strip at colour 0; shown. Nothing for an IMG without that palette.
    void present();
    // "HSV" or "RGB" chosen: the adjustments so far are kept, sliders, ranges and fields of
    // the mode at 0.
    void chooseMode(vantor::AdjustMode mode);
    // "应用": the result written into the palette (one step when it changes a colour); the
    // sliders back at 0. True when the IMG changed.
    bool apply();

    const vantor::ColourAdjustSession& session() const { return session_; }
    // The preview strip as shown.
    QImage previewPicture() const;

  private:
    // Copies of the palette chosen in the palette-scheme box; false when the IMG lacks it.
    bool start();
    void reset(const vantor::Palette& palette);
    void onSliderMoved(int slider);
    void onSelectionChanged();
    // The document changed: a palette changed by anything but "应用" starts the dialog afresh.
    void onDocumentChanged(bool newDocument);
    // Sliders at 0 with the ranges and field texts of the session's mode.
    void resetSliders();
    void showPreview();

    EditorContext& context_;
    RunImgStep runStep_;
    vantor::ColourAdjustSession session_;
    std::int32_t row_ = 0;
    int shownImg_ = -1;         // the archive entry whose palette the dialog shows
    vantor::Palette expected_;  // the palette as this dialog last saw or wrote it
    bool ownStep_ = false;
    bool settingSliders_ = false;
    QLabel* preview_ = nullptr;
    QListWidget* list_ = nullptr;
    QRadioButton* hsvMode_ = nullptr;
    QRadioButton* rgbMode_ = nullptr;
    std::array<QSlider*, 3> sliders_{};
    std::array<QLineEdit*, 3> fields_{};
};

}  // namespace vantor::ui
