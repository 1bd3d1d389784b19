// The real-platform UI tests: Qt on the X display of the environment (CTest runs them under
// on_desktop.sh, on Xvfb under openbox), not offscreen. They speak Chinese, the language they are
// written in, unless VANTOR_TEST_LANGUAGE=en asks for English (the tests of the English window).

#include <cstdlib>
#include <string_view>

#include <QApplication>

#include <gtest/gtest.h>

#include "ui/main_window/translations.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantor"));
    const char* language = std::getenv("VANTOR_TEST_LANGUAGE");
    const bool english = language != nullptr && std::string_view(language) == "en";
    if (!vantor::ui::installTranslations(
            application, english ? vantor::UiLanguage::kEnglish : vantor::UiLanguage::kChinese))
        return 2;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
