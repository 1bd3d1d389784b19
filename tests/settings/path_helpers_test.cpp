/*
 * Runs tables of paths through the three path helpers and compares each result with the expected
 * text, printing the input on a mismatch.
 */
#include "settings/path_helpers.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(PathHelpers, FileNamePartIsTheTextAfterTheLastSeparator) {
    const struct {
        std::string_view path, part;
    } cases[] = {
        {"sprite/character/swordman/coat0000.img", "coat0000.img"},
        {"D:\\out\\c.NPK", "c.NPK"},
        {"a\\b/c\\d.img", "d.img"},
        {"plain.img", "plain.img"},
        {"folder/", ""},
        {"", ""},
        {"地下城/角色.img", "角色.img"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileNamePart(c.path), c.part) << c.path;
}

TEST(PathHelpers, SafeFileNameAndEntryNameFromFile) {
    const struct {
        std::string_view in, safe, entry;
    } cases[] = {
        {"sprite/character/coat0000.img", "sprite_character_coat0000.img",
         "sprite/character/coat0000.img"},
        {"sprite_character_coat0000.img", "sprite_character_coat0000.img",
         "sprite/character/coat0000.img"},
        {"C:\\a\\b.img", "C_a_b.img", "C:\\a\\b.img"},
        {"a::b", "ab", "a::b"},
        {"../..", ".._..", "../.."},
        {"地下城/角色_1.img", "地下城_角色_1.img", "地下城/角色/1.img"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(safeFileName(c.in), c.safe) << c.in;
        EXPECT_EQ(entryNameFromFile(c.in), c.entry) << c.in;
    }
}

}  // namespace
}  // namespace vantor
