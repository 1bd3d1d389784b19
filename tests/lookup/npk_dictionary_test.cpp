#include "lookup/npk_dictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

// The three-line example: an entry, a line without a comma, an entry with a third field.
const std::string kExample = "a.NPK,w1\r\nno comma here\r\nb.NPK,c1,old\r\n";
const NpkDictEntry kA{"a.NPK", "w1", "a.NPK,w1"};
const NpkDictEntry kB{"b.NPK", "c1", "b.NPK,c1,old"};

TEST(NpkDictionary, KeywordQueriesSearchWholeLines) {
    struct Case {
        std::string keyword;
        std::vector<NpkDictEntry> expected;
    } cases[] = {
        {"", {kA, kB}},   {"c1", {kB}},  // through the note
        {"A.NPK", {}},                   // case-sensitive
        {",c1,", {kB}},                  // across the fields
        {"old", {kB}},                   // the ignored third field is still part of the line
        {"no comma", {}},                // lines without a comma are never entries
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseNpkDict(kExample, c.keyword), c.expected) << c.keyword;
}

TEST(NpkDictionary, ReadsCodePage936WithLfOrCrLf) {
    // 角色 and 资源 in code page 936; LF alone, CR LF, and a last line without a line end.
    const std::string bytes = "\xBD\xC7\xC9\xAB.NPK,\xD7\xCA\xD4\xB4\n,empty name\r\nlast.NPK,";
    EXPECT_EQ(parseNpkDict(bytes), (std::vector<NpkDictEntry>{{"角色.NPK", "资源", "角色.NPK,资源"},
                                                              {"", "empty name", ",empty name"},
                                                              {"last.NPK", "", "last.NPK,"}}));
    EXPECT_EQ(parseNpkDict(bytes, "资源").size(), 1u);
}

TEST(NpkDictionary, AMissingDictionaryIsCreatedEmpty) {
    test::TempDir dir;
    const std::string output = dir.file("output");
    const auto first = readNpkDict(output);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->empty());
    ASSERT_TRUE(std::filesystem::is_regular_file(output + "/npkdict.txt"));
    EXPECT_EQ(std::filesystem::file_size(output + "/npkdict.txt"), 0u);

    std::ofstream(npkDictPath(output), std::ios::binary) << kExample;
    EXPECT_EQ(readNpkDict(output), (std::vector<NpkDictEntry>{kA, kB}));
    EXPECT_EQ(readNpkDict(output, "c1"), std::vector<NpkDictEntry>{kB});
    EXPECT_EQ(test::readWhole(npkDictPath(output)), kExample);  // never rewritten

    // Something that is no readable file.
    std::filesystem::create_directories(dir.file("blocked/npkdict.txt"));
    EXPECT_EQ(readNpkDict(dir.file("blocked")), std::nullopt);
}

TEST(NpkDictionary, FindsTheChosenArchiveInTheResourceFolder) {
    test::TempDir dir;
    std::ofstream(dir.file("sprite_a.NPK")) << "x";
    std::filesystem::create_directory(dir.file("sub.NPK"));
    struct Case {
        std::string fileName;
        std::optional<std::string> expected;
    } cases[] = {
        {"sprite_a.NPK", test::systemForm(dir.file("sprite_a.NPK"))},
#ifdef _WIN32  // names there ignore case: the one asked for is the file's
        {"SPRITE_A.npk", test::systemForm(dir.file("SPRITE_A.npk"))},
#else
        {"SPRITE_A.npk", dir.file("sprite_a.NPK")},  // written on Windows in another case
#endif
        {"sprite_b.NPK", std::nullopt},
        {"sub.NPK", std::nullopt},  // a folder
        {"", std::nullopt},         // no row chosen: the resource folder itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(npkDictArchivePath(dir.path(), c.fileName), c.expected) << c.fileName;
}

}  // namespace
}  // namespace vantor
