// The real-platform UI tests: Qt on the X display of the environment (CTest runs them under
// on_desktop.sh, on Xvfb under openbox), not offscreen.

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantor"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
