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
#include "ui/document/decoded_frame_cache.h"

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
    // The state a frame or texture draw would use now. An IMG unchanged since the last snapshot
    // is shared with it under the same ref; a changed one is copied under a new ref, and the
    // cache drops the pictures of its older content.
    vantor::CanvasSnapshot TakeSnapshot();
    // The decoded pictures of the draws; ids kCurrentImgId and kCompareImgId.
    DecodedFrameCache& FrameCache() { return cache_; }
    static constexpr std::uint64_t kCurrentImgId = 1;
    static constexpr std::uint64_t kCompareImgId = 2;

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
    // Paints a finished draw (when `painted`) and starts the waiting one; `picture` is the
    // draw's buffer (may be null), kept for the next draw.
    void FinishDraw(const std::shared_ptr<vantor::PixelMatrix>& picture, bool painted);
    void Place();

    // An IMG as the draws see it: shared while unchanged.
    struct SharedImg {
        std::shared_ptr<const vantor::ImgFile> img;
        ImgRef ref;
    };
    // `last` when `now` and the cache's ref of `id` are unchanged since, else a copy of `now`
    // under a new ref.
    SharedImg Share(SharedImg& last, const vantor::ImgFile& now, std::uint64_t id);

    CVantorDlg& dlg_;
    CanvasView* view_ = nullptr;
    ColorSwatch* swatch_ = nullptr;
    vantor::PixelMatrix picture_;
    // The buffer the next draw composes into: the picture painted before the last one, so a
    // redraw at the same size allocates no canvas.
    std::shared_ptr<vantor::PixelMatrix> spare_;
    bool drawWaiting_ = false;
    DecodedFrameCache cache_;
    SharedImg current_;
    SharedImg compare_;
};

}  // namespace vantor::ui
