// The main window placed as the editor places it, on a display scaled by QT_SCALE_FACTOR (CTest
// runs this test with 1.5, which makes the 800 × 600 window taller than the 1280 × 800 screen):
// its title bar stays on the screen, so it can be moved.

#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "test_support/temp_dir.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/window_placement.h"
#include "ui/platform/qt_platform.h"
#include "ui_xvfb/shown_window.h"

namespace vantor::ui {
namespace {

TEST(RealWindow, ScaledWindowKeepsItsTitleBarOnTheScreen) {
    vantor::test::TempDir dir;
    QtPlatform platform;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    placeOnScreen(mainWindow);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    QTest::qWait(300);  // the window manager's frame
    const QRect available = mainWindow.screen()->availableGeometry();
    const QRect frame = mainWindow.frameGeometry();
    EXPECT_GE(frame.top(), available.top())
        << frame.top() << " of a frame " << frame.height() << " high";
    EXPECT_GE(frame.left(), available.left()) << frame.left();
    // The client area starts below the title bar, on the screen.
    EXPECT_GT(mainWindow.geometry().top(), frame.top());
    ScreenShot("scaled_window.png");
    mainWindow.hide();
}

}  // namespace
}  // namespace vantor::ui
