/*
 * Keeps the canvas showing what the document, selection and view options describe, and handles its
 * commands, zooming, scrolling and mouse. A change schedules a draw; requestDraw copies the needed
 * state into a snapshot, a worker composes the picture from it, and finishDraw, handed back
 * through post, installs the result. The shared busy flag admits one draw at a time, and requests
 * made meanwhile merge into one more. Zoom and scroll do not compose anew: they change zoom_ and
 * scroll_ and call place, which lays out the view and the scroll bars from them.
 */
#include "ui/canvas/canvas_controller.h"

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include "containers/frame_access.h"
#include "editing/palette_editing.h"
#include "settings/workspace_settings.h"
#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/canvas/canvas_view.h"
#include "ui/canvas/color_swatch.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_settings.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/context/view_options.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"
#include "ui/widgets/text_helpers.h"
#include "ui/workers/worker_host.h"

namespace {
// The texts of this file, translated in the context "CanvasController".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(CanvasController)
};
}  // namespace

namespace vantor::ui {

namespace {

// Must stay in ascending order: zoomIn takes the first step above the current zoom, and zoomOut
// the first one below it from the end. Fitting can leave a zoom between steps, say 0.6; the next
// step in is then 2/3 and the next out 0.5.
constexpr std::array<double, 14> kZoomSteps = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1.0,  1.5,
                                               2.0,  3.0,     4.0, 6.0,     8.0,  12.0, 16.0};
// Zooms closer than this are the same step.
constexpr double kZoomEpsilon = 1e-6;

// Hands the key events of the whole application to `filter` (for Space, which the focused
// control would take otherwise); lives as long as its parent.
class KeyFilter : public QObject {
  public:
    KeyFilter(QObject* parent, std::function<bool(QObject*, QEvent*)> filter)
        : QObject(parent), filter_(std::move(filter)) {}

  protected:
    // Sees the events of the whole application, so the cheap type test comes first. It also
    // guarantees that the callback receives key events, which handleSpace relies on when it casts.
    // Returning true keeps the event from its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        return (type == QEvent::KeyPress || type == QEvent::KeyRelease) && filter_(watched, event);
    }

  private:
    std::function<bool(QObject*, QEvent*)> filter_;
};

// Zoomed length of `pixels` picture pixels.
int zoomed(std::int64_t pixels, double zoom) {
    // Rounds up so that a partly covered last pixel still has room. The epsilon absorbs
    // floating-point noise: 10 pixels at 0.25 give 2.5 and so 3, while a product that lands a hair
    // above 1, as thirds may, stays 1 instead of becoming 2.
    return static_cast<int>(std::ceil(static_cast<double>(pixels) * zoom - kZoomEpsilon));
}

// The blend mode of a command of the submenu "更改混合模式(&M)"; -1 for any other id.
int blendModeOfCommand(int id) {
    return id >= kCmdBlendMode0 && id <= kCmdBlendModeLast ? id - kCmdBlendMode0 : -1;
}

bool sameBytes(const vantor::ByteStream& a, const vantor::ByteStream& b) {
    const auto x = a.bytes();
    const auto y = b.bytes();
    return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size()) == 0);
}

// True when two IMGs hold the same sections and records: one compare pass, far cheaper than
// the copy or the decode it saves.
bool sameImg(const vantor::ImgFile& a, const vantor::ImgFile& b) {
    if (a.version != b.version || a.frames != b.frames || a.textures != b.textures ||
        a.palettes != b.palettes)
        return false;
    for (int n = vantor::kHeaderSection; n <= vantor::kFrameDataSection; ++n) {
        if (!sameBytes(*vantor::section(a, n), *vantor::section(b, n))) return false;
    }
    return true;
}

}  // namespace

