// The canvas view's zoom and scrolling: the zoom ladder, the mouse readout's picture coordinates
// at several zooms with the origin and base point moved, fit, scroll bars, panning, and zooming
// that scales the last picture without a new draw.

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "scripted_platform.h"
#include "test_support/img_builder.h"
#include "ui/actions/command_ids.h"
#include "ui/canvas/canvas_controller.h"
#include "ui/main_window/main_window.h"
#include "ui_test_support.h"

namespace vantor::ui {
namespace {

using test::ScriptedPlatform;

// The colour of pixel (x, y) of the pattern frames: every pixel tells where it is.
Argb PatternColour(std::uint32_t x, std::uint32_t y) {
    return Argb(255, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                static_cast<std::uint8_t>(x / 256 * 16 + y / 256));
}

// A version-2 IMG of one w × h pattern frame at base point (baseX, baseY).
ImgFile PatternImg(std::uint32_t w, std::uint32_t h, std::int32_t baseX, std::int32_t baseY) {
    vantor::test::ByteWriter pixels;
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
            pixels.pixel8888(PatternColour(x, y));
    FrameInfo f = vantor::test::samplePlainFrame(kArgb8888, w, h);
    f.baseX = baseX;
    f.baseY = baseY;
    vantor::test::ImgBuilder b(2);
    b.plainFrame(f, vantor::test::zlibBytes(pixels.bytes()));
    return test::Loaded(b);
}

class CanvasZoomTest : public ::testing::Test {
  protected:
    // Opens an archive of `img` and shows it at 100 %, scrolled to the picture's corner.
    void open(const ImgFile& img) {
        openFitted(img);
        canvas().setZoom(1.0, canvas().viewRect().topLeft());
        canvas().scrollTo({});
    }
    // Opens it as a person does: fitted to the canvas.
    void openFitted(const ImgFile& img) {
        mainWindow.document().openArchive(test::ArchiveOf({{"a.img", img}}),
                                          QStringLiteral("a.npk"), false);
        Settle();
    }
    void Settle() {
        ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.canvas().idle(); }));
    }
    QString Readout() const { return mainWindow.findChild<QLineEdit*>("mousePosition")->text(); }
    CanvasController& canvas() { return mainWindow.canvas(); }
    // The window's pixel at a client point, as painted.
    QColor Shown(QPoint client) { return mainWindow.grab().toImage().pixelColor(client); }
    void Wheel(QPoint client, int delta, Qt::KeyboardModifiers mods) {
        QWheelEvent wheel(QPointF(client), QPointF(mainWindow.mapToGlobal(client)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&mainWindow, &wheel);
    }
    void Mouse(QEvent::Type type, QPoint client, Qt::MouseButton button) {
        QMouseEvent event(type, QPointF(client), QPointF(mainWindow.mapToGlobal(client)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&mainWindow, &event);
    }

    ScriptedPlatform platform;
    MainWindow mainWindow{
        platform, test::Classic(EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")})};
};

TEST_F(CanvasZoomTest, ANewImgStartsWholeInViewAndASmallOneAtItsOwnSize) {
    // Zoomed and scrolled away, the next archive still starts fitted: a large frame shrunk to
    // the canvas with no scroll bar, a small one at 100 % in the corner of the view.
    for (const auto& [side, zoom] : {std::pair{1024, 360.0 / 1024}, std::pair{64, 1.0}}) {
        canvas().setZoom(8.0, canvas().viewRect().center());
        canvas().scrollTo(QPoint(500, 500));
        openFitted(PatternImg(side, side, 0, 0));
        EXPECT_NEAR(canvas().zoom(), zoom, 0.01) << side;
        EXPECT_EQ(canvas().scroll(), QPoint()) << side;
        for (QScrollBar* bar :
             mainWindow.findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(bar->isHidden()) << side;
        const QRect view = canvas().viewRect();
        EXPECT_EQ(canvas().picturePoint(view.topLeft()), QPoint(0, 0)) << side;
    }
}

TEST_F(CanvasZoomTest, TheLadderRunsFrom25To1600PercentAndStopsAtBothEnds) {
    open(PatternImg(4, 4, 0, 0));
    const QPoint corner = canvas().viewRect().topLeft();
    std::vector<double> up;
    for (int i = 0; i < 12; ++i) {
        canvas().zoomIn(corner);
        up.push_back(canvas().zoom());
    }
    const std::vector<double> expected = {1.5, 2, 3, 4, 6, 8, 12, 16, 16, 16, 16, 16};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(up[i], expected[i]) << i;
    for (int i = 0; i < 20; ++i)
        canvas().zoomOut(corner);
    EXPECT_DOUBLE_EQ(canvas().zoom(), 0.25);
    canvas().setZoom(100.0, corner);
    EXPECT_DOUBLE_EQ(canvas().zoom(), 16.0);
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdZoomActual));
    EXPECT_DOUBLE_EQ(canvas().zoom(), 1.0);
}

// With relative display, origin (100, 50) and a frame based at (-20, 10), the frame's top-left
// pixel is picture pixel (80, 60); the readout there names (-20, 10) at every zoom and scroll,
// and the pixel painted there is the frame's.
TEST_F(CanvasZoomTest, TheReadoutGivesPictureCoordinatesAtEveryZoom) {
    open(PatternImg(64, 64, -20, 10));
    mainWindow.view().setRelativeDisplay(true);
    mainWindow.view().setOrigin(100, 50);
    mainWindow.redraw(0);
    Settle();
    const QPoint corner = canvas().viewRect().topLeft();
    struct Case {
        double zoom;
        QPoint scroll;
    };
    for (const Case c : {Case{0.5, {}}, Case{1.0, {}}, Case{4.0, {}}, Case{4.0, QPoint(100, 40)}}) {
        canvas().setZoom(c.zoom, corner);
        canvas().scrollTo(c.scroll);
        ASSERT_EQ(canvas().scroll(), c.scroll) << c.zoom;
        // The frame's pixel (4, 6): picture (84, 66).
        const QPoint at = corner - c.scroll +
                          QPoint(static_cast<int>(84 * c.zoom), static_cast<int>(66 * c.zoom));
        canvas().mouseMoved(at);
        EXPECT_EQ(Readout(), QStringLiteral("x:-16 y:16")) << c.zoom;
        EXPECT_EQ(canvas().picturePoint(at), QPoint(84, 66)) << c.zoom;
        if (c.zoom >= 1.0) {
            const Argb p = PatternColour(4, 6);
            EXPECT_EQ(Shown(at), QColor(p.red, p.green, p.blue)) << c.zoom;
        }
    }
    // Zoomed in, a pixel spans zoom × zoom view pixels: its far corner reads the same.
    canvas().setZoom(4.0, corner);
    canvas().scrollTo({});
    canvas().mouseMoved(corner + QPoint(85 * 4 + 3, 67 * 4 + 3));
    EXPECT_EQ(Readout(), QStringLiteral("x:-15 y:17"));
    canvas().mouseMoved(corner + QPoint(85 * 4 + 4, 67 * 4));
    EXPECT_EQ(Readout(), QStringLiteral("x:-14 y:17"));
}

TEST_F(CanvasZoomTest, FitShowsA1024FrameWholeAndScrollBarsComeAndGo) {
    open(PatternImg(1024, 1024, 0, 0));
    // At 100 % the frame is larger than the 620 × 360 canvas: both bars, and the picture is the
    // frame's size (the frame is not cut at the canvas's edge).
    EXPECT_EQ(canvas().picture().width(), 1024u);
    EXPECT_EQ(canvas().picture().height(), 1024u);
    auto* hbar = mainWindow.findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(hbar, nullptr);
    const auto bars = mainWindow.findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(bars.size(), 2);
    for (QScrollBar* bar : bars)
        EXPECT_FALSE(bar->isHidden());
    canvas().scrollTo(QPoint(10000, 10000));
    const QRect view = canvas().viewRect();
    EXPECT_EQ(canvas().picturePoint(view.bottomRight()), QPoint(1023, 1023));

    // Ctrl+0 is the same command.
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdZoomFit));
    EXPECT_DOUBLE_EQ(canvas().zoom(), 360.0 / 1024.0);
    EXPECT_EQ(canvas().scroll(), QPoint(0, 0));
    for (QScrollBar* bar : bars)
        EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(canvas().viewRect().size(), QSize(620, 360));
    // The whole frame fits: the view's last row shows the frame's last row.
    EXPECT_EQ(canvas().picturePoint(QPoint(170, 200 + 359)).y(), 1021);
    EXPECT_EQ(canvas().picturePoint(QPoint(170 + 359, 200)).x(), 1021);
}

