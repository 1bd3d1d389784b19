#pragma once
// FrameParametersDialog ("修改图片帧参数"): sets the base point (as typed, or as an
// offset to each frame's own) and the frame domain of the marked frame, of every selected frame
// or of every frame of the current IMG, as one undoable step. Created hidden with the window,
// shown modeless by the frame-parameter command. Controls by object name: the scope boxes
// "current", "selected", "all"; "baseX", "baseY", "relative", "frameWidth", "frameHeight";
// "ok", "cancel".

#include <array>

#include <QDialog>

#include "ui/dialogs/frame_parameter_edit.h"

namespace vantor::ui {
class EditorContext;
}

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vantor::ui {

class FrameParametersDialog : public QDialog {
    Q_OBJECT

  public:
    // The frames a change applies to.
    enum class Scope { kCurrent, kSelected, kAll };

    // `apply` makes the chosen change.
    FrameParametersDialog(EditorContext& context, ApplyFrameParameters apply);

    // "修改当前帧" checked and the other three boxes cleared, the fields filled with the marked
    // frame's base point and frame domain (0 without a marked frame); placed and shown.
    void present();
    // "确定": checks the values, changes the frames of the chosen scope as one step, reports
    // "修改完毕！" and hides. False, with a message, nothing changed and the dialog left open,
    // when a value does not fit its field.
    bool perform();
    // A click on one of the three scope boxes: it is checked, the other two are cleared.
    void chooseScope(Scope scope);

    QPushButton& okButton() const { return *ok_; }
    QPushButton& cancelButton() const { return *cancel_; }

  private:
    QCheckBox* scopeBox(Scope scope) const { return scopes_[static_cast<std::size_t>(scope)]; }

    EditorContext& context_;
    ApplyFrameParameters apply_;
    std::array<QCheckBox*, 3> scopes_{};
    QCheckBox* relative_ = nullptr;
    QLineEdit* baseX_ = nullptr;
    QLineEdit* baseY_ = nullptr;
    QLineEdit* frameWidth_ = nullptr;
    QLineEdit* frameHeight_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace vantor::ui