// The window becomes the QObject parent and so deletes the controller. The base is initialised
// before surface_, so surface.widget is read before surface is moved from; the body uses surface_
// from there on.
CanvasController::CanvasController(EditorContext& context, CanvasSurface surface)
    : QObject(&surface.widget), context_(context), surface_(std::move(surface)) {
    QWidget& window = surface_.widget;
    view_ = new CanvasView(&window);
    view_->lower();
    hbar_ = new QScrollBar(Qt::Horizontal, &window);
    vbar_ = new QScrollBar(Qt::Vertical, &window);
    hbar_->setAccessibleName(Tr::tr("画布横向滚动条"));
    vbar_->setAccessibleName(Tr::tr("画布纵向滚动条"));
    for (QScrollBar* bar : {hbar_, vbar_}) {
        // Bars start hidden and take no focus, so clicking one leaves the keys with the list or
        // edit that had them. Their movement goes through scrollTo; place blocks their signals
        // while it sets them, which stops a loop between the two.
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this,
                [this] { scrollTo(QPoint(hbar_->value(), vbar_->value())); });
    }
    swatch_ = new ColorSwatch(&window);
    place();
    window.setMouseTracking(true);
    window.installEventFilter(this);
    // Space is held over the canvas while a list or an edit has the keys.
    qApp->installEventFilter(new KeyFilter(
        this, [this](QObject* watched, QEvent* event) { return handleSpace(watched, event); }));
    registerCommands();
    // What the canvas shows changed: it redraws once, when the caller is done.
    const auto schedule = [this] { scheduleDraw(); };
    connect(&context_.view(), &ViewOptions::changed, this, schedule);
    connect(&context_.selection(), &Selection::changed, this, [this](Selection::List list) {
        if (list != Selection::List::kImg) scheduleDraw();
    });
    connect(&context_.selection(), &Selection::paletteSchemeChanged, this, schedule);
    // Starts fresh when the selected entry differs from the one shown. If it is still the same
    // entry, zoom, scrolling and playback carry on and just the picture is drawn again.
    connect(&context_.document(), &EditorDocument::currentImgChanged, this, [this] {
        if (const int entry = context_.document().selectedImg(); entry != shownEntry_) {
            shownEntry_ = entry;
            startFresh();
        }
        scheduleDraw();
    });
    // No comparison with shownEntry_ here: after a reset the same entry number may stand for
    // another IMG.
    connect(&context_.document(), &EditorDocument::documentReset, this, [this] {
        shownEntry_ = context_.document().selectedImg();
        startFresh();
    });
    // Created before setPlayFps, which asks playing() and so needs the timer.
    playTimer_ = new QTimer(this);
    connect(playTimer_, &QTimer::timeout, this, [this] { playNextFrame(); });
    setPlayFps(context_.settings().workspace.playFps);
    // The mix view stacks every entry: a changed archive is a changed picture.
    connect(&context_.document(), &EditorDocument::archiveChanged, this, [this] {
        if (context_.view().mixDisplay()) scheduleDraw();
    });
}

// Merges a burst of change signals: the first sets drawScheduled_ and queues one call, the rest
// return at once, so three changes in one handler cost one draw.
void CanvasController::scheduleDraw() {
    // A draw requested meanwhile covers it.
    if (std::exchange(drawScheduled_, true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // requestDraw clears the flag itself, so if a direct draw came first the queued call
            // finds it false and does nothing.
            if (std::exchange(drawScheduled_, false)) requestDraw();
        },
        Qt::QueuedConnection);
}

void CanvasController::drawFrame() {
    context_.view().setContent(ViewOptions::Content::kFrame);
    requestDraw();
}

CanvasController::~CanvasController() = default;

QRect CanvasController::canvasArea() const {
    const QRect area = surface_.area();
    // Negative sizes become 0, because the snapshots cast them to unsigned and -1 would turn into
    // about four billion pixels.
    return QRect(area.topLeft(), QSize(std::max(area.width(), 0), std::max(area.height(), 0)));
}

void CanvasController::areaChanged() {
    place();
    const QSize size = canvasArea().size();
    if (size == areaSize_) return;
    areaSize_ = size;
    requestDraw();
}

