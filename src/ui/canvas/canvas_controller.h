#pragma once
// CanvasController: the editor's canvas. It takes a snapshot of the document, selection and view
// options on the user-interface thread, composes it on a worker and paints the result back on the
// user-interface thread. A request that comes while a draw runs is not dropped but folded into
// one follow-up draw of the latest state, so the canvas always ends on what is selected. It
// redraws by itself when the view options, the selection or the current IMG change.
// It also carries the canvas menu commands, frame playing, the mouse readout, and the view's zoom
// (25 % to 1600 % of the composed picture, never a new decode) and scrolling.

#include <functional>
#include <memory>

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "pixels/pixel_matrix.h"
#include "render/canvas_composer.h"
#include "render/decoded_frame_cache.h"

class QMenu;
class QScrollBar;
class QTimer;

namespace vantor::ui {

class CanvasView;
class ColorSwatch;
class EditorContext;

// Where the canvas lives: the window it is drawn in (whose mouse events over the canvas area
// are the canvas's), the canvas area the window's layout leaves it (in the window's
// coordinates), where the mouse readout ("x:… y:…" and the colour under the cursor) goes, and
// where the zoom and the frame being played are shown.
struct CanvasSurface {
    QWidget& widget;
    std::function<QRect()> area;
    std::function<void(const QString& position, const QString& colour)> showReadout;
    std::function<void(double zoom)> showZoom;
    // The frame shown while playing, of `count`; frame -1 when playing stopped.
    std::function<void(int frame, int count)> showPlaying;
};

// The speeds frames play at, in frames a second; command kCmdPlaySpeed0 + i picks speed i.
inline constexpr int kPlaySpeeds[] = {5, 10, 15, 24, 30};

class CanvasController : public QObject {
  public:
    CanvasController(EditorContext& context, CanvasSurface surface);
    ~CanvasController() override;

    // Starts a draw of what the view options show (the mix view when mixDisplay is on), or
    // marks one to follow the running draw. Call on the user-interface thread.
    void requestDraw();
    // Requests a draw once the caller is done; several in a row are one draw.
    void scheduleDraw();
    // True when no draw runs and none is waiting (a scheduled one included).
    bool idle() const;
    // The last picture painted; empty before the first.
    const vantor::PixelMatrix& picture() const { return picture_; }
    // The state a frame or texture draw would use now. An IMG unchanged since the last snapshot
    // is shared with it under the same ref; a changed one is copied under a new ref, and the
    // cache drops the pictures of its older content.
    vantor::CanvasSnapshot takeSnapshot();
    // The decoded pictures of the draws; ids kCurrentImgId and kCompareImgId.
    DecodedFrameCache& frameCache() { return cache_; }
    static constexpr std::uint64_t kCurrentImgId = 1;
    static constexpr std::uint64_t kCompareImgId = 2;

    // The canvas commands.
    void autoOrigin();
    void setBlendMode(vantor::BlendMode mode);
    void loadCompareImg();
    // Plays the frames from the selected one, looping until stopped; stops when playing.
    void playFrames();
    void stopPlaying();
    bool playing() const;
    // Frames a second while playing (kMinPlayFps..kMaxPlayFps of the workspace settings).
    int playFps() const { return playFps_; }
    void setPlayFps(int fps);
    // The readout for a mouse move at a client point.
    void mouseMoved(QPoint client);
    ColorSwatch& swatch() { return *swatch_; }

