#pragma once
// SplitHandle: the strip between two panes of a window laid out by hand. Dragging it reports how
// far it moved; the window moves the panes (and the handle) and keeps the new size.

#include <functional>

#include <QWidget>

namespace vantor::ui {

class SplitHandle : public QWidget {
  public:
    // `orientation` Qt::Horizontal: the handle moves left and right (panes side by side).
    SplitHandle(Qt::Orientation orientation, QWidget* parent);

    // While dragging: the distance from where the drag started, along the orientation.
    std::function<void(int offset)> onDrag;
    // When the drag ends.
    std::function<void()> onDragEnd;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    int along(QPointF global) const;

    Qt::Orientation orientation_;
    bool dragging_ = false;
    int from_ = 0;
};

}  // namespace vantor::ui