// Derives the whole layout from the area, picture_, content_, zoom_ and scroll_, so call it after
// changing one of these. It also brings scroll_ back into range.
void CanvasController::place() {
    const QRect area = canvasArea();
    const int pictureW = zoomed(picture_.width(), zoom_);
    const int pictureH = zoomed(picture_.height(), zoom_);
    const int barW = vbar_->sizeHint().width();
    const int barH = hbar_->sizeHint().height();
    // What is drawn, zoomed: the frame's (or layers') bounds, else the whole picture.
    const vantor::CanvasBounds& drawn =
        content_.empty() ? vantor::CanvasBounds{0, 0, picture_.width(), picture_.height()}
                         : content_;
    // QRect corners are inclusive, hence the - 1: bounds 0 to 10 at zoom 2 cover pixels 0 to 19.
    // Left and top round down, right and bottom round up, so a partly covered screen pixel counts
    // as drawn.
    const QRect shown(QPoint(static_cast<int>(std::floor(drawn.left * zoom_)),
                             static_cast<int>(std::floor(drawn.top * zoom_))),
                      QPoint(zoomed(drawn.right, zoom_) - 1, zoomed(drawn.bottom, zoom_) - 1));
    // A bar shows when part of what is drawn lies outside the view in its direction; the blank
    // canvas beyond it can still be scrolled to with the wheel or by panning. A bar takes room
    // from the other direction, which may then need its bar too.
    bool needH = false;
    bool needV = false;
    QRect view;
    // Needs switch on and not off again, so three passes suffice. With bars 15 wide, a 100 by 150
    // picture in a 100 by 100 area first needs the vertical bar; that leaves 85 columns, so the
    // second pass adds the horizontal one, and the third computes the final 85 by 85 view.
    for (int pass = 0; pass < 3; ++pass) {
        view = QRect(area.topLeft(), QSize(std::max(area.width() - (needV ? barW : 0), 0),
                                           std::max(area.height() - (needH ? barH : 0), 0)));
        const QPoint at(std::clamp(scroll_.x(), 0, std::max(pictureW - view.width(), 0)),
                        std::clamp(scroll_.y(), 0, std::max(pictureH - view.height(), 0)));
        const bool cutH = shown.left() < at.x() || shown.right() >= at.x() + view.width();
        const bool cutV = shown.top() < at.y() || shown.bottom() >= at.y() + view.height();
        if ((!cutH || needH) && (!cutV || needV)) break;
        needH = needH || cutH;
        needV = needV || cutV;
    }
    {
        // setRange and setValue would otherwise emit valueChanged and re-enter place through
        // scrollTo with the bars half updated.
        const QSignalBlocker blockH(hbar_);
        const QSignalBlocker blockV(vbar_);
        hbar_->setGeometry(view.left(), view.bottom() + 1, view.width(), barH);
        vbar_->setGeometry(view.right() + 1, view.top(), barW, view.height());
        // Ranges span the whole picture even while a bar is hidden, because scrollTo takes its
        // limits from them. They must be set before scroll_ is clamped to the maximum and before
        // setValue, which cuts a value to the range.
        hbar_->setRange(0, std::max(pictureW - view.width(), 0));
        vbar_->setRange(0, std::max(pictureH - view.height(), 0));
        hbar_->setPageStep(std::max(view.width(), 1));
        vbar_->setPageStep(std::max(view.height(), 1));
        // handleWheel's 60 pixels a notch are three of these steps; change both together.
        hbar_->setSingleStep(20);
        vbar_->setSingleStep(20);
        scroll_ = QPoint(std::clamp(scroll_.x(), 0, hbar_->maximum()),
                         std::clamp(scroll_.y(), 0, vbar_->maximum()));
        hbar_->setValue(scroll_.x());
        vbar_->setValue(scroll_.y());
        hbar_->setVisible(needH);
        vbar_->setVisible(needV);
    }
    view_->setGeometry(view);
    view_->setView(zoom_, scroll_);
    if (surface_.showZoom) surface_.showZoom(zoom_);
}

void CanvasController::registerCommands() {
    ActionTable& actions = context_.actions();
    ViewOptions& view = context_.view();
    const auto toggle = [this, &view](bool (ViewOptions::*get)() const,
                                      void (ViewOptions::*set)(bool)) {
        return [this, &view, get, set] {
            (view.*set)(!(view.*get)());
            drawFrame();
        };
    };
    const auto relative = toggle(&ViewOptions::relativeDisplay, &ViewOptions::setRelativeDisplay);
    actions.setHandler(kCmdRelativeDisplay, relative);
    actions.setHandler(kCmdMixRelativeDisplay, relative);
    actions.setHandler(kCmdIndexDisplay,
                       toggle(&ViewOptions::indexDisplay, &ViewOptions::setIndexDisplay));
    actions.setHandler(kCmdDdsRefDisplay,
                       toggle(&ViewOptions::ddsRefDisplay, &ViewOptions::setDdsRefDisplay));
    actions.setHandler(kCmdAutoOrigin, [this] { autoOrigin(); });
    actions.setHandler(kCmdMixAutoOrigin, [this] { autoOrigin(); });
    actions.setHandler(kCmdCompareDisplay, [this, &view] {
        view.setCompareDisplay(!view.compareDisplay());
        // takeSnapshot includes the comparison IMG only while relative display is on as well, so
        // switching comparison on switches that on too. Switching it off leaves relative display
        // as it is.
        if (view.compareDisplay()) view.setRelativeDisplay(true);
        drawFrame();
    });
    actions.setHandler(kCmdMixDisplay, [this, &view] {
        view.setMixDisplay(!view.mixDisplay());
        if (view.mixDisplay()) {
            // Comes before autoOrigin, which moves the origin only in relative display. The
            // drawFrame afterwards is still needed, since autoOrigin returns without drawing when
            // it gets no frame info.
            view.setRelativeDisplay(true);
            autoOrigin();
        }
        drawFrame();
    });
    actions.setHandler(kCmdLoadCompareImg, [this] { loadCompareImg(); });
    actions.setHandler(kCmdPlayFrames, [this] { playFrames(); });
    actions.setHandler(kCmdZoomFit, [this] { fitToWindow(); });
    actions.setHandler(kCmdZoomActual, [this] { zoomActual(); });
    actions.setHandler(kCmdZoomIn, [this] { zoomIn(keyAnchor()); });
    actions.setHandler(kCmdZoomOut, [this] { zoomOut(keyAnchor()); });
    for (int id = kCmdBlendMode0; id <= kCmdBlendModeLast; ++id) {
        const int mode = blendModeOfCommand(id);
        actions.setHandler(id, [this, mode] { setBlendMode(mode); });
    }
    for (int id = kCmdPlaySpeed0; id <= kCmdPlaySpeedLast; ++id)
        actions.setHandler(id, [this, id] { setPlayFps(kPlaySpeeds[id - kCmdPlaySpeed0]); });
    actions.setHandler(kCmdCheckerboard, [this] {
        bool& on = context_.settings().workspace.checkerboard;
        on = !on;
        requestDraw();
    });
}

