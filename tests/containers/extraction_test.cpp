#include "containers/extraction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "codecs/palette_files.h"
#include "codecs/png_file.h"
#include "test_support/img_builder.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

ImgFile loaded(const test::ImgBuilder& builder) {
    ImgFile img;
    EXPECT_TRUE(loadImg(builder.stream(), img));
    return img;
}

std::vector<Argb> pngPixels(const std::string& path) {
    PixelMatrix m;
    EXPECT_TRUE(readPng(path, m)) << path;
    return {m.pixels().begin(), m.pixels().end()};
}

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    ByteStream s;
    EXPECT_TRUE(s.loadFromFile(path)) << path;
    return {s.bytes().begin(), s.bytes().end()};
}

// Every file and folder below `dir`, as paths relative to it.
std::vector<std::string> tree(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        out.push_back(fs::relative(e.path(), dir).string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Extraction, FoldersAndFileNames) {
    const ExtractionPlace place{"/out", "D:\\games\\c.NPK", "sprite/a/b.img"};
    EXPECT_EQ(OutputRoot(place), "/out/");
    EXPECT_EQ(NpkFolder(place), "/out/(NPK)c.NPK/");
    EXPECT_EQ(ImgFolder(place), "/out/(NPK)c.NPK/(IMG)b.img/");
    EXPECT_EQ(PaletteFolder(place, 2), "/out/(NPK)c.NPK/(IMG)b.img/(CID)Palette2/");

    ImgFile v2, v6;
    createImg(v2, 2);
    createImg(v6, 6);
    EXPECT_EQ(framePngPath(v2, 7, 2, place), "/out/(NPK)c.NPK/(IMG)b.img/帧号7.PNG");
    EXPECT_EQ(framePngPath(v6, 7, 2, place), "/out/(NPK)c.NPK/(IMG)b.img/(CID)Palette2/帧号7.PNG");
    EXPECT_EQ(framePidPath(12, place), "/out/(NPK)c.NPK/(IMG)b.img/帧号12.PID");
    EXPECT_EQ(texturePngPath(0, place), "/out/(NPK)c.NPK/(IMG)b.img/DDS贴图0.PNG");
    EXPECT_EQ(textureDdsPath(3, place), "/out/(NPK)c.NPK/(IMG)b.img/DDS贴图3.dds");
    EXPECT_EQ(entryFilePath("sprite/地下城/b:1.img", place),
              "/out/(NPK)c.NPK/sprite_地下城_b1.img");

    // A trailing separator is not doubled; no output folder means the current one. An IMG
    // opened from a file keeps its file name.
    EXPECT_EQ(ImgFolder({"/out/", "newNPK.npk", "/home/u/sprite_a.img"}),
              "/out/(NPK)newNPK.npk/(IMG)sprite_a.img/");
    EXPECT_EQ(NpkFolder({"", "c.npk", "b.img"}), "./(NPK)c.npk/");
}

TEST(Extraction, SafePathComponentNeverAddressesAnotherFolder) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "_"},      {".", "_."}, {"..", "_.."},      {"...", "..."},
        {"a/b", "a_b"}, {"/", "_"},  {"a.img", "a.img"}, {std::string("a\0b", 3), "a_b"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(SafePathComponent(in), out) << in;
}

class ExtractionFiles : public ::testing::Test {
  protected:
    test::TempDir dir;
    ExtractionPlace place{dir.file("out"), "/data/c.NPK", "sprite/a/b.img"};
    std::string imgFolder = dir.file("out") + "/(NPK)c.NPK/(IMG)b.img/";
};

