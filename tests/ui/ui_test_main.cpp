// The UI tests run Qt without a display, unless QT_QPA_PLATFORM names one (xcb under Xvfb).
// They speak Chinese, the language they are written in: the editor's own texts and Qt's Chinese.

#include <cstdlib>

#include <QApplication>

#include <gtest/gtest.h>

#include "ui/main_window/translations.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantor"));
    vantor::ui::installTranslations(application, vantor::UiLanguage::kChinese);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