// ---- Drawing ----

CanvasController::SharedImg CanvasController::share(SharedImg& last, const vantor::ImgFile& now,
                                                    std::uint64_t id) {
    // The copy of the last draw is reused when its cache reference is still current and the
    // contents are equal. Otherwise the old copy is dropped first, so that two need not fit in
    // memory. Should the new copy fail with bad_alloc, last.img stays null and the next call
    // copies again.
    if (last.img && last.ref == cache_.current(id) && sameImg(*last.img, now)) return last;
    last.img.reset();
    last.ref = cache_.invalidate(id);
    last.img = std::make_shared<const vantor::ImgFile>(now);
    return last;
}

vantor::CanvasSnapshot CanvasController::takeSnapshot() {
    vantor::CanvasSnapshot s;
    s.width = static_cast<std::uint32_t>(canvasArea().width());
    s.height = static_cast<std::uint32_t>(canvasArea().height());
    s.checkerboard = context_.settings().workspace.checkerboard;
    s.content = static_cast<int>(context_.view().content());
    s.relativeDisplay = context_.view().relativeDisplay();
    s.indexDisplay = context_.view().indexDisplay();
    s.ddsRefDisplay = context_.view().ddsRefDisplay();
    s.compareDisplay = context_.view().compareDisplay();
    s.blendMode = context_.view().blendMode();
    s.originX = context_.view().originX();
    s.originY = context_.view().originY();
    s.frame = context_.selection().frame();
    s.texture = context_.selection().texture();
    s.scheme =
        context_.document().currentImg().version == 6 ? context_.selection().paletteScheme() : 0;
    s.colorMark = context_.selection().colour();
    // The colour table's marks while it is shown; the list's selection otherwise.
    if (context_.view().colourTableActive()) {
        s.selectedColors = context_.view().colourTableMarks();
    } else {
        // One flag per row of the colour list: the colours of the palette it shows.
        if (const vantor::Palette* shown = vantor::currentPalette(
                context_.document().currentImg(), context_.selection().paletteScheme()))
            s.selectedColors.resize(shown->size());
        for (const int row : context_.selection().selected(Selection::List::kColour)) {
            // Skips rows past the end of the palette, and negative ones, which the cast turns into
            // huge numbers. With no palette the flags are empty and each row is skipped.
            if (static_cast<std::size_t>(row) < s.selectedColors.size())
                s.selectedColors[static_cast<std::size_t>(row)] = true;
        }
    }
    const SharedImg current = share(current_, context_.document().currentImg(), kCurrentImgId);
    s.img = current.img;
    s.imgRef = current.ref;
    if (s.compareDisplay && s.relativeDisplay) {
        const SharedImg compare = share(compare_, context_.document().compareImg(), kCompareImgId);
        s.compareImg = compare.img;
        s.compareRef = compare.ref;
    }
    return s;
}

vantor::MixSnapshot CanvasController::takeMixSnapshot() const {
    vantor::MixSnapshot s;
    s.width = static_cast<std::uint32_t>(canvasArea().width());
    s.height = static_cast<std::uint32_t>(canvasArea().height());
    s.checkerboard = context_.settings().workspace.checkerboard;
    s.relativeDisplay = context_.view().relativeDisplay();
    s.blendMode = context_.view().blendMode();
    s.originX = context_.view().originX();
    s.originY = context_.view().originY();
    s.frame = context_.selection().frame();
    s.scheme = std::max(context_.selection().paletteScheme(), 0);
    if (s.frame < 0) return s;
    // Each layer is a private copy: the archive may change while the layers are drawn.
    for (std::uint32_t e = 0; e < context_.document().npk().count(); ++e) {
        vantor::ImgFile layer;
        // Entries that fail to load are left out, so a layer's position need not equal its entry
        // number.
        if (context_.document().npk().loadEntryImg(e, layer)) s.layers.push_back(std::move(layer));
    }
    return s;
}