TEST_F(ExtractionFiles, FramePicturesMatchTheSamplesAndLinksShowTheirTarget) {
    const ImgFile v2 = loaded(test::sampleV2Img());
    const std::vector<Argb> v2Pixels(test::kSampleV2Pixels.begin(), test::kSampleV2Pixels.end());
    ASSERT_TRUE(extractFramePng(v2, 0, 0, place));
    ASSERT_TRUE(extractFramePng(v2, 1, 0, place));  // link to frame 0
    EXPECT_EQ(pngPixels(imgFolder + "帧号0.PNG"), v2Pixels);
    EXPECT_EQ(pngPixels(imgFolder + "帧号1.PNG"), v2Pixels);

    const ImgFile v4 = loaded(test::sampleV4Img());
    std::vector<Argb> v4Pixels;
    for (std::uint8_t i : test::kSampleV4Indices)
        v4Pixels.push_back(test::kSampleV4Palette[i]);
    ASSERT_TRUE(extractFramePng(v4, 1, 5, place));  // k means nothing below version 6
    EXPECT_EQ(pngPixels(imgFolder + "帧号1.PNG"), v4Pixels);

    const ImgFile v6 = loaded(test::sampleV6Img());
    std::vector<Argb> v6Pixels;
    for (std::uint8_t i : test::kSampleV6Indices)
        v6Pixels.push_back(test::kSampleV6Palettes[1][i]);
    ASSERT_TRUE(extractFramePng(v6, 0, 1, place));
    EXPECT_EQ(pngPixels(imgFolder + "(CID)Palette1/帧号0.PNG"), v6Pixels);

    const ImgFile v5 = loaded(test::sampleV5Img());
    ASSERT_TRUE(extractFramePng(v5, 1, 0, place));
    EXPECT_EQ(pngPixels(imgFolder + "帧号1.PNG"), std::vector<Argb>(4, test::kSampleTextureColour));
}

TEST_F(ExtractionFiles, IndexDataTexturesAndEntries) {
    const ImgFile v4 = loaded(test::sampleV4Img());
    ASSERT_TRUE(extractFramePid(v4, 0, place));
    PidData pid;
    ASSERT_EQ(readPid(imgFolder + "帧号0.PID", pid), PaletteFileStatus::kOk);
    EXPECT_EQ(pid, (PidData{2, 2, {test::kSampleV4Indices.begin(), test::kSampleV4Indices.end()}}));
    EXPECT_FALSE(extractFramePid(v4, 1, place));  // a link holds no index data
    EXPECT_FALSE(fs::exists(imgFolder + "帧号1.PID"));
    EXPECT_FALSE(extractFramePid(loaded(test::sampleV2Img()), 0, place));  // not index colour

    const ImgFile v6 = loaded(test::sampleV6Img());
    ASSERT_TRUE(extractFramePid(v6, 0, place));  // beside the palette folders, not inside
    ASSERT_EQ(readPid(imgFolder + "帧号0.PID", pid), PaletteFileStatus::kOk);
    EXPECT_EQ(pid.indices, std::vector<std::uint8_t>(test::kSampleV6Indices.begin(),
                                                     test::kSampleV6Indices.end()));

    const ImgFile v5 = loaded(test::sampleV5Img());
    ASSERT_TRUE(extractTexturePng(v5, 0, place));
    EXPECT_EQ(pngPixels(imgFolder + "DDS贴图0.PNG"),
              std::vector<Argb>(16, test::kSampleTextureColour));
    ASSERT_TRUE(extractTextureDds(v5, 0, place));
    EXPECT_EQ(fileBytes(imgFolder + "DDS贴图0.dds"), test::sampleDxt5Dds());

    NpkPack pack;
    pack.create();
    pack.insertBytes(0, test::sampleV4Img().stream(), "sprite/a/b.img");
    ASSERT_TRUE(extractEntryFile(pack, 0, "sprite/a/b.img", place));
    EXPECT_EQ(fileBytes(dir.file("out") + "/(NPK)c.NPK/sprite_a_b.img"),
              test::sampleV4Img().build());

    // Invalid indices write nothing at all.
    test::TempDir other;
    const ExtractionPlace empty{other.file("out"), "c.NPK", "b.img"};
    EXPECT_FALSE(extractFramePng(v4, 2, 0, empty));
    EXPECT_FALSE(extractFramePng(v4, -1, 0, empty));
    EXPECT_FALSE(extractFramePid(v4, 9, empty));
    EXPECT_FALSE(extractTexturePng(v5, 1, empty));
    EXPECT_FALSE(extractTextureDds(v4, 0, empty));
    EXPECT_FALSE(extractEntryFile(pack, 1, "x.img", empty));
    EXPECT_TRUE(tree(other.path()).empty());
}

