/*
 * Exports animations and sprite sheets with the command-line program and checks the files by
 * reading them with other code: the test decoders, readPng, and ImageMagick's identify where it is
 * installed. The input is the four-frame animation fixture, taken either from entry 1 of a small
 * archive or from a loose IMG file. Bad input is checked by exit status and by the exact error
 * text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "codecs/png_file.h"
#include "containers/npk_pack.h"
#include "test_support/anim_decode.h"
#include "test_support/anim_img.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using test::runCli;

const std::string kCli = VANTOR_CLI;

// An archive whose entry 1, "walk.img", is the animation fixture (entry 0 a sample IMG).
std::string writeArchive(const test::TempDir& dir) {
    NpkPack pack;
    pack.create();
    pack.insertBytes(0, test::sampleV2Img().stream(), "other.img");
    pack.insertBytes(1, test::animImg().stream(), "walk.img");
    const std::string path = dir.file("anim.npk");
    // EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a string.
    EXPECT_TRUE(saveFile(pack, path));
    return path;
}

// readWhole gives a string while the decoders take unsigned bytes; converting a char to
// std::uint8_t keeps its bit pattern, so bytes from 0x80 up survive.
std::vector<std::uint8_t> bytesOf(const std::string& path) {
    const std::string text = test::readWhole(path);
    return {text.begin(), text.end()};
}

TEST(ExportCommands, AnimationsAndSheetAreWrittenFromAnArchiveEntry) {
    const test::TempDir dir;
    const std::string npk = writeArchive(dir);
    auto r = runCli(kCli, {"export-anim", npk, "--entry", "walk.img", "--out", dir.file("w.gif"),
                           "--frames", "1-3", "--fps", "20", "--no-dither"});
    ASSERT_EQ(r.status, 0) << r.err;
    const test::DecodedAnimation gif = test::decodeGif(bytesOf(dir.file("w.gif")));
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.frames.size(), 3u);
    // At 20 frames a second one frame lasts 1000 / 20 = 50 ms, and the range 1-3 includes both
    // ends.
    EXPECT_EQ(gif.delaysMs, (std::vector<int>{50, 50, 50}));
    // Frames 1-3: frame 1 and the link to it share one box, frame 2 below-left of it.
    EXPECT_EQ(gif.width, 6);
    EXPECT_EQ(gif.height, 4);

    r = runCli(kCli, {"export-anim", npk, "--entry", "1", "--out", dir.file("w.webp"), "--step",
                      "2", "--quality", "90"});
    ASSERT_EQ(r.status, 0) << r.err;
    const test::DecodedAnimation webp = test::decodeWebp(bytesOf(dir.file("w.webp")));
    ASSERT_TRUE(webp.ok);
    EXPECT_EQ(webp.frames.size(), 2u);  // frames 0 and 2
    // A step of 2 leaves frames out without stretching the rest: with no --fps given, the delay is
    // 100 ms, not 200.
    EXPECT_EQ(webp.delaysMs, (std::vector<int>{100, 100}));

    r = runCli(kCli, {"export-sheet", npk, "--entry", "walk.img", "--out", dir.file("s.png"),
                      "--columns", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    PixelMatrix sheet;
    ASSERT_TRUE(readPng(dir.file("s.png"), sheet));
    // Four frames in two columns make two rows of 5 × 4 cells, hence 10 × 8. Frame 3 falls in
    // column 3 % 2 = 1 and row 3 / 2 = 1, at x 5 and y 4; the JSON gives its own width of 3, not
    // the cell's 5.
    EXPECT_EQ(sheet.width(), 10u);
    EXPECT_EQ(sheet.height(), 8u);
    const std::string json = test::readWhole(dir.file("s.json"));
    EXPECT_NE(json.find("\"image\":\"s.png\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"frame_3\":{\"frame\":{\"x\":5,\"y\":4,\"w\":3,\"h\":4}"),
              std::string::npos)
        << json;
}

TEST(ExportCommands, ImageMagickReadsTheFrameCountsAndDelays) {
    if (std::system("command -v identify >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick's identify is not installed";
    const test::TempDir dir;
    const std::string img = dir.file("walk.img");
    {
        const ByteStream bytes = test::animImg().stream();
        ASSERT_TRUE(bytes.saveToFile(img));
    }
    // identify prints %T and a space once per frame, so expected checks the frame count as well as
    // the delays: 25 frames a second gives 100 / 25 = 4, four times. The open range 1- runs to the
    // last frame, 3, and gives three values.
    struct Case {
        std::string out, fps, frames, expected;
    };
    for (const Case& c :
         {Case{"a.gif", "25", "0-3", "4 4 4 4 "},  // hundredths of a second
          Case{"a.webp", "10", "1-", "10 10 10 "}, Case{"b.gif", "5", "2", "20 "}}) {
        const auto r = runCli(kCli, {"export-anim", img, "--out", dir.file(c.out), "--fps", c.fps,
                                     "--frames", c.frames});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto id = runCli("identify", {"-format", "%T ", dir.file(c.out)});
        EXPECT_EQ(id.status, 0) << id.err;
        EXPECT_EQ(id.out, c.expected) << c.out;
    }
    ASSERT_EQ(runCli(kCli, {"export-sheet", img, "--out", dir.file("s.png")}).status, 0);
    const auto id = runCli("identify", {"-format", "%w %h", dir.file("s.png")});
    EXPECT_EQ(id.out, "20 4");  // one row of four cells as large as the largest picture, 5 × 4
}

// Status 2 marks a wrong command line and its message points to --help; status 1 marks a failure
// on the data or files and its message names the path. The range 2-9 starts inside the IMG but is
// refused, not cut to 2-3, and a missing output folder is an error, not created.
TEST(ExportCommands, BadInputGivesClearErrors) {
    const test::TempDir dir;
    const std::string npk = writeArchive(dir);
    ImgFile none;
    ASSERT_TRUE(createImg(none, 2));
    ByteStream noneBytes;
    ASSERT_TRUE(serialize(none, noneBytes));
    ASSERT_TRUE(noneBytes.saveToFile(dir.file("empty.img")));
    const std::string gif = dir.file("x.gif");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"export-anim", npk, "--entry", "1", "--out", gif, "--frames", "2-9"},
         1,
         "vantor-cli: " + npk + ": frames 2-9 are not within the IMG's frames 0-3\n"},
        {{"export-anim", npk, "--entry", "1", "--out", gif, "--frames", "x"},
         2,
         "vantor-cli: export-anim: --frames: \"x\" is not A-B, A- or A (run 'vantor-cli "
         "export-anim --help' for usage)\n"},
        {{"export-anim", npk, "--out", gif},
         1,
         "vantor-cli: " + npk + ": an archive needs --entry\n"},
        {{"export-anim", npk, "--entry", "1", "--out", dir.file("x.bmp")},
         2,
         "vantor-cli: export-anim: --out must name a .gif or .webp file (run 'vantor-cli "
         "export-anim --help' for usage)\n"},
        {{"export-anim", npk, "--entry", "1", "--out", gif, "--quality", "50"},
         2,
         "vantor-cli: export-anim: --quality applies to WebP only (run 'vantor-cli export-anim "
         "--help' for usage)\n"},
        {{"export-sheet", dir.file("empty.img"), "--out", dir.file("s.png")},
         1,
         "vantor-cli: " + dir.file("empty.img") + ": the IMG has no frames\n"},
        {{"export-anim", npk, "--entry", "1", "--out", dir.file("no/such/x.webp")},
         1,
         "vantor-cli: " + dir.file("no/such/x.webp") +
             ": cannot write file: No such file or directory\n"},
        {{"export-sheet", npk, "--entry", "1", "--out", dir.file("no/s.png")},
         1,
         "vantor-cli: " + dir.file("no/s.png") +
             ": cannot write file: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const auto r = runCli(kCli, c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_EQ(r.err, c.err);
    }
}

}  // namespace
}  // namespace vantor