void CanvasController::requestDraw() {
    drawScheduled_ = false;
    // exchange takes the flag and tells whether it was taken already. Five requests during one
    // draw set drawWaiting_ five times and lead to one more draw, made from the state at that
    // later time. The flag also keeps share and composeCanvas from using cache_ at the same time.
    if (context_.busy().draw.exchange(true)) {
        drawWaiting_ = true;
        return;
    }
    place();
    std::shared_ptr<const vantor::CanvasSnapshot> frameState;
    std::shared_ptr<const vantor::MixSnapshot> mixState;
    try {
        if (context_.view().mixDisplay())
            mixState = std::make_shared<const vantor::MixSnapshot>(takeMixSnapshot());
        else
            frameState = std::make_shared<const vantor::CanvasSnapshot>(takeSnapshot());
    } catch (const std::bad_alloc&) {
        // The flag must be given back on this path, since finishDraw will not run; otherwise later
        // requests would go on waiting. The old picture stays.
        context_.busy().draw = false;
        return;
    }
    std::shared_ptr<vantor::PixelMatrix> out = std::move(spare_);
    WorkerHost& workers = context_.workers();
    workers.start([this, &workers, frameState, mixState, out,
                   generation = generation_](std::stop_token) mutable {
        bool painted = false;
        vantor::CanvasBounds content;
        try {
            if (!out) out = std::make_shared<vantor::PixelMatrix>();
            if (mixState) {
                vantor::composeMixCanvas(*mixState, *out);
                content = vantor::mixContentBounds(*mixState);
                painted = true;
            } else {
                painted = vantor::composeCanvas(*frameState, *out, &cache_);
                content = vantor::canvasContentBounds(*frameState);
            }
        } catch (const std::bad_alloc&) {
            out.reset();  // a picture too big for memory is not painted
            painted = false;
        }
        // Posted after a failure too, because finishDraw is what frees the busy flag and starts a
        // waiting draw.
        workers.post([this, out, painted, content, generation] {
            finishDraw(out, painted, content, generation);
        });
    });
}

void CanvasController::finishDraw(const std::shared_ptr<vantor::PixelMatrix>& picture, bool painted,
                                  vantor::CanvasBounds content, std::uint64_t generation) {
    // A generation that differs means clearPicture ran while the worker composed; showing this
    // picture would bring back what was cleared.
    if (painted && picture && !picture->isEmpty() && generation == generation_) {
        // The swap shows the new pixels without copying and leaves the old ones in *picture, which
        // becomes the spare buffer below.
        std::swap(picture_, *picture);
        content_ = content;
        view_->setPicture(picture_);
        place();  // the picture's size decides the scroll bars
        // A new IMG shows whole, small sprites at their own size.
        if (std::exchange(fitPending_, false)) fitToWindow(1.0);
    }
    spare_ = picture;
    // Freed before requestDraw, which would otherwise find the flag set and just wait again.
    context_.busy().draw = false;
    if (drawWaiting_) {
        drawWaiting_ = false;
        requestDraw();
    }
}

bool CanvasController::idle() const {
    return !context_.busy().draw && !drawWaiting_ && !drawScheduled_;
}

// ---- Commands ----

void CanvasController::autoOrigin() {
    // In relative display the origin is set to minus the frame's base point: base (200, 150) gives
    // origin (-200, -150). In plain display the origin is kept and the frame is just drawn.
    vantor::FrameInfo frame;
    if (context_.view().relativeDisplay()) {
        if (!vantor::frameInfo(context_.document().currentImg(), context_.selection().frame(),
                               frame))
            return;
        context_.view().setOrigin(-frame.baseX, -frame.baseY);
    }
    drawFrame();
}

void CanvasController::setBlendMode(vantor::BlendMode mode) {
    context_.view().setBlendMode(mode);
    drawFrame();
}

void CanvasController::loadCompareImg() {
    const std::optional<QString> path = context_.platform().openFileDialog(
        &surface_.widget, FileDialogRequest{Tr::tr("IMG文件(*.IMG)|*.IMG||"), {}, {}});
    if (!path) return;
    // Loaded apart and swapped in: a file that does not read leaves the old comparison IMG.
    vantor::ImgFile loaded;
    const bool ok = vantor::loadImgFile(QFile::encodeName(*path).toStdString(), loaded);
    if (!ok) {
        context_.platform().showMessage(&surface_.widget, Tr::tr("读取失败！"), QString());
        return;
    }
    context_.document().setCompareImg(std::move(loaded));
    context_.shell().reportSuccess(Tr::tr("读取完毕！"), QString());
}

