/*
 * Checks the png2dds and dds2png commands by running the program and comparing what it writes with
 * what the codec functions give for the same picture inside the test. Expected DDS bytes come from
 * encodeDxt5 and writeDds, expected pixels from decodeDds, so the commands are held to the library
 * and a change in the encoder moves both sides together. The ImageMagick test adds an outside
 * decoder. The remaining tests cover pipes, option values and failures, with files kept in a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "codecs/dds.h"
#include "codecs/png_file.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using test::onPath;
using test::readWhole;
using test::runCli;
using test::shellQuote;

// A 6 × 5 picture with a transparent corner and a translucent row.
PixelMatrix samplePicture() {
    // Neither side is a multiple of 4, so the encoder also has to deal with partly covered 4 × 4
    // blocks. Pixels are pushed row by row, which is why y is the outer loop.
    PixelMatrix m;
    m.allocate(6, 5);
    for (std::uint32_t y = 0; y < 5; ++y) {
        for (std::uint32_t x = 0; x < 6; ++x) {
            // The corner is tested first: x + y < 2 holds for the three pixels (0,0), (1,0) and
            // (0,1). Row 4 then gets 128 and the rest 255.
            const std::uint8_t alpha = x + y < 2 ? 0 : (y == 4 ? 128 : 255);
            m.push(Argb(alpha, static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(50 * y),
                        200));
        }
    }
    return m;
}

void saveDds(const DdsImage& dds, const std::string& path) {
    ByteStream file;
    writeDds(dds, file);
    ASSERT_TRUE(file.saveToFile(path));
}

TEST(CodecCommands, Png2DdsQualityPicksTheEncoder) {
    const test::TempDir dir;
    const PixelMatrix picture = samplePicture();
    ASSERT_TRUE(writePng(picture, dir.file("in.png")));
    for (const Dxt5Quality q : {Dxt5Quality::kFast, Dxt5Quality::kHigh}) {
        // The name serves as option value and as file name, so the later reads of fast.dds and
        // high.dds depend on dxt5QualityName giving exactly those words.
        const std::string name(dxt5QualityName(q));
        const test::CliResult r = runCli(VANTOR_CLI, {"png2dds", "--quality", name,
                                                      dir.file("in.png"), dir.file(name + ".dds")});
        ASSERT_EQ(r.status, 0) << r.err;
        DdsImage expected;
        encodeDxt5(picture, expected, q);
        ByteStream file;
        writeDds(expected, file);
        EXPECT_EQ(readWhole(dir.file(name + ".dds")),
                  std::string(file.bytes().begin(), file.bytes().end()))
            << name;
    }
    // If both qualities gave the same bytes, the loop would pass even with the option ignored. The
    // picture must therefore be one on which the two encoders differ.
    EXPECT_NE(readWhole(dir.file("fast.dds")), readWhole(dir.file("high.dds")));
    const test::CliResult bad =
        runCli(VANTOR_CLI, {"png2dds", "--quality", "best", dir.file("in.png"), dir.file("x.dds")});
    EXPECT_NE(bad.status, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.dds")));
}

TEST(CodecCommands, Png2DdsWritesTheEncoderOutputAndDds2PngReadsItBack) {
    const test::TempDir dir;
    const PixelMatrix picture = samplePicture();
    ASSERT_TRUE(writePng(picture, dir.file("in.png")));

    const test::CliResult encoded =
        runCli(VANTOR_CLI, {"png2dds", dir.file("in.png"), dir.file("out.dds")});
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    EXPECT_EQ(encoded.err, "");
    DdsImage expected;
    // No quality is passed on either side, so this also ties the default of the command to the
    // default argument of encodeDxt5.
    encodeDxt5(picture, expected);
    ByteStream expectedFile;
    writeDds(expected, expectedFile);
    EXPECT_EQ(readWhole(dir.file("out.dds")),
              std::string(expectedFile.bytes().begin(), expectedFile.bytes().end()));

    const test::CliResult decoded =
        runCli(VANTOR_CLI, {"dds2png", dir.file("out.dds"), dir.file("back.png")});
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    PixelMatrix back, want;
    ASSERT_TRUE(readPng(dir.file("back.png"), back));
    ASSERT_TRUE(decodeDds(expected, want));
    // DXT5 stores whole 4 × 4 blocks, so the 6 × 5 picture comes back as 8 × 8 and the comparison
    // covers the padding too.
    ASSERT_EQ(back.width(), 8u);
    ASSERT_EQ(back.height(), 8u);
    for (std::uint32_t y = 0; y < 8; ++y) {
        for (std::uint32_t x = 0; x < 8; ++x)
            EXPECT_EQ(back.at(y, x), want.at(y, x)) << x << "," << y;
    }
}

TEST(CodecCommands, Dds2PngCompressionLevelsChangeTheSizeNotThePixels) {
    const test::TempDir dir;
    PixelMatrix picture;
    picture.allocate(128, 96);
    // The channels vary in different ways: red climbs along the row, blue down the column, and
    // green wraps, for example at x = 127, y = 95, where 12065 % 251 gives 17. A flat picture
    // might compress equally well at every level and fail the strict size check below.
    for (std::uint32_t y = 0; y < 96; ++y) {
        for (std::uint32_t x = 0; x < 128; ++x)
            picture.push(Argb(255, static_cast<std::uint8_t>(x * 2),
                              static_cast<std::uint8_t>((x * y) % 251),
                              static_cast<std::uint8_t>(y)));
    }
    DdsImage dds;
    encodeDxt5(picture, dds);
    saveDds(dds, dir.file("in.dds"));
    PixelMatrix want;
    ASSERT_TRUE(decodeDds(dds, want));
    std::vector<std::uintmax_t> sizes;
    for (const char* level : {"fast", "default", "small"}) {
        const std::string out = dir.file(std::string(level) + ".png");
        const test::CliResult r =
            runCli(VANTOR_CLI, {"dds2png", "--png-compression", level, dir.file("in.dds"), out});
        ASSERT_EQ(r.status, 0) << r.err;
        PixelMatrix back;
        ASSERT_TRUE(readPng(out, back));
        EXPECT_EQ(back.width(), want.width());
        EXPECT_TRUE(std::ranges::equal(back.pixels(), want.pixels())) << level;
        sizes.push_back(std::filesystem::file_size(out));
    }
    // The indexes follow the order of the levels in the loop: fast must be strictly larger than
    // default, while default and small may tie.
    EXPECT_GT(sizes[0], sizes[1]);
    EXPECT_GE(sizes[1], sizes[2]);

    const test::CliResult wrong = runCli(VANTOR_CLI, {"dds2png", "--png-compression", "best",
                                                      dir.file("in.dds"), dir.file("x.png")});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("--png-compression"), std::string::npos) << wrong.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.png")));
}

TEST(CodecCommands, ADashReadsStandardInputAndWritesStandardOutput) {
    const test::TempDir dir;
    ASSERT_TRUE(writePng(samplePicture(), dir.file("in.png")));
    // These file-to-file results are the reference, so the cases below check that a pipe on either
    // end carries the same bytes.
    ASSERT_EQ(runCli(VANTOR_CLI, {"png2dds", dir.file("in.png"), dir.file("file.dds")}).status, 0);
    ASSERT_EQ(runCli(VANTOR_CLI, {"dds2png", dir.file("file.dds"), dir.file("file.png")}).status,
              0);
    const std::string dds = readWhole(dir.file("file.dds"));
    const std::string png = readWhole(dir.file("file.png"));

    const struct {
        std::vector<std::string> args;
        std::string input;  // the file on standard input, "" for none
        std::string out;    // what standard output must hold
    } cases[] = {
        {{"png2dds", dir.file("in.png"), "-"}, "", dds},
        {{"png2dds", "-", "-"}, dir.file("in.png"), dds},
        {{"dds2png", "-", "-"}, dir.file("file.dds"), png},
        {{"dds2png", dir.file("file.dds"), "-"}, "", png},
    };
    for (const auto& c : cases) {
        const test::CliResult r = runCli(VANTOR_CLI, c.args, c.input);
        EXPECT_EQ(r.status, 0) << c.args[0] << " " << c.args[1] << "\n" << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(r.out == c.out) << c.args[0] << " " << c.args[1];
    }
    // Into a file named "-" only when asked for as one.
    EXPECT_FALSE(std::filesystem::exists("-"));
    // Standard input that is no PNG is refused like any file.
    const test::CliResult bad = runCli(VANTOR_CLI, {"png2dds", "-", "-"}, dir.file("file.dds"));
    EXPECT_EQ(bad.status, 1);
    // Standard output carries the picture here, so a failure has to leave it empty and speak on
    // standard error, or the next program would read the message as data.
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("cannot read PNG file"), std::string::npos) << bad.err;
}

TEST(CodecCommands, Png2DdsOutputOpensInImageMagick) {
#ifdef _WIN32
    GTEST_SKIP() << "convert is the file system's tool on Windows";
#endif
    if (!onPath("convert")) GTEST_SKIP() << "ImageMagick not installed";
    const test::TempDir dir;
    const PixelMatrix picture = samplePicture();
    ASSERT_TRUE(writePng(picture, dir.file("in.png")));
    ASSERT_EQ(runCli(VANTOR_CLI, {"png2dds", dir.file("in.png"), dir.file("x.dds")}).status, 0);

    // The PNG32: prefix makes ImageMagick write RGBA with 8 bits a channel, so alpha is kept. Both
    // paths are quoted because the line goes through a shell.
    const std::string command = "convert " + shellQuote(dir.file("x.dds")) + " " +
                                shellQuote("PNG32:" + dir.file("x.png")) + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    PixelMatrix seen;
    ASSERT_TRUE(readPng(dir.file("x.png"), seen));
    // ImageMagick reads the same texture as our decoder, up to its widening of the 565
    // endpoints with replicated low bits.
    DdsImage dds;
    encodeDxt5(picture, dds);
    PixelMatrix ours;
    ASSERT_TRUE(decodeDds(dds, ours));
    ASSERT_EQ(seen.width(), ours.width());
    ASSERT_EQ(seen.height(), ours.height());
    for (std::uint32_t y = 0; y < ours.height(); ++y) {
        for (std::uint32_t x = 0; x < ours.width(); ++x) {
            const Argb want = ours.at(y, x);
            const Argb got = seen.at(y, x);
            EXPECT_NEAR(got.alpha, want.alpha, 1) << x << "," << y;
            // A fully transparent pixel shows no colour, so just its alpha is compared. Elsewhere
            // a 5-bit 31 widens to 248 by shifting and to 255 with replicated bits, a gap of 7
            // that the tolerance of 8 admits.
            if (want.alpha != 0) {
                EXPECT_NEAR(got.red, want.red, 8) << x << "," << y;
                EXPECT_NEAR(got.green, want.green, 8) << x << "," << y;
                EXPECT_NEAR(got.blue, want.blue, 8) << x << "," << y;
            }
        }
    }
}

TEST(CodecCommands, FailuresNameTheFileAndLeaveNoOutput) {
    const test::TempDir dir;
    ASSERT_TRUE(writePng(samplePicture(), dir.file("in.png")));
    DdsImage dxt2;
    encodeDxt5(samplePicture(), dxt2);
    saveDds(dxt2, dir.file("good.dds"));
    // good.dds has to be saved before this line. Nothing but the format code in the header
    // changes, so the refusal of dxt2.dds can come from that code alone.
    dxt2.header[kDdsWordFourCc] = 0x32545844;  // "DXT2"
    saveDds(dxt2, dir.file("dxt2.dds"));
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the program runs.
    std::ofstream(dir.file("text.dds")) << "not a texture at all";

    // failingFile is the path the message has to blame: the input when it cannot be read or
    // decoded, the output when it cannot be written. The unwritable cases use good inputs, so that
    // nothing else fails first.
    struct Case {
        const char* name;
        std::string command, in, out;
        std::string failingFile, reason;
    };
    const std::string missingDir = dir.file("no/such/folder/out");
    const Case cases[] = {
        {"unsupported code", "dds2png", dir.file("dxt2.dds"), dir.file("o.png"),
         dir.file("dxt2.dds"), "unsupported DDS format"},
        {"not a DDS file", "dds2png", dir.file("text.dds"), dir.file("o.png"), dir.file("text.dds"),
         "not a DDS file"},
        {"missing DDS", "dds2png", dir.file("none.dds"), dir.file("o.png"), dir.file("none.dds"),
         "cannot read file"},
        {"missing PNG", "png2dds", dir.file("none.png"), dir.file("o.dds"), dir.file("none.png"),
         "cannot read PNG file"},
        {"PNG that is not one", "png2dds", dir.file("text.dds"), dir.file("o.dds"),
         dir.file("text.dds"), "cannot read PNG file"},
        {"unwritable DDS", "png2dds", dir.file("in.png"), missingDir, missingDir,
         "cannot write file: No such file or directory"},
        {"unwritable PNG", "dds2png", dir.file("good.dds"), missingDir, missingDir,
         "cannot write file: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An existing output file survives a failure untouched.
        if (c.out != missingDir) std::ofstream(c.out) << "old";
        const test::CliResult outcome = runCli(VANTOR_CLI, {c.command, c.in, c.out});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "vantor-cli: " + c.failingFile + ": " + c.reason + "\n");
        if (c.out != missingDir) {
            EXPECT_EQ(readWhole(c.out), "old");
        }
        // This is the first folder of the missing path: the command must not create folders on the
        // way to its output.
        EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
    }
}

}  // namespace
}  // namespace vantor
