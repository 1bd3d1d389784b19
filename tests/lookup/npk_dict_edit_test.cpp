#include "lookup/npk_dict_edit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lookup/npk_dictionary.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using Kind = NpkDictEdit::Kind;

// The three-line example, with LF only on its middle line and no end on the last, and a byte
// pair GBK does not define (\x80\x80), which must survive untouched.
const std::string kFile = "a.NPK,w1\r\nno comma \x80\x80\nb.NPK,c1,old";

TEST(NpkDictEdit, ChangesOneLineAndKeepsTheOthersBytes) {
    struct Case {
        const char* what;
        NpkDictEdit edit;
        std::optional<std::string> expected;
    } cases[] = {
        {"add in GBK, last",
         {Kind::kAdd, {}, "角色.NPK,资源"},
         "a.NPK,w1\r\nno comma "
         "\x80\x80\r\nb.NPK,c1,old\r\n\xBD\xC7\xC9\xAB.NPK,\xD7\xCA\xD4\xB4\r\n"},
        {"replace keeps the place",
         {Kind::kReplace, "b.NPK,c1,old", "b.NPK,c2"},
         "a.NPK,w1\r\nno comma \x80\x80\r\nb.NPK,c2\r\n"},
        {"remove", {Kind::kRemove, "a.NPK,w1", {}}, "no comma \x80\x80\r\nb.NPK,c1,old\r\n"},
        {"a line no longer there", {Kind::kRemove, "a.NPK,gone", {}}, std::nullopt},
        {"a new line GBK cannot hold", {Kind::kAdd, {}, "x.NPK,😀"}, std::nullopt},
        {"a new line with a break", {Kind::kReplace, "a.NPK,w1", "x.NPK,1\r\ny,2"}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editNpkDictBytes(kFile, c.edit), c.expected) << c.what;
    // Of two equal lines only the first goes.
    EXPECT_EQ(editNpkDictBytes("x,1\nx,1\n", {Kind::kRemove, "x,1", {}}), "x,1\r\n");
    EXPECT_EQ(editNpkDictBytes("", {Kind::kAdd, {}, "a.NPK,"}), "a.NPK,\r\n");
}

TEST(NpkDictEdit, ChecksTheLineBeforeItIsStored) {
    EXPECT_EQ(checkNpkDictLine("a.NPK", "note, more"), NpkDictLineProblem::kNone);
    EXPECT_EQ(checkNpkDictLine("", "n"), NpkDictLineProblem::kEmptyFileName);
    EXPECT_EQ(checkNpkDictLine("a,b.NPK", "n"), NpkDictLineProblem::kComma);
    EXPECT_EQ(checkNpkDictLine("a.NPK", "n\nm"), NpkDictLineProblem::kLineBreak);
    EXPECT_EQ(checkNpkDictLine("😀.NPK", "n"), NpkDictLineProblem::kNotGbk);
    EXPECT_EQ(npkDictLine("a.NPK", "w1"), "a.NPK,w1");
}

TEST(NpkDictEdit, SavesTheFileInPlaceOrLeavesItAlone) {
    test::TempDir dir;
    const std::string output = dir.file("output");
    // A missing dictionary is made by the first addition.
    ASSERT_TRUE(editNpkDict(output, {Kind::kAdd, {}, "a.NPK,w1"}));
    EXPECT_EQ(test::readWhole(npkDictPath(output)), "a.NPK,w1\r\n");
    ASSERT_TRUE(editNpkDict(output, {Kind::kReplace, "a.NPK,w1", "a.NPK,w2"}));
    EXPECT_EQ(readNpkDict(output), (std::vector<NpkDictEntry>{{"a.NPK", "w2", "a.NPK,w2"}}));
    // A change that does not apply writes nothing.
    EXPECT_FALSE(editNpkDict(output, {Kind::kRemove, "a.NPK,w1", {}}));
    EXPECT_EQ(test::readWhole(npkDictPath(output)), "a.NPK,w2\r\n");
    // Something that is no file stands where the dictionary goes.
    std::filesystem::create_directories(dir.file("blocked/npkdict.txt"));
    EXPECT_FALSE(editNpkDict(dir.file("blocked"), {Kind::kAdd, {}, "a.NPK,w1"}));
}

}  // namespace
}  // namespace vantor