TEST_F(ExtractionFiles, LoopsReportEveryStepAndSkipWhatIsNotWritten) {
    // Version 4 with five frames, two of them links: three PID files in five steps.
    test::ImgBuilder b(4);
    b.palette(test::kSampleV4Palette);
    const auto data = test::zlibBytes(test::kSampleV4Indices);
    b.plainFrame(test::samplePlainFrame(kArgb1555, 2, 2), data).linkFrame(0);
    b.plainFrame(test::samplePlainFrame(kArgb1555, 2, 2), data).linkFrame(2);
    b.plainFrame(test::samplePlainFrame(kArgb1555, 2, 2), data);
    const ImgFile img = loaded(b);

    std::vector<std::pair<std::uint32_t, std::uint32_t>> steps;
    const auto record = [&](std::uint32_t i, std::uint32_t n) { steps.emplace_back(i, n); };
    EXPECT_EQ(extractAllFramePids(img, place, record), (ExtractionCounts{3, 2}));
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> fiveSteps = {
        {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
    EXPECT_EQ(steps, fiveSteps);
    for (const char* name : {"帧号0.PID", "帧号2.PID", "帧号4.PID"})
        EXPECT_TRUE(fs::is_regular_file(imgFolder + name)) << name;

    // A file that cannot be written (a folder is in its place) is skipped; the rest go on.
    fs::create_directories(imgFolder + "帧号1.PNG");
    steps.clear();
    EXPECT_EQ(extractAllFramePngs(img, 0, place, record), (ExtractionCounts{4, 1}));
    EXPECT_EQ(steps, fiveSteps);
    EXPECT_EQ(pngPixels(imgFolder + "帧号3.PNG"), pngPixels(imgFolder + "帧号2.PNG"));

    const ImgFile v5 = loaded(test::sampleV5Img());
    const ExtractionPlace v5Place{place.outputFolder, place.npkPath, "v5.img"};
    EXPECT_EQ(extractAllFramePngs(v5, 0, v5Place), (ExtractionCounts{2, 0}));
    EXPECT_EQ(extractAllTexturePngs(v5, v5Place), (ExtractionCounts{1, 0}));
    EXPECT_EQ(extractAllTextureDds(v5, v5Place), (ExtractionCounts{1, 0}));
    EXPECT_EQ(extractAllTextureDds(img, place), (ExtractionCounts{0, 0}));

    // An output folder that cannot be made: every step is skipped.
    ByteStream::fromText("x").saveToFile(dir.file("file"));
    EXPECT_EQ(extractAllFramePngs(v5, 0, {dir.file("file"), "c.NPK", "b.img"}),
              (ExtractionCounts{0, 2}));
}

TEST(ExtractionSafety, HostileNamesNeverWriteOutsideTheOutputFolder) {
    const std::string hostile[] = {
        "..",    ".",   "",    "a/../../b", "/abs", "../",       "..\\..\\x",
        "x:/..", ":..", "..:", "/",         "\\..", "a/b/../..", std::string("..\0/..", 6)};
    const ImgFile v5 = loaded(test::sampleV5Img());
    const ImgFile v6 = loaded(test::sampleV6Img());
    NpkPack pack;
    pack.create();
    pack.insertBytes(0, test::sampleV6Img().stream(), "x");

    test::TempDir dir;
    const std::string out = dir.file("deep/out");
    std::uint32_t written = 0;
    for (const std::string& name : hostile) {
        const ExtractionPlace place{out, name, name};
        written += extractAllFramePngs(v5, 0, place).written;
        written += extractAllFramePngs(v6, 1, place).written;
        written += extractAllFramePids(v6, place).written;
        written += extractAllTexturePngs(v5, place).written;
        written += extractAllTextureDds(v5, place).written;
        written += extractEntryFile(pack, 0, name, place) ? 1 : 0;
    }
    EXPECT_GT(written, 0u);
    std::uint32_t files = 0;
    for (const std::string& path : tree(dir.path())) {
        EXPECT_TRUE(path == "deep" || path.rfind("deep/out", 0) == 0) << path;
        files += fs::is_regular_file(dir.file(path)) ? 1 : 0;
    }
    EXPECT_GT(files, 0u);
    EXPECT_TRUE(fs::is_regular_file(out + "/(NPK)../_.."));
    EXPECT_TRUE(fs::is_regular_file(out + "/(NPK)../(IMG)../DDS贴图0.dds"));
    EXPECT_TRUE(fs::is_regular_file(out + "/(NPK)/(IMG)/(CID)Palette1/帧号0.PNG"));
}

}  // namespace
}  // namespace vantor
