/*
 * Runs the command-line program on archives and IMG files made in a temporary folder and checks
 * its exit status, output and written files. writeSampleArchive builds the archive each test
 * starts from, so the order of its five samples fixes the entry indexes, names and versions the
 * tests expect. The tests of list and info mostly search the JSON for exact fragments, which also
 * pins key order and spacing. Resaving is compared byte by byte, and failures must give a status,
 * a message and no output file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "settings/json_text.h"
#include "test_support/img_builder.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using test::runCli;

const std::string kCli = VANTOR_CLI;

// 地下城/角色.img and 帧号.img in GBK, as the game stores names.
const std::string kGbkName1 = "\xB5\xD8\xCF\xC2\xB3\xC7/\xBD\xC7\xC9\xAB.img";
const std::string kGbkName2 = "sprite/\xD6\xA1\xBA\xC5.img";

// An archive holding one sample IMG of every version, the first two under Chinese names.
std::string writeSampleArchive(const test::TempDir& dir) {
    NpkPack pack;
    pack.create();
    const std::pair<std::string, test::ImgBuilder> samples[] = {
        {kGbkName1, test::sampleV2Img()},
        {kGbkName2, test::sampleV4Img()},
        {"v5.img", test::sampleV5Img()},
        {"v6.img", test::sampleV6Img()},
        {"old.img", test::sampleOlderMagicV2Img()}};
    // Inserting at count() appends, so the position in samples becomes the entry index: old.img is
    // entry 4.
    for (const auto& [name, img] : samples)
        pack.insertBytes(pack.count(), img.stream(), name);
    const std::string path = dir.file("sample.npk");
    EXPECT_TRUE(saveFile(pack, path));
    return path;
}

TEST(CliList, ShowsEveryEntryWithItsNameInUtf8) {
    test::TempDir dir;
    const std::string npk = writeSampleArchive(dir);
    const auto text = runCli(kCli, {"list", npk});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("地下城/角色.img"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("sprite/帧号.img"), std::string::npos);

    const auto json = runCli(kCli, {"list", npk, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // Offset and length are read back from the same file instead of being written down here, so
    // the samples may change size without breaking the test.
    const NpkPack expected = [&] {
        NpkPack p;
        openFile(p, npk);
        return p;
    }();
    EXPECT_NE(json.out.find("\"count\":5"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("{\"index\":0,\"name\":\"地下城/角色.img\",\"offset\":" +
                            std::to_string(expected.entry(0).offset) + ",\"length\":" +
                            std::to_string(expected.entry(0).length) + ",\"version\":2}"),
              std::string::npos)
        << json.out;
    // The closing brace in each fragment makes version the last key of its entry; without it
    // "version":4 would also match 40 or 41.
    for (const char* version : {"\"version\":4}", "\"version\":5}", "\"version\":6}"}) {
        EXPECT_NE(json.out.find(version), std::string::npos) << version;
    }
}

TEST(CliList, JsonIsValidUtf8WhateverTheBytesOfThePath) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names are Unicode: no file is named by such bytes";
#endif
    test::TempDir dir;
    const std::string npk = writeSampleArchive(dir);
    // 角色 in code page 936, as Windows zips name files; and bytes that are neither.
    const struct {
        std::string name;
        std::string shown;
        std::string bytes;  // "" when the path is UTF-8 and needs none
    } cases[] = {
        {"\xBD\xC7\xC9\xAB.npk", "角色.npk", "bdc7c9ab2e6e706b"},
        {"a\xFF.npk", "a\uFFFD.npk", "61ff2e6e706b"},
        {"角色.npk", "角色.npk", ""},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(c.name);
        std::filesystem::copy_file(npk, path);
        const auto r = runCli(kCli, {"list", path, "--json"});
        ASSERT_EQ(r.status, 0) << r.err;
        // With false as the last argument the parser returns a discarded value on bad input
        // instead of throwing, and it counts ill-formed UTF-8 as bad input, so this one check
        // covers both syntax and encoding.
        const auto list = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_FALSE(list.is_discarded()) << r.out;
        EXPECT_EQ(list["path"], dir.file(c.shown));
        EXPECT_EQ(list["entries"][0]["name"], "地下城/角色.img");
        if (c.bytes.empty()) {
            EXPECT_FALSE(list.contains("pathBytes"));
        } else {
            // The temporary folder comes before the name in the path, so just the end can be
            // compared: 2e6e706b is ".npk", and the digits before it are the raw bytes of the file
            // name.
            EXPECT_TRUE(list["pathBytes"].get<std::string>().ends_with(c.bytes)) << r.out;
        }
    }
}

TEST(CliInfo, ShowsEveryRecordOfEachVersion) {
    test::TempDir dir;
    const std::string npk = writeSampleArchive(dir);
    // Each expected string must occur somewhere in the JSON of that one entry. 4294967295 is the
    // largest unsigned 32-bit value, so printing the index size as a signed number would give -1
    // and fail the last case.
    struct Case {
        int entry;
        std::vector<std::string> expected;
    } cases[] = {
        {0,
         {"\"version\":2", "\"frameCount\":2", "\"palettes\":[]", "\"baseX\":-3", "\"format\":16",
          "\"format\":17,\"compression\":0", "\"linkTarget\":0"}},
        {1, {"\"version\":4", "[\"0A141EFF\",\"00000000\",\"FA800780\"]", "\"format\":14"}},
        {2,
         {"\"version\":5", "\"textureCount\":1", "\"totalSize\":", "\"format\":20",
          "\"width\":4,\"height\":4",
          "\"textureIndex\":0,\"left\":1,\"top\":0,\"right\":3,\"bottom\":2"}},
        {3, {"\"version\":6", "[[\"FF0000FF\",\"0000FFFF\"],[\"00FF00FF\",\"09090940\"]]"}},
        {4, {"\"version\":2", "\"indexSize\":4294967295", "\"frameCount\":2"}},
    };
    for (const auto& c : cases) {
        const auto r = runCli(kCli, {"info", npk, "--entry", std::to_string(c.entry), "--json"});
        ASSERT_EQ(r.status, 0) << r.err;
        for (const auto& e : c.expected)
            EXPECT_NE(r.out.find(e), std::string::npos) << e << "\n" << r.out;
    }
    // A single IMG file, and the readable form.
    const std::string img = dir.file("v4.img");
    test::sampleV4Img().stream().saveToFile(img);
    const auto r = runCli(kCli, {"info", img});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("FA800780"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("frame 1: link -> 0"), std::string::npos) << r.out;
}

TEST(CliResave, ReproducesArchivesAndImgsByteForByte) {
    test::TempDir dir;
    const std::string npk = writeSampleArchive(dir);
    std::vector<std::string> inputs = {npk};
    std::vector<std::uint8_t> truncated = test::sampleV4Img().build();
    // Three bytes are cut from the end, so the file stops short; resave must hand it back as it
    // is, neither refusing nor padding it.
    truncated.resize(truncated.size() - 3);
    const std::pair<const char*, std::vector<std::uint8_t>> imgs[] = {
        {"v5.img", test::sampleV5Img().build()},
        {"older.img", test::sampleV4Img().olderMagic().build()},
        {"gap.img", test::sampleV2Img().indexPadding(12).build()},
        {"short-index.img", test::sampleV2Img().indexSize(40).build()},
        {"truncated.img", truncated},
    };
    for (const auto& [name, bytes] : imgs) {
        inputs.push_back(dir.file(name));
        ByteStream::fromBytes(bytes).saveToFile(inputs.back());
    }
    for (const std::string& in : inputs) {
        // Every input is written to the same out file, so an overwrite that left the tail of a
        // longer earlier result behind would fail the comparison too.
        const auto r = runCli(kCli, {"resave", in, "--out", dir.file("out")});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(test::readWhole(dir.file("out")), test::readWhole(in)) << in;
        // The same through a pipe: standard input to standard output.
        const auto piped = runCli(kCli, {"resave", "-", "--out", "-"}, in);
        ASSERT_EQ(piped.status, 0) << piped.err;
        EXPECT_TRUE(piped.out == test::readWhole(in)) << in;
    }
}

TEST(CliErrors, OneLineNamingTheFileAndNoPartialOutput) {
    test::TempDir dir;
    const std::string npk = writeSampleArchive(dir);
    const std::string junk = dir.file("junk.bin");
    ByteStream::fromText("this is not an archive").saveToFile(junk);
    // 60 bytes claiming 2^31 entries: a damaged archive, not an empty one.
    const std::string damaged = dir.file("damaged.npk");
    ByteStream head = ByteStream::fromText(test::readWhole(npk).substr(0, 60));
    // The entry count sits at offset 16. 0x80000000 is negative when taken as a signed 32-bit
    // number, and a loop up to it would then run zero times and show an empty archive.
    head.overwriteU32(16, 0x80000000u);
    head.saveToFile(damaged);
    // Status 1 means the command failed on a file or entry; status 2 means the command line itself
    // is wrong, and then names stays empty and is not looked at. The sample has entries 0 to 4, so
    // --entry 5 is the first index past the end.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string names;  // the file the message must name
    } cases[] = {
        {{"list", dir.file("missing.npk")}, 1, dir.file("missing.npk")},
        {{"list", junk}, 1, junk},
        {{"list", damaged}, 1, damaged},
        {{"extract", damaged, "--out", dir.file("x")}, 1, damaged},
        {{"resave", damaged, "--out", dir.file("x")}, 1, damaged},
        {{"info", junk}, 1, junk},
        {{"info", npk, "--entry", "5"}, 1, npk},
        {{"info", npk, "--entry", "-1"}, 1, npk},
        {{"resave", npk, "--out", dir.file("no/such/dir/x.npk")}, 1, dir.file("no/such/dir/x.npk")},
        {{"resave", dir.path(), "--out", dir.file("x")}, 1, dir.path()},
        {{"list"}, 2, ""},
        {{"frobnicate"}, 2, ""},
        {{"info", npk, "--entry", "zero"}, 1, npk},  // no entry of that name
    };
    for (const auto& c : cases) {
        const auto r = runCli(kCli, c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
        if (c.status == 1) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
        }
    }
    // Three cases above give x as output and none may create it, so one check after the loop is
    // enough; a new case that succeeds in writing x would break it.
    EXPECT_FALSE(std::filesystem::exists(dir.file("x")));
}

}  // namespace
}  // namespace vantor
