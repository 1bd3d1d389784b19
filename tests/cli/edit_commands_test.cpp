/*
 * Runs the command-line program on a small archive in a temporary folder and judges each edit by
 * exit status, error text and the bytes left on disk. A fixture builds the same three-entry
 * archive before a test, and loops whose runs alter it call that setup again, so that no run
 * starts from the result of the one before. Successful edits are checked by listing entry names or
 * by reopening the archive through the container library. Refused edits are checked by comparing
 * the whole archive with a copy read beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "archive_names.h"
#include "containers/img_conversion.h"
#include "containers/img_editing.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "test_support/img_builder.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using test::runCli;
const std::string kCli = VANTOR_CLI;

using test::namesIn;

// Entry order matters to the tests: index 0 is version 2, index 1 is version 4 and index 2 is
// version 6, and they are addressed by these numbers as well as by name. The loose file is version
// 5, which no entry has, so it can be told apart once stored.
class CliEdit : public ::testing::Test {
  protected:
    // Also called by hand inside test loops, which works because it saves a newly made pack over
    // the same path. A failed ASSERT_TRUE here ends only this function, not the test body that
    // called it.
    void SetUp() override {
        NpkPack pack;
        pack.create();
        pack.insertBytes(0, test::sampleV2Img().stream(), "a.img");
        pack.insertBytes(1, test::sampleV4Img().stream(), "b.img");
        pack.insertBytes(2, test::sampleV6Img().stream(), "c.img");
        ASSERT_TRUE(saveFile(pack, archive));
        // The underscores matter: added without --name, this file becomes the entry
        // sprite/new/d.img.
        test::sampleV5Img().stream().saveToFile(dir.file("sprite_new_d.img"));
    }
    test::TempDir dir;
    // Must stay below dir: members are initialised in declaration order, and this one calls
    // dir.file().
    const std::string archive = dir.file("x.npk");
};

// The --to number is the place where the entry ends up. Moving 0 to 2 in a, b, c takes a out,
// which leaves b, c, and puts it back as b, c, a.
TEST_F(CliEdit, EditsEntries) {
    const std::string img = dir.file("sprite_new_d.img");
    // Names are compared as stored bytes, so the UTF-8 name on the command line is expected back
    // as the GBK bytes BD C7 C9 AB.
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> names;
    } cases[] = {
        {{"add", "X", img}, {"a.img", "b.img", "c.img", "sprite/new/d.img"}},
        {{"add", "X", img, img, "--at", "0"},
         {"sprite/new/d.img", "sprite/new/d.img", "a.img", "b.img", "c.img"}},
        {{"add", "X", img, "--at", "1", "--name", "角色.img"},
         {"a.img", "\xBD\xC7\xC9\xAB.img", "b.img", "c.img"}},
        {{"remove", "X", "--entry", "0", "--entry", "c.img"}, {"b.img"}},
        {{"rename", "X", "--entry", "b.img", "z.img"}, {"a.img", "z.img", "c.img"}},
        {{"move", "X", "--entry", "0", "--to", "2"}, {"b.img", "c.img", "a.img"}},
        {{"move", "X", "--entry", "c.img", "--to", "0"}, {"c.img", "a.img", "b.img"}},
        {{"replace", "X", "--entry", "1", img}, {"a.img", "b.img", "c.img"}},
    };
    // The replace row must stay last, since the checks after the loop read the archive that the
    // final pass leaves behind.
    for (const auto& c : cases) {
        SetUp();
        auto args = c.args;
        // Rows keep the archive right after the subcommand and write "X" there, so one fixed index
        // fills it in. A row that began with an option would lose that option here.
        args[1] = archive;
        const auto r = runCli(kCli, args);
        ASSERT_EQ(r.status, 0) << args[0] << ": " << r.err;
        EXPECT_EQ(namesIn(archive), c.names) << args[0];
    }
    // The replaced entry holds the new IMG.
    NpkPack p;
    ASSERT_TRUE(openFile(p, archive));
    ImgFile replaced;
    ASSERT_TRUE(p.loadEntryImg(1, replaced));
    // The name list cannot show a replacement, because the entry is still called b.img; its
    // version going from 4 to 5 can.
    EXPECT_EQ(replaced.version, 5u);
}

// An archive named relative to the working folder, both in Chinese, is edited in place.
TEST_F(CliEdit, AnArchiveNamedRelativeToAChineseWorkingFolderIsEditedInPlace) {
    const std::string folder = dir.file("角色");
    // std::filesystem reads a narrow string in the platform's own encoding, which need not be
    // UTF-8 on Windows, hence nativePath around these names.
    std::filesystem::create_directory(nativePath(folder));
    std::filesystem::copy_file(nativePath(archive), nativePath(folder + "/测试.npk"));
    // The last argument is the folder the program runs in, so the bare file name resolves to the
    // copy there and not to the fixture's archive.
    const auto r =
        runCli(kCli, {"rename", "测试.npk", "--entry", "0", "z.img"}, std::string(), folder);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(namesIn(folder + "/测试.npk"), (std::vector<std::string>{"z.img", "b.img", "c.img"}));
    std::vector<std::string> left;  // no temporary file beside it
    for (const auto& e : std::filesystem::directory_iterator(nativePath(folder)))
        left.push_back(test::relativeName(e.path(), folder));
    EXPECT_EQ(left, std::vector<std::string>{"测试.npk"});
}

// add and replace store the file as it stands, even bytes the IMG loader does not place.
TEST_F(CliEdit, AddAndReplaceStoreTheFileUnchanged) {
    std::vector<std::uint8_t> bytes = test::sampleV4Img().build();
    // With these seven bytes behind a complete IMG, a command that decoded the file and wrote it
    // out again could not pass by luck.
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5, 6, 7});
    const std::string img = dir.file("odd.img");
    ASSERT_TRUE(ByteStream::fromBytes(bytes).saveToFile(img));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"add", archive, img, "--at", "1"},
          std::vector<std::string>{"replace", archive, "--entry", "1", img}}) {
        // Both commands put the file at index 1, add by inserting it before b.img and replace by
        // taking that slot, so one check serves both. The reset keeps the first run's entry out of
        // the second.
        SetUp();
        const auto r = runCli(kCli, args);
        ASSERT_EQ(r.status, 0) << args[0] << ": " << r.err;
        NpkPack p;
        ASSERT_TRUE(openFile(p, archive));
        const ByteStream stored = p.entryBytes(1);
        EXPECT_EQ(std::vector<std::uint8_t>(stored.bytes().begin(), stored.bytes().end()), bytes)
            << args[0];
    }
}

TEST_F(CliEdit, WritesToOutOrCreatesNewFiles) {
    const auto r = runCli(kCli, {"remove", archive, "--entry", "1", "--out", dir.file("y.npk")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(namesIn(archive).size(), 3u);
    EXPECT_EQ(namesIn(dir.file("y.npk")), (std::vector<std::string>{"a.img", "c.img"}));

    // An empty archive is 52 bytes. The v2 row writes an archive holding one entry, so 264 and 32
    // bytes come on top, 348 in all. The v5 and v6 files are smaller than an empty archive, so
    // they are bare IMGs, also under the upper-case extension.
    struct Case {
        std::string kind, file;
        std::uint64_t size;  // of the file written
    } cases[] = {
        {"npk", "n.npk", 52}, {"mpl", "m.mpl", 52}, {"v2", "n2.npk", 52 + 264 + 32},
        {"v5", "v5.img", 44}, {"v6", "V6.IMG", 36},
    };
    for (const auto& c : cases) {
        const auto made = runCli(kCli, {"new", c.kind, dir.file(c.file)});
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(std::filesystem::file_size(dir.file(c.file)), c.size) << c.kind;
    }
    EXPECT_EQ(namesIn(dir.file("n2.npk")), std::vector<std::string>{"new.img"});

    // "-" writes the result to standard output, the archive untouched.
    const auto piped = runCli(kCli, {"remove", archive, "--entry", "0", "--out", "-"});
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(namesIn(archive).size(), 3u);
    // Reopening the captured output proves it is a whole archive; report text mixed into standard
    // output would spoil it.
    ASSERT_TRUE(ByteStream::fromText(piped.out).saveToFile(dir.file("piped.npk")));
    EXPECT_EQ(namesIn(dir.file("piped.npk")), (std::vector<std::string>{"b.img", "c.img"}));
    const auto made = runCli(kCli, {"new", "npk", "-"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out.size(), 52u);
}

TEST_F(CliEdit, RefusesBadInputAndChangesNothing) {
    // Serves twice below: as an IMG that cannot be stored, and as an archive that cannot be opened
    // for a rename.
    ByteStream::fromText("not an img").saveToFile(dir.file("bad.img"));
    const std::string img = dir.file("sprite_new_d.img");
    const std::string before = test::readWhole(archive);
    // Status 2 marks a command line that is wrong in itself, such as one --name for two files or
    // the kind v3; status 1 marks a request that fails on the files or entries. With three entries
    // the valid indices are 0 to 2, so 3 is the first one refused. In the first row a good file
    // precedes a bad one, and the good one must not be added either.
    struct Case {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"add", archive, img, dir.file("bad.img")}, 1},
        {{"add", archive, dir.file("missing.img")}, 1},
        {{"add", archive, img, "--at", "9"}, 1},
        {{"add", archive, img, img, "--name", "n"}, 2},
        {{"remove", archive, "--entry", "3"}, 1},
        {{"remove", archive, "--entry", "nope.img"}, 1},
        {{"move", archive, "--entry", "0", "--to", "3"}, 1},
        {{"replace", archive, "--entry", "0", dir.file("bad.img")}, 1},
        {{"rename", dir.file("bad.img"), "--entry", "0", "x"}, 1},
        {{"new", "v3", dir.file("v3.npk")}, 2},
    };
    // No reset between rows: each must leave the archive as it was, so a row that did change it
    // would make the later comparisons fail too.
    for (const auto& c : cases) {
        const auto r = runCli(kCli, c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
        EXPECT_EQ(test::readWhole(archive), before) << c.args[0];
    }
}

TEST_F(CliEdit, RefusesNamesTheArchiveCannotHoldNamingTheCharacter) {
    const std::string img = dir.file("sprite_new_d.img");
    // The name comes from the file here, so the check must also cover names that are derived and
    // not typed.
    const std::string emojiFile = dir.file("sprite_\xF0\x9F\x98\x80.img");
    test::sampleV2Img().stream().saveToFile(emojiFile);
    const std::string before = test::readWhole(archive);
    // The four bytes F0 9F 98 80 are the UTF-8 form of U+1F600, which GBK lacks. Byte FF never
    // occurs in UTF-8, and C3 must be followed by a continuation byte, which "(" is not, so the
    // message names C3.
    struct Case {
        std::vector<std::string> args;
        std::string named;  // what the message must name
    } cases[] = {
        {{"add", archive, img, "--name", "a\xF0\x9F\x98\x80.img"}, "U+1F600 (\xF0\x9F\x98\x80)"},
        {{"add", archive, emojiFile}, "U+1F600 (\xF0\x9F\x98\x80)"},
#ifndef _WIN32  // a Windows command line holds Unicode only
        {{"rename", archive, "--entry", "0", "x\xFFy.img"}, "byte 0xFF"},
        {{"rename", archive, "--entry", "0", "a\xC3(.img"}, "byte 0xC3"},
#endif
        {{"rename", archive, "--entry", "0", std::string(300, 'n')}, "300 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const auto r = runCli(kCli, c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        // Exactly one newline means one message, with no usage text or second error after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(test::readWhole(archive), before);
    }
}

TEST_F(CliEdit, RefusesToBlankOrConvertAnImgWhoseBytesItWouldLose) {
    NpkPack pack;
    pack.create();
    // The header counts a link record that lies half outside the index.
    pack.insertBytes(0, test::sampleV2Img().indexSize(40).stream(), "short.img");
    // Unlike the short index, these 12 extra bytes leave the records readable, so this entry
    // refuses only the conversion and can still be blanked.
    pack.insertBytes(1, test::sampleV2Img().indexPadding(12).stream(), "gap.img");
    ASSERT_TRUE(saveFile(pack, archive));
    const std::string before = test::readWhole(archive);
    const std::vector<std::string> refused[] = {
        {"blank", archive, "--entry", "0"},
        {"convert", archive, "--entry", "0", "--to", "4"},
        {"convert", archive, "--entry", "1", "--to", "4"},
    };
    for (const auto& args : refused) {
        const auto r = runCli(kCli, args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_NE(r.err.find("nothing written"), std::string::npos) << r.err;
        EXPECT_EQ(test::readWhole(archive), before);
    }
    // Blanking keeps the gap bytes, which the edit can place behind the records.
    ASSERT_EQ(runCli(kCli, {"blank", archive, "--entry", "1"}).status, 0);
    ASSERT_TRUE(openFile(pack, archive));
    ImgFile img;
    ASSERT_TRUE(pack.loadEntryImg(1, img));
    EXPECT_EQ(imgDefect(img), ImgDefect::kIndexGap);
    // That is 72 bytes of records and 12 of gap, 84 in all; a blanking that dropped the gap would
    // give 72.
    EXPECT_EQ(img.frameIndex.length(), 2 * 36u + 12);  // two placeholder records, the gap
}

TEST_F(CliEdit, ConvertToVersion5EncodesAtTheChosenQuality) {
    ImgFile source;
    ASSERT_TRUE(loadImg(test::sampleV2Img().stream(), source));
    for (const Dxt5Quality q : {Dxt5Quality::kFast, Dxt5Quality::kHigh}) {
        // The first pass turns entry 0 into version 5, so the second needs the version 2 original
        // back.
        SetUp();
        const std::string name(dxt5QualityName(q));
        const auto r =
            runCli(kCli, {"convert", archive, "--entry", "0", "--to", "5", "--quality", name});
        ASSERT_EQ(r.status, 0) << r.err;
        ImgFile expected;
        ASSERT_EQ(convertImgDetailed(source, expected, 5, 0, ConversionOptions{.dxt5Quality = q}),
                  ConversionResult::kDone);
        ByteStream want;
        ASSERT_TRUE(serialize(expected, want));
        NpkPack p;
        ASSERT_TRUE(openFile(p, archive));
        // The library converts the same sample in this process, so equality needs an encoder that
        // gives the same bytes for the same input and quality.
        EXPECT_TRUE(std::ranges::equal(p.entryBytes(0).bytes(), want.bytes())) << name;
    }
}

// Versions start as 2, 4, 6. Splitting c.img gives 2, 4, 2, 2, and converting entry 0 then gives
// 4, 4, 2, 2. The split adds its extra entry behind index 1, so the later commands can still use 0
// and 1.
TEST_F(CliEdit, ConvertsAndBlanks) {
    // c.img (version 6, two colour schemes) becomes two version-2 IMGs; a.img becomes version 4.
    ASSERT_EQ(runCli(kCli, {"convert", archive, "--entry", "c.img", "--to", "2"}).status, 0);
    ASSERT_EQ(runCli(kCli, {"convert", archive, "--entry", "0", "--to", "4"}).status, 0);
    ASSERT_EQ(runCli(kCli, {"blank", archive, "--entry", "1"}).status, 0);
    NpkPack p;
    ASSERT_TRUE(openFile(p, archive));
    ASSERT_EQ(p.count(), 4u);
    std::vector<std::uint32_t> versions;
    for (std::uint32_t i = 0; i < p.count(); ++i) {
        ImgFile img;
        ASSERT_TRUE(p.loadEntryImg(i, img));
        versions.push_back(img.version);
        // Only entry 1 was blanked: its frames must have shrunk to a single pixel while its
        // version stays 4.
        if (i == 1) {
            for (const FrameInfo& f : img.frames)
                EXPECT_EQ(f.width * f.height, 1u);
        }
    }
    EXPECT_EQ(versions, (std::vector<std::uint32_t>{4, 4, 2, 2}));

    // 300 colours do not fit a palette: exit 1, nothing changed.
    ImgFile colourful;
    createImg(colourful, 2);
    PixelMatrix m;
    m.allocate(300, 1);
    // The second component carries the high part of c, so 256 becomes (0, 1, 0) and differs from
    // 0. Without it, colours 256 to 299 would repeat 0 to 43, leaving 256 distinct ones, which fit
    // a palette.
    for (int c = 0; c < 300; ++c)
        m.push(Argb(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8), 0));
    FrameInfo info;
    ByteStream data;
    ASSERT_TRUE(makeFrame(colourful, m, info, data));
    appendFrame(colourful, info, data);
    p.appendImg(colourful, "colourful.img");
    ASSERT_TRUE(saveFile(p, archive));
    const std::string before = test::readWhole(archive);
    // The new IMG was appended behind four entries, so its index is 4.
    const auto r = runCli(kCli, {"convert", archive, "--entry", "4", "--to", "4"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("palette overflow"), std::string::npos) << r.err;
    EXPECT_EQ(test::readWhole(archive), before);
    // --no-dither means nothing alone; with --reduce-colours the entry fits one palette.
    EXPECT_NE(runCli(kCli, {"convert", archive, "--entry", "4", "--to", "4", "--no-dither"}).status,
              0);
    EXPECT_EQ(test::readWhole(archive), before);
    const auto reduced = runCli(
        kCli, {"convert", archive, "--entry", "4", "--to", "4", "--reduce-colours", "--no-dither"});
    ASSERT_EQ(reduced.status, 0) << reduced.err;
    ASSERT_TRUE(openFile(p, archive));
    ImgFile img;
    ASSERT_TRUE(p.loadEntryImg(4, img));
    EXPECT_EQ(img.version, 4u);
    ASSERT_EQ(img.palettes.size(), 1u);
    EXPECT_LE(img.palettes[0].size(), 256u);
}

}  // namespace
}  // namespace vantor