void CanvasController::playFrames() {
    if (playing()) return stopPlaying();
    const int rows = static_cast<int>(context_.document().currentImg().frames.size());
    const int first = context_.selection().frame();
    if (first < 0 || rows == 0) return;
    context_.busy().play = true;
    // Whole milliseconds: 24 frames a second give 41, 60 give 16. setPlayFps keeps playFps_ at 1
    // or more, so the division is defined.
    playTimer_->start(1000 / playFps_);
    // Shows the start frame at once instead of after the first interval, and cuts a selection
    // beyond the last frame to that frame.
    showPlayedFrame(std::min(first, rows - 1));
}

void CanvasController::stopPlaying() {
    if (!playing()) return;
    playTimer_->stop();
    context_.busy().play = false;
    if (surface_.showPlaying) surface_.showPlaying(-1, 0);
}

bool CanvasController::playing() const {
    return playTimer_->isActive();
}

void CanvasController::setPlayFps(int fps) {
    playFps_ = std::clamp(fps, vantor::kMinPlayFps, vantor::kMaxPlayFps);
    if (playing()) playTimer_->setInterval(1000 / playFps_);
}

void CanvasController::playNextFrame() {
    // Counted anew at each tick, since the frames may change during playback. With 12 frames, 11
    // is followed by (11 + 1) % 12 = 0; if the selection was changed meanwhile, playing goes on
    // from there.
    const int rows = static_cast<int>(context_.document().currentImg().frames.size());
    if (rows == 0) return stopPlaying();
    showPlayedFrame((context_.selection().frame() + 1) % rows);
}

// Playing moves the real selection, so the frame shown is also the frame that commands see. A draw
// still running when the next tick comes leaves one waiting draw, so slow pictures are skipped
// rather than queued.
void CanvasController::showPlayedFrame(int frame) {
    Selection::Rows shown;
    shown.selected.append(frame);
    shown.mark = frame;
    context_.selection().set(Selection::List::kFrame, std::move(shown));
    drawFrame();
    if (surface_.showPlaying)
        surface_.showPlaying(frame,
                             static_cast<int>(context_.document().currentImg().frames.size()));
}

void CanvasController::startFresh() {
    stopPlaying();
    fitPending_ = true;
    vantor::FrameInfo frame;
    if (!context_.view().relativeDisplay())
        context_.view().setOrigin(0, 0);
    else if (vantor::frameInfo(context_.document().currentImg(), 0, frame))
        context_.view().setOrigin(-frame.baseX, -frame.baseY);
}

// ---- Mouse ----

void CanvasController::mouseMoved(QPoint client) {
    if (client.x() <= 0 || client.y() <= 0) return;
    // Positions are shown relative to the origin: picture point (120, 80) with origin (-200, -150)
    // reads x:320 y:230.
    const QPoint at = picturePoint(client);
    const QString position =
        QStringLiteral("x:") + QString::number(at.x() - context_.view().originX()) +
        QStringLiteral(" y:") + QString::number(at.y() - context_.view().originY());
    const QColor colour = context_.platform().screenPixel(surface_.widget.mapToGlobal(client));
    if (surface_.showReadout)
        surface_.showReadout(position, QString::asprintf("0x%02X%02X%02X", colour.red(),
                                                         colour.green(), colour.blue()));
    swatch_->setColor(colour);
}

bool CanvasController::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &surface_.widget) return false;
    switch (event->type()) {
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Computed from where the pan began, so clamping at an edge does not add up: a drag 30
            // pixels to the right from scroll 100 gives 70. It precedes mouseMoved so that the
            // readout uses the new scroll.
            if (panning_) scrollTo(scrollFrom_ - (at - panFrom_));
            mouseMoved(at);
            break;
        }
        case QEvent::Wheel:
            return handleWheel(event);
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            const bool pan = mouse->button() == Qt::MiddleButton ||
                             (mouse->button() == Qt::LeftButton && spaceHeld_);
            if (pan && viewRect().contains(at)) {
                startPan(at);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            // Either button ends a pan, and releasing Space does not, so letting go of Space in
            // mid-drag leaves the pan running until a button comes up.
            if (panning_ &&
                (mouse->button() == Qt::MiddleButton || mouse->button() == Qt::LeftButton)) {
                panning_ = false;
                surface_.widget.unsetCursor();
                return true;
            }
            if (mouse->button() == Qt::RightButton && at.x() > canvasArea().left() &&
                at.y() > canvasArea().top()) {
                // The mix view's own menu is the only place to switch it, so a mix plan gets it.
                context_.shell().showPopup(
                    context_.document().mixPlanMode() ? kPopupMixCanvas : kPopupCanvas,
                    mouse->globalPosition().toPoint());
                return true;
            }
            break;
        }
        default:
            break;
    }
    return false;
}

