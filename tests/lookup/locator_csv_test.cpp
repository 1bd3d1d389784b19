/*
 * Checks the table of IMG search hits in both forms, as text compared byte for byte and as a file
 * written to a folder. The text tests pin the GBK encoding, the CR LF line ends and the quoting.
 * The file test builds on them, since it takes the result of locatorCsvText as the content
 * writeLocatorCsv must have stored.
 */
#include "lookup/locator_csv.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

TEST(LocatorCsv, WritesGbkLinesWithCrLf) {
    // The first IMG name is given as GBK bytes already and must pass through unchanged, while the
    // archive name and path are UTF-8 and get converted.
    const ImgHit hits[] = {
        {"sprite_角色.NPK", "\xBD\xC7\xC9\xAB/body.img", 2, "/游戏/sprite_角色.NPK"},
        {"a.npk", "x.img", 0, "/games/a.npk"},
    };
    EXPECT_EQ(locatorCsvText(hits),
              "NPK list, IMG list, IMG version, NPK path\r\n"
              "sprite_\xBD\xC7\xC9\xAB.NPK,\xBD\xC7\xC9\xAB/body.img,2,"
              "/\xD3\xCE\xCF\xB7/sprite_\xBD\xC7\xC9\xAB.NPK\r\n"
              "a.npk,x.img,0,/games/a.npk\r\n");
    EXPECT_EQ(locatorCsvText({}), "NPK list, IMG list, IMG version, NPK path\r\n");
}

TEST(LocatorCsv, FieldsThatWouldSplitAreQuotedAndNothingIsCut) {
    // A comma, a quote or a line break forces quotes, and an inner quote is doubled. The emoji has
    // no GBK form, so its four bytes become one question mark.
    const ImgHit hits[] = {
        {"a,b.npk", "say \"hi\".img", 4, "/x,y/a,b.npk"},
        {"c.npk", "line\nbreak.img", 2, "/emoji\xF0\x9F\x98\x80/c.npk"},
    };
    EXPECT_EQ(locatorCsvText(hits),
              "NPK list, IMG list, IMG version, NPK path\r\n"
              "\"a,b.npk\",\"say \"\"hi\"\".img\",4,\"/x,y/a,b.npk\"\r\n"
              "c.npk,\"line\nbreak.img\",2,/emoji?/c.npk\r\n");
}

TEST(LocatorCsv, WritesTheResultFileIntoTheOutputFolder) {
    test::TempDir dir;
    const std::string output = dir.file("输出");  // created as needed
    const ImgHit hit{"a.npk", "x.img", 2, "/games/a.npk"};
    ASSERT_TRUE(writeLocatorCsv(output, std::span(&hit, 1)));
    EXPECT_EQ(test::readWhole(output + "/IMG查询结果.csv"), locatorCsvText(std::span(&hit, 1)));

    // An older file is replaced.
    ASSERT_TRUE(writeLocatorCsv(output, {}));
    EXPECT_EQ(test::readWhole(output + "/IMG查询结果.csv"),
              "NPK list, IMG list, IMG version, NPK path\r\n");

    // A file where the folder should be.
    const std::string blocked = dir.file("file");
    std::filesystem::copy_file(nativePath(output + "/IMG查询结果.csv"), nativePath(blocked));
    EXPECT_FALSE(writeLocatorCsv(blocked, {}));
}

}  // namespace
}  // namespace vantor
