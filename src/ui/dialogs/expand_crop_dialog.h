#pragma once
// ExpandCropDialog ("扩充与裁切"): expands, crops, trims or re-frames the selected
// frame of the main window's current IMG, or re-frames or trims all its frames on a worker with
// the progress dialog. The pixel work is the core's; the dialog reads and checks the inputs,
// runs the edit as one undoable step, reports it and redraws the canvas. Created hidden with
// the window, shown modeless. Controls by object name: the read-only fields "baseX", "baseY",
// "cornerX", "cornerY", "width", "height", "allLeft", "allTop", "allRight", "allBottom",
// "spanWidth", "spanHeight"; "mode"; the inputs "left", "top", "right", "bottom" with their
// labels "leftLabel"…"bottomLabel"; "ok", "cancel".

#include <cstdint>
#include <functional>

#include <QDialog>
#include <QString>

#include "containers/img_file.h"
#include "editing/expand_crop.h"
#include "ui/workers/worker_kinds.h"

#include "ui/dialogs/img_step.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The entries of the mode list, in their order.
enum ExpandMode : int {
    kExpandFrame = 0,
    kCropFrame = 1,
    kTrimFrame = 2,
    kReframeFrame = 3,
    kReframeAllFrames = 4,
    kTrimAllFrames = 5,
};

namespace vantor::ui {

class EditorContext;

class ExpandCropDialog : public QDialog {
    Q_OBJECT

  public:
    // `runStep` makes the edits the dialog asks for.
    ExpandCropDialog(EditorContext& context, RunImgStep runStep);

    // The frame-list command: fills the information fields from the selected frame and the box
    // of all non-link frames, sets the inputs to 0, selects the first mode and shows the
    // dialog. Nothing without a selected frame.
    void present();
    // Selects mode `mode` as a click in the list does.
    void selectMode(int mode);
    // A new mode: enables the inputs, then sets their labels and values for the mode.
    void onModeChanged();
    // "确定": checks the inputs and runs the mode. True when a single-frame edit was done or an
    // all-frames worker was asked to start (the dialog then hides); false after a refusal's
    // message, with nothing changed and the dialog left open.
    bool perform();

    QComboBox& modeList() const { return *modeList_; }
    QPushButton& okButton() const { return *ok_; }

  private:
    // Reads L, T, R, B; false, after the message, when one does not fit a 32-bit field.
    bool readInputs(std::int32_t (&values)[4]);
    // Runs a single-frame edit on the selected frame as one step and reports it.
    bool editSelectedFrame(const QString& caption, const QString& doneText,
                           const std::function<vantor::ExpandResult(vantor::ImgFile&, int)>& edit);
    // Runs an all-frames edit on a worker over a copy of the current IMG; its result becomes
    // one step when it lands, unless the document or the current IMG changed meanwhile.
    void startAllFrames(
        WorkerKind kind, const QString& caption,
        std::function<vantor::ExpandReport(vantor::ImgFile&, const vantor::ExpandProgress&)> edit);
    // The worker's result made current as one step; row `row` marked and drawn.
    void applyAllFrames(const QString& caption, vantor::ImgFile& result, int row);
    void markFrame(int row);
    // After a mode has run: the canvas shows the selected frame anew, the dialog hides.
    void finish();
    void message(const QString& text);
    // The field or label of that object name.
    QLineEdit& edit(const char* name) const;
    QLabel& label(const char* name) const;
    void setNumber(const char* field, std::int64_t value);

    EditorContext& context_;
    RunImgStep runStep_;
    QComboBox* modeList_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    // Counts every change of the current IMG, loads of another entry included (the document's
    // revision does not move on those): a worker's result is for the IMG it started from.
    std::uint64_t currentImgChanges_ = 0;
};

}  // namespace vantor::ui