    // ---- Zoom and scrolling ----
    static constexpr double kMinZoom = 0.25;
    static constexpr double kMaxZoom = 16.0;
    double zoom() const { return zoom_; }
    // Sets the zoom (clamped to kMinZoom..kMaxZoom) keeping the picture point under the client
    // point `anchor` where it is.
    void setZoom(double zoom, QPoint anchor);
    // One step up or down the ladder 25 %, 33 %, 50 %, 67 %, 75 %, 100 %, 150 %, 200 %, 300 %,
    // 400 %, 600 %, 800 %, 1200 %, 1600 %, around `anchor`.
    void zoomIn(QPoint anchor);
    void zoomOut(QPoint anchor);
    // The largest zoom (within the limits, at most `largest`) that shows what the last draw placed
    // whole, scrolled to it; nothing before the first picture.
    void fitToWindow(double largest = kMaxZoom);
    // 100 %, around the centre of the view.
    void zoomActual();
    // The zoomed picture's pixel at the view's top-left corner.
    QPoint scroll() const { return scroll_; }
    // Scrolls as far towards `scroll` as the zoomed picture reaches.
    void scrollTo(QPoint scroll);
    // Where the picture is shown, in client coordinates (the canvas area less its scroll bars).
    QRect viewRect() const;
    // The canvas picture's pixel under a client point, at the present zoom and scroll.
    QPoint picturePoint(QPoint client) const;
    // What the last painted draw placed on its picture; empty when nothing.
    const vantor::CanvasBounds& contentBounds() const { return content_; }
    // Forgets the picture (the canvas shows nothing) and drops draws already under way: the
    // document it showed is gone.
    void clearPicture();
    // Places the view and its scroll bars in the canvas area the window's layout leaves now, and
    // composes the picture anew when the area's size changed (a splitter dragged).
    void areaChanged();
    // Greys the zoom items of a canvas menu that would change nothing now, and checks (and greys)
    // the blend mode in use, the playing speed, and playing and the checkerboard when on.
    void markCanvasItems(QMenu& menu) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void registerCommands();
    // Shows the selected frame (not the texture) and draws at once.
    void drawFrame();
    vantor::MixSnapshot takeMixSnapshot() const;
    // Paints a finished draw (when `painted`) and starts the waiting one; `picture` is the
    // draw's buffer (may be null), kept for the next draw.
    void finishDraw(const std::shared_ptr<vantor::PixelMatrix>& picture, bool painted,
                    vantor::CanvasBounds content, std::uint64_t generation);
    // Places the view, its scroll bars and the swatch for the window's size, the picture's size
    // and the zoom.
    void place();
    // The canvas area of the window in client coordinates.
    QRect canvasArea() const;
    // The client point zooming keys use: the cursor when it is over the canvas, else the centre.
    QPoint keyAnchor() const;
    // The zoom and scroll of fitToWindow; false before the first picture.
    bool fitTarget(double& zoom, QPoint& topLeft, double largest = kMaxZoom) const;
    void startPan(QPoint client);
    bool handleWheel(QEvent* event);
    bool handleSpace(QObject* watched, QEvent* event);

    // An IMG as the draws see it: shared while unchanged.
    struct SharedImg {
        std::shared_ptr<const vantor::ImgFile> img;
        ImgRef ref;
    };
    // `last` when `now` and the cache's ref of `id` are unchanged since, else a copy of `now`
    // under a new ref.
    SharedImg share(SharedImg& last, const vantor::ImgFile& now, std::uint64_t id);

    EditorContext& context_;
    CanvasSurface surface_;
    CanvasView* view_ = nullptr;
    ColorSwatch* swatch_ = nullptr;
    vantor::PixelMatrix picture_;
    // The buffer the next draw composes into: the picture painted before the last one, so a
    // redraw at the same size allocates no canvas.
    std::shared_ptr<vantor::PixelMatrix> spare_;
    bool drawWaiting_ = false;
    // What the canvas shows changed and no draw has been requested since.
    bool drawScheduled_ = false;
    DecodedFrameCache cache_;
    SharedImg current_;
    SharedImg compare_;

    QScrollBar* hbar_ = nullptr;
    QScrollBar* vbar_ = nullptr;
    double zoom_ = 1.0;
    QPoint scroll_;
    QSize areaSize_;  // the canvas area's size when the layout last placed it
    vantor::CanvasBounds content_;
    // Bumped by clearPicture: a draw started before it is not painted.
    std::uint64_t generation_ = 0;
    // The view fits what the next painted draw places: a new IMG or archive is shown.
    bool fitPending_ = true;
    // The archive entry whose IMG was last shown; -2 before the first.
    int shownEntry_ = -2;
    QTimer* playTimer_ = nullptr;
    int playFps_ = 10;
    // A new IMG or archive: playing stops, the origin suits its first frame (in relative
    // display) and the view fits what is drawn next.
    void startFresh();
    // Shows the next frame while playing, back to the first after the last.
    void playNextFrame();
    // Selects and draws `frame` as a played frame.
    void showPlayedFrame(int frame);

    bool panning_ = false;
    bool spaceHeld_ = false;
    QPoint panFrom_;
    QPoint scrollFrom_;
};

}  // namespace vantor::ui
