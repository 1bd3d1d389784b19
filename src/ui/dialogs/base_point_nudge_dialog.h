#pragma once
// BasePointNudgeDialog ("快速调整基准点"): nudges the base point of the marked frame of
// the current IMG by ±1, ±10 or ±100 pixels per click, each click one undoable step, and shows
// the base point. Created hidden with the window, shown modeless by the quick base-point
// command; stays open until "隐藏".

#include <map>

#include <QDialog>

namespace vantor::ui {
class EditorContext;
}

class QLineEdit;
class QPushButton;

// Control ids of the dialog: the base-point field, then the twelve buttons, x from 1016 and y
// from 1022, each axis −100, −10, −1, +1, +10, +100 in id order.
enum DlgSetXYControlId : int {
    kIdcSetXYBasePoint = 1014,
    kIdcSetXYFirstX = 1016,
    kIdcSetXYFirstY = 1022,
};

class BasePointNudgeDialog : public QDialog {
    Q_OBJECT

  public:
    explicit BasePointNudgeDialog(vantor::ui::EditorContext& context);

    // The hint about relative display when it is off, then placed and shown.
    void Open();
    // Adds `amount` to the marked frame's base x (`vertical` false) or y as one step, shows the
    // new base point and redraws. False, nothing changed, without a marked frame, for a link
    // frame, or (with a message) when the result does not fit the field.
    bool Nudge(bool vertical, int amount);
    // The marked frame's base point as "x,y" in the field; left as it is without a marked frame.
    void ShowBasePoint();

    // The control with a resource id (2: "隐藏"); nullptr for an unknown id.
    QWidget* Control(int id) const;
    QLineEdit& BasePointField() const { return *field_; }
    // The button of an id from 1016 to 1027.
    QPushButton& Button(int id) const;
    // The axis and amount of a button id from 1016 to 1027.
    static bool IsVertical(int id) { return id >= kIdcSetXYFirstY; }
    static int AmountOf(int id);

  private:
    vantor::ui::EditorContext& context_;
    QLineEdit* field_ = nullptr;
    std::map<int, QWidget*> controls_;
};
