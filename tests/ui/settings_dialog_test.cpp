// SettingsDialog and the settings the window starts with.

#include <filesystem>
#include <fstream>

#include <QComboBox>
#include <QLineEdit>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "context_fixture.h"
#include "document_files.h"
#include "scripted_platform.h"
#include "settings/settings_file.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/main_window/help_page.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/translations.h"

namespace vantor::ui {
namespace {

using test::Q;
using test::RecordedMessage;
using test::ScriptedPlatform;

// The refusal browse() gives for a path of one character.
const RecordedMessage kInvalidFolder{QStringLiteral("并不是有效的文件夹喵！"),
                                     QStringLiteral("提示喵"), MessageButtons::kOk, false};

// The dialog over a context of its own; the tests that need the window build one.
class SettingsDialogTest : public ::testing::Test {
  protected:
    // The profile path is set before the dialog opens, so a save goes to the temporary directory.
    // The file itself does not exist until onOk() writes it, which lets a test prove that nothing
    // was saved.
    void SetUp() override {
        editor.settings.profilePath = Q(dir.file("profile.ini"));
        dialog.present();
    }
    // profile.ini as the editor would read it back.
    vantor::Settings Stored() const {
        // No test expects "/none", so a comparison cannot pass on the folders handed in here
        // instead of those in the file.
        return vantor::readSettings(dir.file("profile.ini"), {"/none", "/none"});
    }