TEST_F(CanvasZoomTest, FitTakesInAFramePlacedFarFromTheCorner) {
    open(PatternImg(40, 20, 600, 300));
    mainWindow.view().setRelativeDisplay(true);
    mainWindow.redraw(0);
    Settle();
    EXPECT_EQ(canvas().contentBounds(), (CanvasBounds{600, 300, 640, 320}));
    EXPECT_EQ(canvas().picture().width(), 640u);  // grown past the 620 pixels of the area
    canvas().fitToWindow();
    EXPECT_DOUBLE_EQ(canvas().zoom(), 15.5);  // 620 / 40
    EXPECT_EQ(canvas().picturePoint(canvas().viewRect().topLeft()), QPoint(600, 300));
}

TEST_F(CanvasZoomTest, FitShowsEveryPixelOfTheFrameWithNoScrollBar) {
    // Frames whose fitted height or width fills the area exactly, and zooms that are no whole
    // number: no bar may come up and hide the last rows or columns.
    const struct {
        std::uint32_t w, h;
        std::int32_t x, y;
    } cases[] = {{40, 24, 600, 300}, {37, 23, 101, 57}, {300, 17, 5, 400}, {64, 64, 0, 0}};
    const auto bars = mainWindow.findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(bars.size(), 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        open(PatternImg(c.w, c.h, c.x, c.y));
        mainWindow.view().setRelativeDisplay(true);
        mainWindow.redraw(0);
        Settle();
        ASSERT_TRUE(mainWindow.triggerCommand(kCmdZoomFit));
        for (QScrollBar* bar : bars)
            EXPECT_TRUE(bar->isHidden());
        const CanvasBounds drawn = canvas().contentBounds();
        const QRect view = canvas().viewRect();
        EXPECT_EQ(view.size(), QSize(620, 360));
        const QPoint first = canvas().picturePoint(view.topLeft());
        const QPoint last = canvas().picturePoint(view.bottomRight());
        EXPECT_LE(first.x(), drawn.left);
        EXPECT_LE(first.y(), drawn.top);
        EXPECT_GE(last.x(), drawn.right - 1);
        EXPECT_GE(last.y(), drawn.bottom - 1);
    }
}

