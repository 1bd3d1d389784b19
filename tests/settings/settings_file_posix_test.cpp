// The defaults follow $HOME and $XDG_CONFIG_HOME, the POSIX desktop's folders.
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "io/byte_stream.h"
#include "io/user_folders.h"
#include "settings/profile_location.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using test::readWhole;

// 地下城与勇士 and 测试 in code page 936.
const std::string kGameGbk = "\xB5\xD8\xCF\xC2\xB3\xC7\xD3\xEB\xD3\xC2\xCA\xBF";
const std::string kTestGbk = "\xB2\xE2\xCA\xD4";

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so a read right after it sees all the bytes.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Points $HOME at a known folder for the default game folder, and back afterwards.
class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // Copied before setenv, which may invalidate the pointer getenv returned. An unset HOME
        // leaves savedHome_ empty, which TearDown tells apart from a HOME set to an empty string.
        if (const char* home = std::getenv("HOME")) savedHome_ = home;
        setenv("HOME", "/home/测试", 1);
    }
    void TearDown() override {
        if (savedHome_) {
            setenv("HOME", savedHome_->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
    }

    // Spelled out in full rather than taken from defaultGameFolder(), so that the Defaults test
    // compares against an independent value. It must match the HOME set in SetUp.
    const std::string kGame = "/home/测试/地下城与勇士/ImagePacks2";

  private:
    std::optional<std::string> savedHome_;
};

TEST_F(SettingsFile, Defaults) {
    EXPECT_EQ(defaultGameFolder(), kGame);
}

TEST_F(SettingsFile, FirstStartWritesTheDefaultsInCodePage936WithCrLfCreatingTheFolder) {
    test::TempDir dir;
    // A fresh configuration folder: neither it nor the program's folder in it exist yet.
    const std::string profile = dir.file("配置/vantor/profile.ini");
    // Only the folders are given. The undo budget and the two quality choices keep their defaults,
    // which is why the expected file has two lines and no section.
    const Settings defaults{"/home/测试/Pictures/Vantor", kGame};

    // With no file there, this one call returns the defaults and also creates the folders and the
    // file. The second read below passes other defaults, so it can return the same settings only
    // by taking them from the file.
    const Settings s = readSettings(profile, defaults);
    EXPECT_EQ(s, defaults);
    EXPECT_EQ(readWhole(profile), "/home/" + kTestGbk + "/Pictures/Vantor\r\n/home/" + kTestGbk +
                                      "/" + kGameGbk + "/ImagePacks2\r\n");
    // Read again, the file gives the same.
    EXPECT_EQ(readSettings(profile, {"/other", "/other"}), s);
}

TEST_F(SettingsFile, ReadsExistingFilesWithoutRewritingThem) {
    // Fields left out of `expected` hold the defaults of Settings and are compared too. The
    // budgets 0, -5 and 1x must therefore all leave the default budget, and budgetMiB=9 under
    // [other] must not count as the undo budget.
    struct Case {
        const char* name;
        std::string bytes;
        Settings expected;  // "" stands for the default
    } cases[] = {
        {"two lines", "/out\r\n/res\r\n", {"/out", "/res"}},
        {"LF alone", "/out\n/res\n", {"/out", "/res"}},
        {"no final line end", "/out\r\n/res", {"/out", "/res"}},
        {"only one line", "/out\r\n", {"/out", ""}},
        {"empty first line", "\r\n/res\r\n", {"", "/res"}},
        {"only line ends", "\r\n\r\n", {"", ""}},
        {"lines after the second", "/out\r\n/res\r\n/more\r\n", {"/out", "/res"}},
        {"blanks kept", " /out \r\n\t/res\r\n", {" /out ", "\t/res"}},
        {"code page 936", "/" + kGameGbk + "\r\n/" + kTestGbk + "\n", {"/地下城与勇士", "/测试"}},
        {"undo budget", "/out\r\n/res\r\n[undo]\r\nbudgetMiB=64\r\n", {"/out", "/res", 64}},
        {"undo budget after other lines",
         "/out\n/res\n/more\n[other]\nbudgetMiB=9\n[undo]\nbudgetMiB=32",
         {"/out", "/res", 32}},
        {"unreadable undo budgets",
         "/out\n/res\n[undo]\nbudgetMiB=0\nbudgetMiB=-5\nbudgetMiB=1x\n",
         {"/out", "/res"}},
        {"dxt5 quality",
         "/out\r\n/res\r\n[undo]\r\nquality=high\r\n[dxt5]\r\nquality=high\r\n",
         {"/out", "/res", kDefaultUndoBudgetMiB, Dxt5Quality::kHigh}},
        {"unknown dxt5 quality", "/out\n/res\n[dxt5]\nquality=best\n", {"/out", "/res"}},
        {"png compression",
         "/out\n/res\n[png]\ncompression=small\n",
         {"/out", "/res", kDefaultUndoBudgetMiB, Dxt5Quality::kFast, PngCompression::kSmall}},
        {"unknown png compression", "/out\n/res\n[png]\ncompression=9\n", {"/out", "/res"}},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        writeFile(dir.file("profile.ini"), c.bytes);
        // Fills the empty folders with the same defaults that readSettings gets below. For
        // "/out\r\n" the output folder stays /out and the game folder becomes kGame.
        Settings expected = c.expected;
        if (expected.outputFolder.empty()) expected.outputFolder = "/default/out";
        if (expected.gameFolder.empty()) expected.gameFolder = kGame;
        EXPECT_EQ(readSettings(dir.file("profile.ini"), {"/default/out", kGame}), expected)
            << c.name;
        // Filling in a default must not write it back: a file with one line still has one line
        // after the read.
        EXPECT_EQ(readWhole(dir.file("profile.ini")), c.bytes) << c.name;
    }
}

TEST_F(SettingsFile, WriteAndReadRoundTripChinesePaths) {
    test::TempDir dir;
    const Settings s{"/数据/输出 目录", "/游戏/地下城与勇士/ImagePacks2"};
    ASSERT_TRUE(writeSettings(dir.file("profile.ini"), s));
    EXPECT_EQ(readWhole(dir.file("profile.ini")),
              "/\xCA\xFD\xBE\xDD/\xCA\xE4\xB3\xF6 \xC4\xBF\xC2\xBC\r\n/\xD3\xCE\xCF\xB7/" +
                  kGameGbk + "/ImagePacks2\r\n");
    EXPECT_EQ(readSettings(dir.file("profile.ini"), {"/x", "/y"}), s);

    // Overwriting keeps the file's mode.
    chmod(dir.file("profile.ini").c_str(), 0640);
    // If saving puts a new file in place of the old one, the mode has to be carried over, as a new
    // file would get its mode from the umask. The mask 0777 below strips the file type bits from
    // st_mode.
    ASSERT_TRUE(writeSettings(dir.file("profile.ini"), {"/a", "/b"}));
    struct stat st {};
    ASSERT_EQ(stat(dir.file("profile.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(readWhole(dir.file("profile.ini")), "/a\r\n/b\r\n");
}

TEST_F(SettingsFile, AnUndoBudgetOtherThanTheDefaultIsWrittenInItsOwnSection) {
    test::TempDir dir;
    // The third field is the undo budget in MiB.
    ASSERT_TRUE(writeSettings(dir.file("profile.ini"), {"/a", "/b", 16}));
    EXPECT_EQ(readWhole(dir.file("profile.ini")), "/a\r\n/b\r\n[undo]\r\nbudgetMiB=16\r\n");
    EXPECT_EQ(readSettings(dir.file("profile.ini"), {"/x", "/y"}), (Settings{"/a", "/b", 16}));

    // Rewritten beside the other sections, which keep their lines; back to the default, gone.
    ASSERT_TRUE(ByteStream::fromText("/a\r\n/b\r\n[undo]\r\nbudgetMiB=16\r\n[IMGLocator]\r\n"
                                     "Keyword1=body\r\n")
                    .saveToFile(dir.file("profile.ini")));
    // The old [undo] section is taken out and the new one added at the end, so it moves from
    // before [IMGLocator] to after it. A second [undo] section must not appear.
    ASSERT_TRUE(writeSettings(dir.file("profile.ini"), {"/c", "/d", 32}));
    EXPECT_EQ(readWhole(dir.file("profile.ini")),
              "/c\r\n/d\r\n[IMGLocator]\r\nKeyword1=body\r\n[undo]\r\nbudgetMiB=32\r\n");
    ASSERT_TRUE(writeSettings(dir.file("profile.ini"), {"/c", "/d"}));
    EXPECT_EQ(readWhole(dir.file("profile.ini")), "/c\r\n/d\r\n[IMGLocator]\r\nKeyword1=body\r\n");
}

TEST_F(SettingsFile, TheDxt5QualityAndPngCompressionAreWrittenInTheirSectionsBesideTheOthers) {
    test::TempDir dir;
    ASSERT_TRUE(ByteStream::fromText("/a\r\n/b\r\n[IMGLocator]\r\nKeyword1=body\r\n")
                    .saveToFile(dir.file("profile.ini")));
    // kFast is the default for Dxt5Quality but not for PngCompression, so here it does get a
    // section of its own.
    const Settings high{"/a", "/b", 16, Dxt5Quality::kHigh, PngCompression::kFast};
    ASSERT_TRUE(writeSettings(dir.file("profile.ini"), high));
    EXPECT_EQ(readWhole(dir.file("profile.ini")),
              "/a\r\n/b\r\n[IMGLocator]\r\nKeyword1=body\r\n[undo]\r\nbudgetMiB=16\r\n"
              "[dxt5]\r\nquality=high\r\n[png]\r\ncompression=fast\r\n");
    EXPECT_EQ(readSettings(dir.file("profile.ini"), {"/x", "/y"}), high);
    // The two choices left out go back to their defaults, and their sections disappear. The budget
    // of 16 is still not the default, so [undo] stays.
    ASSERT_TRUE(writeSettings(dir.file("profile.ini"), {"/a", "/b", 16}));
    EXPECT_EQ(readWhole(dir.file("profile.ini")),
              "/a\r\n/b\r\n[IMGLocator]\r\nKeyword1=body\r\n[undo]\r\nbudgetMiB=16\r\n");
}

TEST_F(SettingsFile, FoldersThatCannotBeReadBackAreRefusedAndTheOldFileStays) {
    test::TempDir dir;
    ASSERT_TRUE(writeSettings(dir.file("profile.ini"), {"/a", "/b"}));
    // Each entry breaks one folder and leaves the other valid, so both fields are checked. A line
    // break would shift the lines: "/two\nlines" would read back as the output folder /two and the
    // game folder lines. The length 10 is needed for the zero byte: 5 characters, the zero, then 4
    // more; without it the string would end after "/zero".
    const Settings refused[] = {
        {"/emoji\xF0\x9F\x98\x80", "/b"},  // not in code page 936
        {"/a", "/\xFF"},                   // not UTF-8
        {"/two\nlines", "/b"},
        {"/a", std::string("/zero\0byte", 10)},
    };
    for (const auto& s : refused) {
        EXPECT_FALSE(writeSettings(dir.file("profile.ini"), s))
            << s.outputFolder << " " << s.gameFolder;
    }
    // Compared once after all the refusals, so none of them may have truncated or partly written
    // the file.
    EXPECT_EQ(readWhole(dir.file("profile.ini")), "/a\r\n/b\r\n");
}

TEST_F(SettingsFile, AFileThatCannotBeReadOrCreatedGivesTheDefaultsAndSaysWhyItWasNotWritten) {
    test::TempDir dir;
    const Settings defaults{"/out", kGame};
    // A folder where the file should be: it can be neither read nor replaced.
    std::filesystem::create_directory(dir.file("profile.ini"));
    // The path exists but is a directory. The read falls back to the defaults, and the attempt
    // must leave the directory as it is.
    EXPECT_EQ(readSettings(dir.file("profile.ini"), defaults), defaults);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("profile.ini")));

    // A file where the profile's folder should be.
    writeFile(dir.file("blocked"), "x");
    // "blocked" is a regular file, so no folder can be created below it, whatever permissions the
    // test runs with.
    const std::string blocked = dir.file("blocked/vantor/profile.ini");
    EXPECT_EQ(readSettings(blocked, defaults), defaults);
    // The result converts to false on failure and carries the reason: kSystem comes with a nonzero
    // system error. The test does not pin the exact error number.
    const ProfileWrite written = writeSettings(blocked, {"/a", "/b"});
    EXPECT_FALSE(written);
    EXPECT_EQ(written.problem, ProfileWrite::Problem::kSystem);
    EXPECT_NE(written.error, 0);
    EXPECT_EQ(readWhole(dir.file("blocked")), "x");

    // Nothing blocks this path; the emoji alone makes the write fail, so the problem is the text
    // and not the system.
    EXPECT_EQ(writeSettings(dir.file("p.ini"), {"/\xF0\x9F\x98\x80", "/b"}).problem,
              ProfileWrite::Problem::kNotStorable);
}

TEST(ProfileLocation, AChosenFileThenAPortableCopyThenTheUsersConfigurationFolder) {
    test::TempDir dir;
    const std::string program = dir.file("program");
    std::filesystem::create_directory(program);
    EXPECT_EQ(profilePath("/x/my.ini", program, "/home/u/.config"), "/x/my.ini");
    EXPECT_EQ(profilePath("", program, "/home/u/.config"), "/home/u/.config/vantor/profile.ini");
    // An empty program folder rules out the portable copy, and the search goes on to the
    // configuration folder.
    EXPECT_EQ(profilePath("", "", "/cfg"), "/cfg/vantor/profile.ini");
    // An empty file is enough: from here on the portable copy wins over the configuration folder
    // because it exists, not because of what it holds. A chosen file still comes before it.
    writeFile(program + "/profile.ini", "");
    EXPECT_EQ(profilePath("", program, "/home/u/.config"), program + "/profile.ini");
    EXPECT_EQ(profilePath("/x/my.ini", program, "/home/u/.config"), "/x/my.ini");
}

TEST_F(SettingsFile, TheConfigurationFolderFollowsXdgConfigHomeWhenItIsAbsolute) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied before the first setenv for the same reason as HOME. The fixture restores only HOME,
    // so this test has to put this variable back itself.
    const std::optional<std::string> restore =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(userConfigFolder(), "/cfg");
    // A relative value is ignored as if the variable were unset, and the folder falls back to
    // .config under the HOME from SetUp.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(userConfigFolder(), "/home/测试/.config");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(userConfigFolder(), "/home/测试/.config");
    // The variable is unset at this point, so nothing is left to do if it had no value before. The
    // checks above are EXPECT and not ASSERT, so a failed one still reaches this line.
    if (restore) setenv("XDG_CONFIG_HOME", restore->c_str(), 1);
}

}  // namespace
}  // namespace vantor