// ---- Zoom and scrolling ----

QRect CanvasController::viewRect() const {
    return view_->geometry();
}

QPoint CanvasController::picturePoint(QPoint client) const {
    const QPoint inView = client - viewRect().topLeft() + scroll_;
    // floor and not truncation, so that a point just left of the picture becomes -1 and not 0. At
    // zoom 4, 25 pixels into the picture is 6.25 and so pixel 6.
    return QPoint(static_cast<int>(std::floor(inView.x() / zoom_)),
                  static_cast<int>(std::floor(inView.y() / zoom_)));
}

void CanvasController::scrollTo(QPoint scroll) {
    const QPoint clamped(std::clamp(scroll.x(), 0, hbar_->maximum()),
                         std::clamp(scroll.y(), 0, vbar_->maximum()));
    // Both scroll_ and the bars are compared: when the user drags a bar, its value is already new
    // while scroll_ is old, and the work has to go on.
    if (clamped == scroll_ && hbar_->value() == clamped.x() && vbar_->value() == clamped.y())
        return;
    scroll_ = clamped;
    // Which bars show depends on what is in view.
    place();
}

void CanvasController::setZoom(double zoom, QPoint anchor) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (std::abs(zoom - zoom_) < kZoomEpsilon) return;
    // The picture point under the anchor stays under it.
    const QPointF inView = QPointF(anchor - viewRect().topLeft());
    // Taken with the old zoom and scroll, before both change. With the anchor 100 pixels into the
    // view, no scroll and zoom going from 1 to 2, the point is 100 and the wanted scroll 100 * 2 -
    // 100 = 100.
    const QPointF picture = (inView + QPointF(scroll_)) / zoom_;
    zoom_ = zoom;
    // Sets the bars' ranges for the new zoom first; scrollTo clamps to them and would cut the
    // wanted position to the old picture size.
    place();
    const QPointF wanted = picture * zoom_ - inView;
    scrollTo(QPoint(static_cast<int>(std::lround(wanted.x())),
                    static_cast<int>(std::lround(wanted.y()))));
    mouseMoved(surface_.widget.mapFromGlobal(QCursor::pos()));
}

void CanvasController::zoomIn(QPoint anchor) {
    for (const double step : kZoomSteps) {
        if (step > zoom_ + kZoomEpsilon) return setZoom(step, anchor);
    }
}

void CanvasController::zoomOut(QPoint anchor) {
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it) {
        if (*it < zoom_ - kZoomEpsilon) return setZoom(*it, anchor);
    }
}

void CanvasController::zoomActual() {
    setZoom(1.0, viewRect().center());
}

bool CanvasController::fitTarget(double& zoom, QPoint& topLeft, double largest) const {
    if (picture_.isEmpty()) return false;
    // Room without scroll bars: what is drawn lies wholly in view, so none shows (place).
    const QRect area = canvasArea();
    const vantor::CanvasBounds whole{0, 0, picture_.width(), picture_.height()};
    const vantor::CanvasBounds& fit = content_.empty() ? whole : content_;
    const auto w = static_cast<double>(fit.right - fit.left);
    const auto h = static_cast<double>(fit.bottom - fit.top);
    // The zoomed edges are rounded outwards; one pixel to spare where that would pass the area.
    const auto extent = [](double z, std::int64_t from, std::int64_t to) {
        return zoomed(to, z) - static_cast<int>(std::floor(from * z));
    };
    zoom = std::min(area.width() / w, area.height() / h);
    // Drawn from 1 to 301 in 200 columns, zoom 200 / 300 spans 0 to 201, one pixel too many; 199 /
    // 300 spans 0 to 200 and fits.
    if (extent(zoom, fit.left, fit.right) > area.width() ||
        extent(zoom, fit.top, fit.bottom) > area.height())
        zoom = std::min((area.width() - 1) / w, (area.height() - 1) / h);
    // Caps the zoom for new pictures, where largest is 1.0: 400 by 100 in 800 by 600 would fit at
    // 2 but stays at 1. The lower limit wins for huge pictures, which may then still need scroll
    // bars.
    zoom = std::clamp(zoom, kMinZoom, largest);
    topLeft = QPoint(static_cast<int>(std::floor(fit.left * zoom)),
                     static_cast<int>(std::floor(fit.top * zoom)));
    return true;
}

