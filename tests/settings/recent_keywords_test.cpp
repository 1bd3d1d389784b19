#include "settings/recent_keywords.h"

#include <gtest/gtest.h>

#include <fstream>

#include "settings/settings_file.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using test::readWhole;
using Keywords = std::vector<std::string>;

TEST(RecentKeywords, NewestFirstWithoutRepeatsAndAtMostTen) {
    Keywords k;
    for (int i = 0; i < 12; ++i)
        k = pushRecentKeyword(std::move(k), "k" + std::to_string(i));
    ASSERT_EQ(k.size(), 10u);
    EXPECT_EQ(k.front(), "k11");
    EXPECT_EQ(k.back(), "k2");
    k = pushRecentKeyword(std::move(k), "k5");
    EXPECT_EQ(k[0], "k5");
    EXPECT_EQ(k[1], "k11");
    EXPECT_EQ(std::count(k.begin(), k.end(), "k5"), 1);
    EXPECT_EQ(pushRecentKeyword(k, ""), k);
}

TEST(RecentKeywords, LiveInTheirOwnSectionAndLeaveTheRestAsItIs) {
    // 角色 in code page 936; the folder lines, another section and a stray line stay byte-exact.
    const std::string before = "/out\r\n/game\n[Other]\r\nKeyword1=not ours\r\n";
    const std::string after = withRecentKeywords(before, {"角色", "body"});
    EXPECT_EQ(after,
              "/out\r\n/game\r\n[Other]\r\nKeyword1=not ours\r\n[IMGLocator]\r\n"
              "Keyword1=\xBD\xC7\xC9\xAB\r\nKeyword2=body\r\n");
    EXPECT_EQ(parseSettings(after), (Settings{"/out", "/game"}));
    EXPECT_EQ(parseRecentKeywords(after), (Keywords{"角色", "body"}));
    // Replacing the section keeps what follows it.
    const std::string again = withRecentKeywords(after + "[Later]\r\nx=1\r\n", {"hat"});
    EXPECT_EQ(again,
              "/out\r\n/game\r\n[Other]\r\nKeyword1=not ours\r\n[IMGLocator]\r\nKeyword1=hat\r\n"
              "[Later]\r\nx=1\r\n");
    // The section never takes a folder's place, and folder lines are never read as one.
    EXPECT_EQ(withRecentKeywords("", {"a"}), "\r\n\r\n[IMGLocator]\r\nKeyword1=a\r\n");
    EXPECT_TRUE(parseRecentKeywords("[IMGLocator]\r\nKeyword1=a\r\n").empty());
    // Out-of-order keys read in number order; junk keys are skipped.
    EXPECT_EQ(parseRecentKeywords("a\nb\n[IMGLocator]\nKeyword2=y\nKeywordX=z\nKeyword1=x\n"),
              (Keywords{"x", "y"}));
}

TEST(RecentKeywords, SurviveSavingTheSettings) {
    test::TempDir dir;
    const std::string profile = dir.file("profile.ini");
    ASSERT_TRUE(writeSettings(profile, {"/a", "/b"}));
    ASSERT_TRUE(writeRecentKeywords(profile, {"body", "hat"}));
    EXPECT_EQ(readSettings(profile, {"/x", "/y"}), (Settings{"/a", "/b"}));
    ASSERT_TRUE(writeSettings(profile, {"/c", "/d"}));
    EXPECT_EQ(readRecentKeywords(profile), (Keywords{"body", "hat"}));
    EXPECT_EQ(readWhole(profile), "/c\r\n/d\r\n[IMGLocator]\r\nKeyword1=body\r\nKeyword2=hat\r\n");
    EXPECT_TRUE(readRecentKeywords(dir.file("missing/profile.ini")).empty());
}

}  // namespace
}  // namespace vantor
