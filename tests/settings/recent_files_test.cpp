/*
 * Checks the recent-files list first as a plain vector passed through pushRecentFile, then as a
 * section of the profile file. The file test interleaves writes of the settings, the keywords and
 * the files, since the three share one profile and none may disturb the others.
 */
#include "settings/recent_files.h"

#include <gtest/gtest.h>

#include "io/byte_stream.h"
#include "settings/recent_keywords.h"
#include "settings/settings_file.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

TEST(RecentFiles, NewestFirstTenAtMostAndOnlyPathsTheFileCanHold) {
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i)
        paths = pushRecentFile(std::move(paths), "/a/" + std::to_string(i) + ".npk");
    // The loop leaves 11 down to 2. Pushing 4 again moves it to the front instead of adding a
    // copy, so nothing falls off and 2 is still last.
    paths = pushRecentFile(std::move(paths), "/a/4.npk");
    ASSERT_EQ(paths.size(), kRecentFileCount);
    EXPECT_EQ(paths[0], "/a/4.npk");
    EXPECT_EQ(paths[1], "/a/11.npk");
    EXPECT_EQ(paths[9], "/a/2.npk");
    // Code page 936 has no emoji, and a path cannot span lines: neither would read back.
    EXPECT_EQ(pushRecentFile(paths, "/a/\xF0\x9F\x98\x80.npk"), paths);
    EXPECT_EQ(pushRecentFile(paths, "/a/b\nc.npk"), paths);
    EXPECT_EQ(pushRecentFile(paths, "/资源/角色.npk").front(), "/资源/角色.npk");
}

TEST(RecentFiles, KeptInASectionOfTheirOwn) {
    vantor::test::TempDir dir;
    const std::string profile = dir.file("profile.ini");
    ASSERT_TRUE(writeSettings(profile, {"/out", "/game"}));
    ASSERT_TRUE(writeRecentKeywords(profile, {"coat"}));
    ASSERT_TRUE(writeRecentFiles(profile, {"/x/角色.npk", "/y/b.img"}));
    ASSERT_TRUE(writeRecentKeywords(profile, {"hat", "coat"}));
    EXPECT_EQ(readRecentFiles(profile), (std::vector<std::string>{"/x/角色.npk", "/y/b.img"}));
    EXPECT_EQ(readRecentKeywords(profile), (std::vector<std::string>{"hat", "coat"}));
    // The fallback folders differ from the stored ones, so a lost folder line would show up here.
    const Settings s = readSettings(profile, {"/x", "/y"});
    EXPECT_EQ(s.outputFolder, "/out");
    EXPECT_EQ(s.gameFolder, "/game");
    ByteStream bytes;
    ASSERT_TRUE(bytes.loadFromFile(dir.file("profile.ini")));
    const std::string text(reinterpret_cast<const char*>(bytes.bytes().data()), bytes.length());
    // Compared as raw bytes, because a read back through readRecentFiles would not show which
    // encoding was stored.
    EXPECT_NE(text.find("[RecentFiles]\r\nFile1=/x/\xBD\xC7\xC9\xAB.npk\r\nFile2=/y/b.img\r\n"),
              std::string::npos);
    EXPECT_TRUE(readRecentFiles(dir.file("missing/profile.ini")).empty());
}

}  // namespace
}  // namespace vantor
