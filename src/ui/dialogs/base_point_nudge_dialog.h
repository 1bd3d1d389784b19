#pragma once
// BasePointNudgeDialog ("快速调整基准点"): nudges the base point of the marked frame of
// the current IMG by ±1, ±10 or ±100 pixels per click, each click one undoable step, and shows
// the base point. Created hidden with the window, shown modeless by the quick base-point
// command; stays open until "隐藏". Controls by object name: "basePoint", the buttons "x-100",
// "x-10", "x-1", "x+1", "x+10", "x+100" and the same with "y", and "hide".

#include <QDialog>

#include "ui/dialogs/frame_parameter_edit.h"

namespace vantor::ui {
class EditorContext;
}

class QLineEdit;

namespace vantor::ui {

class BasePointNudgeDialog : public QDialog {
    Q_OBJECT

  public:
    // `apply` makes each nudge.
    BasePointNudgeDialog(EditorContext& context, ApplyFrameParameters apply);

    // The hint about relative display when it is off, then placed and shown.
    void present();
    // Adds `amount` to the marked frame's base x (`vertical` false) or y as one step, shows the
    // new base point and redraws. False, nothing changed, without a marked frame, for a link
    // frame, or (with a message) when the result does not fit the field.
    bool nudge(bool vertical, int amount);
    // The marked frame's base point as "x,y" in the field; left as it is without a marked frame.
    void showBasePoint();

    QLineEdit& basePointField() const { return *field_; }

  private:
    EditorContext& context_;
    ApplyFrameParameters apply_;
    QLineEdit* field_ = nullptr;
};

}  // namespace vantor::ui