void CanvasController::fitToWindow(double largest) {
    double zoom = 1.0;
    QPoint topLeft;
    if (!fitTarget(zoom, topLeft, largest)) return;
    zoom_ = zoom;
    scroll_ = topLeft;
    place();
}

void CanvasController::clearPicture() {
    // Makes finishDraw drop the picture of a draw that is already running.
    ++generation_;
    picture_.release();
    content_ = {};
    view_->clear();
    place();
}

void CanvasController::markCanvasItems(QMenu& menu) const {
    // Disables but does not enable again, so the menu should be freshly built each time it is
    // marked.
    const auto grey = [&menu](int id, bool greyed) {
        if (QAction* action = findAction(menu, id); action && greyed) action->setEnabled(false);
    };
    grey(kCmdZoomIn, zoom_ >= kMaxZoom - kZoomEpsilon);
    grey(kCmdZoomOut, zoom_ <= kMinZoom + kZoomEpsilon);
    grey(kCmdZoomActual, std::abs(zoom_ - 1.0) < kZoomEpsilon);
    double fitZoom = 1.0;
    QPoint fitScroll;
    // Greyed without a picture, and when zoom and scroll already are what fitting would set.
    grey(kCmdZoomFit, !fitTarget(fitZoom, fitScroll) ||
                          (std::abs(fitZoom - zoom_) < kZoomEpsilon && fitScroll == scroll_));
    const auto checkOnly = [&menu](int id, bool checked) {
        QAction* action = findAction(menu, id);
        if (action == nullptr) return;
        action->setCheckable(true);
        action->setChecked(checked);
    };
    for (int id = kCmdBlendMode0; id <= kCmdBlendModeLast; ++id) {
        if (blendModeOfCommand(id) != context_.view().blendMode()) continue;
        checkOnly(id, true);
        grey(id, true);
    }
    for (int id = kCmdPlaySpeed0; id <= kCmdPlaySpeedLast; ++id)
        checkOnly(id, kPlaySpeeds[id - kCmdPlaySpeed0] == playFps_);
    checkOnly(kCmdPlayFrames, playing());
    checkOnly(kCmdCheckerboard, context_.settings().workspace.checkerboard);
}

QPoint CanvasController::keyAnchor() const {
    const QPoint cursor = surface_.widget.mapFromGlobal(QCursor::pos());
    return viewRect().contains(cursor) ? cursor : viewRect().center();
}

void CanvasController::startPan(QPoint client) {
    panning_ = true;
    panFrom_ = client;
    scrollFrom_ = scroll_;
    surface_.widget.setCursor(Qt::ClosedHandCursor);
}

bool CanvasController::handleWheel(QEvent* event) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint at = wheel->position().toPoint();
    if (!canvasArea().contains(at)) return false;
    const QPoint delta = wheel->angleDelta();
    if (wheel->modifiers() & Qt::ControlModifier) {
        if (delta.y() > 0) zoomIn(at);
        if (delta.y() < 0) zoomOut(at);
        return true;
    }
    // A notch (120) scrolls three single steps, as scroll areas do.
    const bool sideways = (wheel->modifiers() & Qt::ShiftModifier) || delta.x() != 0;
    // Multiplying first keeps the small deltas of fine wheels: 30 gives 15, where dividing first
    // would give 0. A positive delta lowers the scroll, moving towards the top or left.
    const int amount = (sideways && delta.x() != 0 ? delta.x() : delta.y()) * 60 / 120;
    if (sideways)
        scrollTo(scroll_ - QPoint(amount, 0));
    else
        scrollTo(scroll_ - QPoint(0, amount));
    return true;
}

bool CanvasController::handleSpace(QObject* watched, QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &surface_.widget) return false;
    if (event->type() == QEvent::KeyRelease) {
        // Auto-repeat sends releases while the key is still down; they are swallowed without
        // ending the hold. Releases of a Space that was not taken go on to their control.
        if (key->isAutoRepeat() || !spaceHeld_) return spaceHeld_;
        spaceHeld_ = false;
        return true;
    }
    // Only over the canvas: elsewhere Space keeps its usual meaning.
    if (!spaceHeld_ && !viewRect().contains(surface_.widget.mapFromGlobal(QCursor::pos())))
        return false;
    // Once held, repeated presses are taken even after the mouse leaves the view, so the focused
    // control does not react in mid-pan.
    spaceHeld_ = true;
    return true;
}

}  // namespace vantor::ui
