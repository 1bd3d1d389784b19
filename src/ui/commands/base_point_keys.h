#pragma once
// BasePointKeys: Alt+arrow keys move the base points of the selected frames by 1 pixel
// (Shift+Alt+arrow by 10) while the canvas has the keyboard focus; a click on the canvas gives
// it the focus. A run of presses within a second of each other is one undoable step.

#include <functional>

#include <QObject>
#include <QPointer>

#include "ui/document/shift_base_points.h"

class QKeyEvent;
class QWidget;

namespace vantor::ui {

class EditorContext;

class BasePointKeys : public QObject {
    Q_OBJECT

  public:
    // Watches the window (a child of it): key presses the canvas does not take reach it.
    explicit BasePointKeys(EditorContext& context);

    // Moves the selected frames' base points (the marked frame without a selection) by
    // (dx, dy), pressed at `when`; merges with the step of the previous press when it moved
    // the same frames less than a second before. False when nothing changed (no frame, links
    // only, or — with a message — a base point that would leave its field's range).
    bool shift(int dx, int dy, ShiftBasePoints::Clock::time_point when);
    // The canvas widget of the window; nullptr before it exists.
    QWidget* canvas();

    // When a key is pressed (tests set a clock of their own).
    std::function<ShiftBasePoints::Clock::time_point()> clock = [] {
        return ShiftBasePoints::Clock::now();
    };
    // Called after every shift (the quick base-point dialog shows the new base point).
    std::function<void()> onShifted;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool onKey(const QKeyEvent& key);

    EditorContext& context_;
    QWidget& window_;
    QPointer<QWidget> canvas_;
};

}  // namespace vantor::ui