TEST_F(CanvasZoomTest, ZoomingScalesThePictureWithoutANewDraw) {
    open(PatternImg(64, 64, 0, 0));
    const Argb* before = canvas().picture().pixels().data();
    canvas().zoomIn(canvas().viewRect().topLeft());
    canvas().fitToWindow();
    canvas().zoomOut(canvas().viewRect().topLeft());
    EXPECT_TRUE(canvas().idle());
    EXPECT_FALSE(mainWindow.busy().draw);
    EXPECT_EQ(canvas().picture().pixels().data(), before);
}

TEST_F(CanvasZoomTest, CtrlWheelZoomsAroundTheCursorAndTheWheelScrolls) {
    open(PatternImg(512, 512, 0, 0));
    const QPoint at = canvas().viewRect().topLeft() + QPoint(100, 80);
    const QPoint under = canvas().picturePoint(at);
    Wheel(at, 120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(canvas().zoom(), 1.5);
    EXPECT_EQ(canvas().picturePoint(at), under);
    Wheel(at, 120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(canvas().zoom(), 2.0);
    EXPECT_EQ(canvas().picturePoint(at), under);
    Wheel(at, -120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(canvas().zoom(), 1.5);

    const QPoint scroll = canvas().scroll();
    Wheel(at, -120, Qt::NoModifier);  // down
    EXPECT_EQ(canvas().scroll(), scroll + QPoint(0, 60));
    Wheel(at, -120, Qt::ShiftModifier);  // sideways
    EXPECT_EQ(canvas().scroll(), scroll + QPoint(60, 60));
    // Outside the canvas the wheel is not the canvas's.
    Wheel(QPoint(50, 50), 120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(canvas().zoom(), 1.5);
}

TEST_F(CanvasZoomTest, MiddleDragAndSpaceDragPan) {
    open(PatternImg(1024, 1024, 0, 0));
    const QPoint from = canvas().viewRect().center();
    Mouse(QEvent::MouseButtonPress, from, Qt::MiddleButton);
    Mouse(QEvent::MouseMove, from - QPoint(30, 20), Qt::MiddleButton);
    Mouse(QEvent::MouseButtonRelease, from - QPoint(30, 20), Qt::MiddleButton);
    EXPECT_EQ(canvas().scroll(), QPoint(30, 20));

    // Space held over the canvas turns a left drag into panning; without it a left drag does not.
    QCursor::setPos(mainWindow.mapToGlobal(from));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(&mainWindow.frameList(), &space);
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    Mouse(QEvent::MouseMove, from - QPoint(5, 40), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, from - QPoint(5, 40), Qt::LeftButton);
    EXPECT_EQ(canvas().scroll(), QPoint(35, 60));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(&mainWindow.frameList(), &release);
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    Mouse(QEvent::MouseMove, from - QPoint(50, 50), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, from - QPoint(50, 50), Qt::LeftButton);
    EXPECT_EQ(canvas().scroll(), QPoint(35, 60));
}

}  // namespace
}  // namespace vantor::ui