    // The order of these members matters: platform and dialog are initialised from editor, and dir
    // is destroyed last, after the editor whose profile path points into it.
    vantor::test::TempDir dir;
    test::EditorFixture editor{EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
    ScriptedPlatform& platform = editor.platform;
    SettingsDialog& dialog = *new SettingsDialog(editor.context);  // a child of the shell
};

TEST_F(SettingsDialogTest, OpensWithTheWindowsFolders) {
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("软件设置"));
    EXPECT_EQ(dialog.outputEdit().text(), QStringLiteral("/out"));
    EXPECT_EQ(dialog.gameEdit().text(), QStringLiteral("/game"));
}

TEST_F(SettingsDialogTest, TheLanguageChoiceIsKeptAndTakesEffectAtTheNextStart) {
    // Entry 0 is automatic and entry 2 is English; the index is what the test sets and reads back.
    EXPECT_EQ(dialog.languageBox().currentIndex(), 0);  // automatic
    dialog.languageBox().setCurrentIndex(2);
    dialog.onOk();
    EXPECT_EQ(
        platform.MessageTexts(),
        std::vector<QString>{QStringLiteral("已保存设置喵！界面语言在下次启动Vantor时生效。")});
    EXPECT_EQ(vantor::readLanguageSetting(dir.file("profile.ini")), vantor::UiLanguage::kEnglish);
    // The next start speaks English whatever the system's language.
    EXPECT_EQ(spokenLanguage(Q(dir.file("profile.ini"))), vantor::UiLanguage::kEnglish);
    dialog.present();
    // present() fills the box from what was saved, so the choice survives closing and reopening.
    EXPECT_EQ(dialog.languageBox().currentIndex(), 2);
    // Saved again unchanged: a plain success.
    platform.ClearMessages();
    // The language is the same as the saved one this time, so no restart notice is due: the
    // success goes to the shell and not to a message box.
    dialog.onOk();
    EXPECT_TRUE(platform.Messages().empty());
    EXPECT_EQ(editor.shell.successes.back(), QStringLiteral("已保存设置喵！"));
}

// browse(false) fills the output folder and browse(true) the game folder. Of the four answers "/"
// is one character long and refused with a message, the cancelled dialog is passed over silently,
// and the two longer paths are taken, so exactly one message remains at the end.
TEST_F(SettingsDialogTest, BrowseTakesOnlyPathsLongerThanOneCharacter) {
    platform.AnswerFolder(QStringLiteral("/data/输出"));
    dialog.browse(false);
    platform.AnswerFolder(QStringLiteral("/"));
    dialog.browse(true);
    platform.AnswerFolder(std::nullopt);
    dialog.browse(true);
    platform.AnswerFolder(QStringLiteral("/g2"));
    dialog.browse(true);
    EXPECT_EQ(platform.Messages(), std::vector<RecordedMessage>{kInvalidFolder});
    EXPECT_EQ(dialog.outputEdit().text(), QStringLiteral("/data/输出"));
    EXPECT_EQ(dialog.gameEdit().text(), QStringLiteral("/g2"));
    EXPECT_EQ(editor.settings.outputFolder, QStringLiteral("/out"));  // nothing taken before "确定"
}

TEST_F(SettingsDialogTest, OkWritesTheFileAndTakesTheFolders) {
    platform.AnswerFolder(QStringLiteral("/data/输出"));
    dialog.browse(false);
    dialog.onOk();
    // A plain success is reported through the shell, so the platform's message list stays empty.
    EXPECT_TRUE(platform.Messages().empty());
    EXPECT_EQ(editor.shell.successes, std::vector<QString>{QStringLiteral("已保存设置喵！")});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(editor.settings.outputFolder, QStringLiteral("/data/输出"));
    EXPECT_EQ(editor.settings.gameFolder, QStringLiteral("/game"));
    // Only the output folder was browsed; the game folder is written along with it from the
    // dialog's other field.
    EXPECT_EQ(Stored(), (vantor::Settings{"/data/输出", "/game"}));

    // A window constructed over that folder starts with them.
    const EditorSettings read = readEditorSettings(Q(dir.file("profile.ini")));
    EXPECT_EQ(read.outputFolder, QStringLiteral("/data/输出"));
    EXPECT_EQ(read.gameFolder, QStringLiteral("/game"));
}

TEST_F(SettingsDialogTest, TheUndoBudgetComesFromTheSettingsAndOkKeepsIt) {
    // The third value is the undo budget in MiB. The window turns it into bytes for the history: 8
    // << 20 is 8388608.
    MainWindow window{platform, EditorSettings{QStringLiteral("/out"), QStringLiteral("/game"), 8}};
    EXPECT_EQ(window.document().history().budget(), std::uint64_t{8} << 20);
    // Set before OK is pressed, so that this window too writes into the temporary directory; its
    // settings are separate from those of the fixture's editor.
    window.settings().profilePath = Q(dir.file("profile.ini"));
    window.triggerCommand(kCmdSettings);
    window.settingsDialog().onOk();
    // The test never touches the budget in the dialog, so the 8 shows that OK carries the value
    // over instead of dropping it or writing a default.
    EXPECT_EQ(Stored().undoBudgetMiB, 8u);
    EXPECT_EQ(readEditorSettings(Q(dir.file("profile.ini"))).undoBudgetMiB, 8u);
}

TEST_F(SettingsDialogTest, TheDxt5QualityAndPngCompressionRoundTripThroughTheFileAndTheWindow) {
    EXPECT_EQ(dialog.qualityBox().currentIndex(), 0);      // fast until chosen otherwise
    EXPECT_EQ(dialog.compressionBox().currentIndex(), 1);  // default
    dialog.qualityBox().setCurrentIndex(1);
    dialog.compressionBox().setCurrentIndex(2);
    dialog.onOk();
    // OK must reach three readers: the settings in memory, the file as readSettings sees it, and
    // the file as readEditorSettings sees it.
    EXPECT_EQ(editor.settings.dxt5Quality, vantor::Dxt5Quality::kHigh);
    EXPECT_EQ(editor.settings.pngCompression, vantor::PngCompression::kSmall);
    EXPECT_EQ(Stored().dxt5Quality, vantor::Dxt5Quality::kHigh);
    EXPECT_EQ(Stored().pngCompression, vantor::PngCompression::kSmall);
    const EditorSettings read = readEditorSettings(Q(dir.file("profile.ini")));
    EXPECT_EQ(read.dxt5Quality, vantor::Dxt5Quality::kHigh);
    EXPECT_EQ(read.pngCompression, vantor::PngCompression::kSmall);
    // A second window built from the values just read stands for the next start; its own dialog
    // must show the same choices.
    MainWindow window{platform, read};
    window.triggerCommand(kCmdSettings);
    EXPECT_EQ(window.settingsDialog().qualityBox().currentIndex(), 1);
    EXPECT_EQ(window.settingsDialog().compressionBox().currentIndex(), 2);
    // "恢复默认" puts "fast" and "default" back; "取消" keeps what the window has.
    window.settingsDialog().restoreDefaults();
    // restoreDefaults() changes just the controls. The window's settings still hold "high" and
    // "small", which is why cancelling afterwards leaves them in place.
    EXPECT_EQ(window.settingsDialog().qualityBox().currentIndex(), 0);
    EXPECT_EQ(window.settingsDialog().compressionBox().currentIndex(), 1);
    window.settingsDialog().onCancel();
    EXPECT_EQ(window.settings().dxt5Quality, vantor::Dxt5Quality::kHigh);
    EXPECT_EQ(window.settings().pngCompression, vantor::PngCompression::kSmall);
}

TEST_F(SettingsDialogTest, DefaultsThenCancelChangeNothing) {
    dialog.restoreDefaults();
    // A folder of the user's, never the working directory.
    EXPECT_EQ(dialog.outputEdit().text(),
              QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) +
                  QStringLiteral("/Vantor"));
    EXPECT_EQ(dialog.gameEdit().text(), Q(vantor::defaultGameFolder()));
    dialog.onCancel();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(editor.settings.outputFolder, QStringLiteral("/out"));
    // SetUp only names the profile, so a file at this path could only come from a save.
    EXPECT_FALSE(std::filesystem::exists(dir.file("profile.ini")));
    // The next opening shows the window's folders again.
    dialog.present();
    // Opening refills the fields from the settings, so the defaults left behind by the cancelled
    // visit are gone.
    EXPECT_EQ(dialog.outputEdit().text(), QStringLiteral("/out"));
}

TEST_F(SettingsDialogTest, AFileThatCannotBeWrittenSaysWhyAndTheChoiceHoldsForTheSession) {
    // A regular file where the profile's folder would be created.
    std::ofstream(dir.file("blocked"), std::ios::binary) << "x";
    // The path runs through "blocked", a regular file, so the folder "blocked/vantor" cannot be
    // created and the save fails with the system's "Not a directory", quoted in the message below.
    editor.settings.profilePath = Q(dir.file("blocked/vantor/profile.ini"));
    platform.AnswerFolder(QStringLiteral("/elsewhere"));
    dialog.browse(false);
    dialog.onOk();
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<QString>{
                  QStringLiteral("设置保存失败喵！\n") + Q(dir.file("blocked/vantor/profile.ini")) +
                  QStringLiteral("\nNot a directory\n新的设置只在这次运行中有效。")});
    // A failed save still closes the dialog and still updates the settings in memory; just the
    // file is missing.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(editor.settings.outputFolder, QStringLiteral("/elsewhere"));
    // The file standing in the way must not be replaced by a folder or written over.
    EXPECT_EQ(vantor::test::readWhole(dir.file("blocked")), "x");
}

TEST(HelpPage, TheGuideOfTheLanguageSpoken) {
    for (const auto& [language, name] : {std::pair{vantor::UiLanguage::kChinese, "help.html"},
                                         std::pair{vantor::UiLanguage::kEnglish, "help_en.html"}}) {
        // Besides the name chosen for the language, the page must exist on disk where the path
        // points.
        const QString page = helpPagePath(language);
        EXPECT_TRUE(page.endsWith(QString::fromUtf8(name))) << page.toStdString();
        EXPECT_TRUE(std::filesystem::is_regular_file(page.toStdString()));
    }
}

}  // namespace
}  // namespace vantor::ui
