/*
 * Checks how the interface language is chosen and stored. An explicit choice wins over the locale
 * name; the automatic choice falls to Chinese for the zh locales and for the bare C and POSIX
 * ones, and to English for the others tried. The choice shares one profile file with the folder
 * settings and the workspace settings, so the storage test writes all three and then checks that
 * none has disturbed another.
 */
#include "settings/language_settings.h"

#include <gtest/gtest.h>

#include "io/byte_stream.h"
#include "settings/settings_file.h"
#include "settings/workspace_settings.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

TEST(LanguageSettings, TheChoiceOrTheSystemLocaleDecides) {
    const struct {
        UiLanguage choice;
        const char* locale;
        UiLanguage spoken;
    } cases[] = {
        {UiLanguage::kAutomatic, "zh_CN", UiLanguage::kChinese},
        {UiLanguage::kAutomatic, "zh_TW", UiLanguage::kChinese},
        {UiLanguage::kAutomatic, "C", UiLanguage::kChinese},
        {UiLanguage::kAutomatic, "POSIX", UiLanguage::kChinese},
        {UiLanguage::kAutomatic, "en_US", UiLanguage::kEnglish},
        {UiLanguage::kAutomatic, "de_DE", UiLanguage::kEnglish},
        {UiLanguage::kChinese, "en_US", UiLanguage::kChinese},
        {UiLanguage::kEnglish, "zh_CN", UiLanguage::kEnglish},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveLanguage(c.choice, c.locale), c.spoken) << c.locale;
}

TEST(LanguageSettings, KeptInASectionOfItsOwn) {
    test::TempDir dir;
    const std::string profile = dir.file("profile.ini");
    EXPECT_EQ(readLanguageSetting(profile), UiLanguage::kAutomatic);
    ASSERT_TRUE(writeSettings(profile, {"/out", "/game"}));
    ASSERT_TRUE(writeWorkspaceSettings(profile, {}));
    // Automatic comes last on purpose: by then the file holds Chinese, so reading automatic back
    // proves that the stored choice was replaced or removed.
    for (const UiLanguage language :
         {UiLanguage::kEnglish, UiLanguage::kChinese, UiLanguage::kAutomatic}) {
        ASSERT_TRUE(writeLanguageSetting(profile, language));
        EXPECT_EQ(readLanguageSetting(profile), language);
    }
    EXPECT_EQ(readSettings(profile, {}), (Settings{"/out", "/game"}));
    EXPECT_EQ(readWorkspaceSettings(profile), WorkspaceSettings{});
    // The first two lines are the folders, so the section starts on the third; a language name
    // that is not known reads as automatic.
    EXPECT_EQ(parseLanguageSetting("/o\r\n/g\r\n[Language]\r\nlanguage=klingon\r\n"),
              UiLanguage::kAutomatic);
}

}  // namespace
}  // namespace vantor
