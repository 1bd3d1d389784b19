// The canvas zoom on the real platform: a 512 × 512 frame opened from an IMG file is fitted with
// Ctrl+0, zoomed in with Ctrl+wheel, and the mouse readout over a pixel names the frame's
// coordinates and the colour the screen shows there, which is the frame's pixel. Set
// VANTOR_SHOTS to a folder to keep pictures of the window at 25 %, 100 % and 800 %.

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "ui_xvfb/message_answerer.h"

#include "io/byte_stream.h"
#include "test_support/img_builder.h"
#include "test_support/temp_dir.h"
#include "ui/canvas/canvas_controller.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/qt_platform.h"
#include "ui/ui_test_support.h"
#include "ui_xvfb/shown_window.h"

namespace vantor::ui {
namespace {

Argb PatternColour(std::uint32_t x, std::uint32_t y) {
    return Argb(255, static_cast<std::uint8_t>(x / 2), static_cast<std::uint8_t>(y / 2),
                static_cast<std::uint8_t>((x ^ y) & 0xFF));
}

TEST(RealWindow, ZoomedCanvasReadoutShowsTheFramesPixel) {
    vantor::test::TempDir dir;
    vantor::test::ByteWriter pixels;
    for (std::uint32_t y = 0; y < 512; ++y)
        for (std::uint32_t x = 0; x < 512; ++x)
            pixels.pixel8888(PatternColour(x, y));
    FrameInfo f = vantor::test::samplePlainFrame(kArgb8888, 512, 512);
    vantor::test::ImgBuilder b(2);
    b.plainFrame(f, vantor::test::zlibBytes(pixels.bytes()));
    const std::string path = dir.file("big.img");
    ASSERT_TRUE(b.stream().saveToFile(path));

    QtPlatform platform;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    ASSERT_TRUE(ShowActive(mainWindow, mainWindow.size()));
    {
        MessageAnswerer answerer;  // "读取完毕！"
        mainWindow.openPath(QString::fromStdString(path));
    }
    // Keys reach the window's shortcuts once the window manager has made it active again
    // after the box, as they would when a person presses them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    CanvasController& canvas = mainWindow.canvas();
    ASSERT_TRUE(test::PumpUntil([&] { return canvas.idle() && !canvas.picture().isEmpty(); }));
    ASSERT_EQ(canvas.picture().height(), 512u);
    Shot(mainWindow, "zoom_100.png");

    // Ctrl+0: the window's key, through the real shortcut map.
    QTest::keyClick(&mainWindow, Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(canvas.zoom(), 360.0 / 512.0);
    canvas.setZoom(CanvasController::kMinZoom, canvas.viewRect().topLeft());
    Shot(mainWindow, "zoom_25.png");

    // Ctrl+wheel over the canvas, up the ladder from 25 % to 800 %.
    const QPoint at = canvas.viewRect().topLeft() + QPoint(123, 77);
    for (int notch = 0; notch < 20 && canvas.zoom() < 8.0; ++notch) {
        QWheelEvent wheel(QPointF(at), QPointF(mainWindow.mapToGlobal(at)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(&mainWindow, &wheel);
    }
    EXPECT_DOUBLE_EQ(canvas.zoom(), 8.0);
    QTest::qWait(100);

    // The mouse over the canvas: the readout's picture point and the colour on the screen.
    QTest::mouseMove(&mainWindow, at);
    ASSERT_TRUE(test::PumpUntil(
        [&] { return !mainWindow.findChild<QLineEdit*>("mouseColour")->text().isEmpty(); }));
    QTest::qWait(100);
    canvas.mouseMoved(at);  // read again now that the paint is surely on the screen
    const QString position = mainWindow.findChild<QLineEdit*>("mousePosition")->text();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^x:(-?\\d+) y:(-?\\d+)$")).match(position);
    ASSERT_TRUE(m.hasMatch()) << position.toStdString();
    const int x = m.captured(1).toInt();
    const int y = m.captured(2).toInt();
    EXPECT_EQ(QPoint(x, y), canvas.picturePoint(at));
    ASSERT_TRUE(x >= 0 && x < 512 && y >= 0 && y < 512);
    const Argb p = PatternColour(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    EXPECT_EQ(mainWindow.findChild<QLineEdit*>("mouseColour")->text(),
              QString::asprintf("0x%02X%02X%02X", p.red, p.green, p.blue));
    Shot(mainWindow, "zoom_800.png");
}

}  // namespace
}  // namespace vantor::ui
