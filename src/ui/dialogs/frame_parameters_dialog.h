#pragma once
// FrameParametersDialog ("修改图片帧参数"): sets the base point (as typed, or as an
// offset to each frame's own) and the frame domain of the marked frame, of every selected frame
// or of every frame of the current IMG, as one undoable step. Created hidden with the window,
// shown modeless by the frame-parameter command.

#include <map>

#include <QDialog>

namespace vantor::ui {
class EditorContext;
}

class QCheckBox;
class QLineEdit;
class QPushButton;

// Control ids of the dialog.
enum DlgSetparaControlId : int {
    kIdcSetparaBaseX = 1014,
    kIdcSetparaBaseY = 1015,
    kIdcSetparaFrameWidth = 1016,
    kIdcSetparaCurrent = 1017,
    kIdcSetparaSelected = 1018,
    kIdcSetparaRelative = 1019,
    kIdcSetparaAll = 1020,
    kIdcSetparaFrameHeight = 1021,
};

class FrameParametersDialog : public QDialog {
    Q_OBJECT

  public:
    explicit FrameParametersDialog(vantor::ui::EditorContext& context);

    // "修改当前帧" checked and the other three boxes cleared, the fields filled with the marked
    // frame's base point and frame domain (0 without a marked frame); placed and shown.
    void Open();
    // "确定": checks the values, changes the frames of the chosen scope as one step, reports
    // "修改完毕！" and hides. False, with a message, nothing changed and the dialog left open,
    // when a value does not fit its field.
    bool Perform();
    // A click on one of the three scope boxes: it is checked, the other two are cleared.
    void ChooseScope(int id);

    // The control with a resource id; nullptr for an unknown id.
    QWidget* Control(int id) const;
    QLineEdit& Edit(int id) const;
    QCheckBox& Box(int id) const;
    QPushButton& OkButton() const { return *ok_; }
    QPushButton& CancelButton() const { return *cancel_; }

  private:
    vantor::ui::EditorContext& context_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::map<int, QWidget*> controls_;
};
