/*
 * Runs the search command on a small folder of archives and compares its rows, JSON, CSV file,
 * messages and exit status with exact text. The fixture writes the archives anew for each test,
 * with entry names stored in code page 936, while keywords and console output are UTF-8, so the
 * tests also cover the conversion both ways. Expected rows are built from the fixture's path
 * members, which carry the system's separators. Later tests add a profile that supplies the
 * folder, or unreadable archives beside the good ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "io/byte_stream.h"

#include "lookup/archive_fixture.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using test::runCli;
const std::string kCli = VANTOR_CLI;

// 角色 in code page 936.
const std::string kRoleGbk = "\xBD\xC7\xC9\xAB";

// The entries are chosen to tell matching rules apart: "Body.img" differs from the keyword "body"
// only in case, "x/body.img" has it in the middle, and sub/c.npk has it in a folder below the one
// searched.
class CliSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(test::writeArchive(
            dir.file("sprite_" + std::string("角色") + ".NPK"),
            {{"body/" + kRoleGbk + ".img", 2}, {"Body.img", 4}, {"other.bin", 0}}));
        ASSERT_TRUE(test::writeArchive(dir.file("b.npk"), {{"x/body.img", 6}}));
        std::filesystem::create_directory(dir.file("sub"));
        ASSERT_TRUE(test::writeArchive(dir.file("sub/c.npk"), {{"body.img", 2}}));
    }
    // Has to stay above the two paths below: members are initialised in order of declaration, and
    // their initialisers call dir.file().
    test::TempDir dir;
    // As the program joins a folder and a name: with the system's separator.
    const std::string a = test::systemForm(dir.file("sprite_角色.NPK"));
    const std::string b = test::systemForm(dir.file("b.npk"));
};

// Rows hold archive name, entry name, IMG version and full path, separated by tabs. "Body.img" is
// missing because case counts, and sub/c.npk because subfolders are not searched.
TEST_F(CliSearch, PrintsOneUtf8RowPerHit) {
    const auto r = runCli(kCli, {"search", dir.path(), "body"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "b.npk\tx/body.img\t6\t" + b + "\n" + "sprite_角色.NPK\tbody/角色.img\t2\t" +
                         a + "\n");
    EXPECT_EQ(r.err, "");  // no progress bar when stderr is no terminal

    // An empty keyword matches every entry of the searched folder, even other.bin, which has
    // version 0; the archive in the subfolder still stays out.
    const auto all = runCli(kCli, {"search", dir.path(), ""});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, "b.npk\tx/body.img\t6\t" + b + "\n" + "sprite_角色.NPK\tbody/角色.img\t2\t" +
                           a + "\n" + "sprite_角色.NPK\tBody.img\t4\t" + a + "\n" +
                           "sprite_角色.NPK\tother.bin\t0\t" + a + "\n");
}

TEST_F(CliSearch, WritesJsonAndTheCsvFile) {
    const std::string csv = dir.file("hits.csv");
    const auto r = runCli(kCli, {"search", dir.path(), "角色", "--json", "--csv", csv});
    ASSERT_EQ(r.status, 0) << r.err;
    // The archive's own file name contains the keyword too, yet the count is 1 and not 3: only
    // entry names are matched. The paths go through dump() so that backslashes are escaped as the
    // program escapes them.
    EXPECT_EQ(r.out, "{\"folder\":" + nlohmann::json(dir.path()).dump() +
                         ",\"keyword\":\"角色\",\"count\":1,\"hits\":[{\"npk\":"
                         "\"sprite_角色.NPK\",\"img\":\"body/角色.img\",\"version\":2,"
                         "\"path\":" +
                         nlohmann::json(a).dump() + "}]}\n");
    // Unlike stdout, the CSV file is in code page 936 and ends its lines with CR LF.
    EXPECT_EQ(test::readWhole(csv), "NPK list, IMG list, IMG version, NPK path\r\nsprite_" +
                                        kRoleGbk + ".NPK,body/" + kRoleGbk + ".img,2," +
                                        test::systemForm(dir.file("sprite_")) + kRoleGbk +
                                        ".NPK\r\n");
}

TEST_F(CliSearch, ReportsABadFolderOrCsvPath) {
    const auto missing = runCli(kCli, {"search", dir.file("missing"), "x"});
    EXPECT_EQ(missing.status, 1);
    // The folder is repeated as it was given, so systemForm is not applied here.
    EXPECT_EQ(missing.err, "vantor-cli: " + dir.file("missing") + ": not a folder\n");

    // The keyword "x" does have a hit, so the status comes from the CSV file alone; its missing
    // folders are not created.
    const auto csv = runCli(kCli, {"search", dir.path(), "x", "--csv", dir.file("no/such/x.csv")});
    EXPECT_EQ(csv.status, 1);
    EXPECT_NE(csv.err.find("cannot write file"), std::string::npos) << csv.err;

    EXPECT_EQ(runCli(kCli, {"search"}).status, 2);
}

// With a single argument, search takes it as the keyword and reads the folder from the second line
// of the profile.
TEST_F(CliSearch, AKeywordAloneSearchesTheGameFolderOfTheProfile) {
    test::TempDir settings;
    const std::string profile = settings.file("my.ini");
    ASSERT_TRUE(ByteStream::fromText("/out\r\n" + dir.path() + "/sub\r\n").saveToFile(profile));
    const auto r = runCli(kCli, {"--profile", profile, "search", "body"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The folder keeps the spelling it has in the profile; only the separator added before the
    // file name is the system's.
    EXPECT_EQ(r.out, "c.npk\tbody.img\t2\t" + dir.file("sub") + test::systemForm("/c.npk") + "\n");

    // No profile to read, or no game folder in it: a usage error naming the file.
    ASSERT_TRUE(ByteStream::fromText("/out\r\n").saveToFile(settings.file("half.ini")));
    for (const std::string& file : {settings.file("missing.ini"), settings.file("half.ini")}) {
        // Also covers the "--profile=FILE" spelling; the run above passes the file as a separate
        // argument.
        const auto bad = runCli(kCli, {"--profile=" + file, "search", "body"});
        EXPECT_EQ(bad.status, 2) << file;
        EXPECT_EQ(bad.out, "");
        EXPECT_TRUE(bad.err.starts_with("vantor-cli: search: no FOLDER given, and " + file))
            << bad.err;
    }
}

TEST_F(CliSearch, ArchivesItCannotReadAreNamedAndTheStatusIsOne) {
    // Empty, garbage and cut short: each named on stderr; the hits of the others still come.
    ASSERT_TRUE(ByteStream().saveToFile(dir.file("empty.npk")));
    ASSERT_TRUE(ByteStream::fromText("garbage, not an archive").saveToFile(dir.file("junk.npk")));
    ByteStream whole;
    ASSERT_TRUE(whole.loadFromFile(b));
    // Keeps only the first 100 bytes of b.npk, an archive that is good in itself.
    ASSERT_TRUE(ByteStream::fromBytes(whole.bytes().first(100)).saveToFile(dir.file("cut.npk")));
    const auto r = runCli(kCli, {"search", dir.path(), "body"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "b.npk\tx/body.img\t6\t" + b + "\n" + "sprite_角色.NPK\tbody/角色.img\t2\t" +
                         a + "\n");
    for (const char* name : {"cut.npk", "empty.npk", "junk.npk"})
        EXPECT_NE(r.err.find(test::systemForm(dir.file(name)) + ": cannot be read"),
                  std::string::npos)
            << r.err;
    // One line for each unreadable archive and nothing else, so no summary may be added to stderr.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 3) << r.err;
}

}  // namespace
}  // namespace vantor
