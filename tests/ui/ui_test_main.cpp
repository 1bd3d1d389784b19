// The UI tests run Qt without a display, unless QT_QPA_PLATFORM names one (xcb under Xvfb).

#include <cstdlib>

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantor"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
