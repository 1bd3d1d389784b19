#pragma once
// CanvasController: the window's canvas. It takes a snapshot of the window's state on the
// user-interface thread, composes it on a worker and paints the result back on the
// user-interface thread. A request that comes while a draw runs is not dropped but folded into
// one follow-up draw of the latest state, so the canvas always ends on what is selected.
// It also carries the canvas menu commands, frame playing and the mouse readout.

#include <memory>

#include <QObject>
#include <QPoint>

#include "pixels/pixel_matrix.h"
#include "ui/canvas/canvas_composer.h"

class CVantorDlg;

namespace vantor::ui {

class CanvasView;
class ColorSwatch;

class CanvasController : public QObject {
  public:
    explicit CanvasController(CVantorDlg& dlg);
    ~CanvasController() override;

    // Starts a draw of the window's canvasContent (the mix view when mixDisplay is set), or
    // marks one to follow the running draw. Call on the user-interface thread.
    void RequestDraw();
    // True when no draw runs and none is waiting.
    bool Idle() const;
    // The last picture painted; empty before the first.
    const vantor::PixelMatrix& Picture() const { return picture_; }
    // The state a frame or texture draw would use now.
    vantor::CanvasSnapshot TakeSnapshot() const;

    // The canvas commands.
    void AutoOrigin();
    void SetBlendMode(vantor::BlendMode mode);
    void LoadCompareImg();
    void PlayFrames();
    // The readout for a mouse move at a client point.
    void MouseMoved(QPoint client);
    ColorSwatch& Swatch() { return *swatch_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RegisterCommands();
    vantor::MixSnapshot TakeMixSnapshot() const;
    // Paints a finished draw (nothing when `picture` is null) and starts the waiting one.
    void FinishDraw(const std::shared_ptr<vantor::PixelMatrix>& picture);
    void Place();

    CVantorDlg& dlg_;
    CanvasView* view_ = nullptr;
    ColorSwatch* swatch_ = nullptr;
    vantor::PixelMatrix picture_;
    bool drawWaiting_ = false;
};

}  // namespace vantor::ui
