/*
 * Tests turning the contents of IMG and NPK containers into files on disk: frames as PNG or index
 * data, textures as PNG or DDS, and raw entries. Sample containers are built in memory and parsed,
 * the extraction writes below a temporary folder, and helpers read the files back to compare
 * pixels, bytes and folder listings. The sequential loops are checked first and then serve as the
 * reference for the threaded extraction, which must give the same files and counts. The remaining
 * tests deal with name clashes, hostile names, symbolic links and the reasons reported for files
 * that were skipped.
 */
#include "containers/extraction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <new>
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

// EXPECT is used because ASSERT works only in functions that return void. A failed load is
// therefore recorded, and the test goes on with whatever the IMG then holds.
ImgFile loaded(const test::ImgBuilder& builder) {
    ImgFile img;
    EXPECT_TRUE(loadImg(builder.stream(), img));
    return img;
}

// Returns the pixels row after row without the picture's size, so a comparison with this result
// does not check width and height.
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
    // Sorted, because the iterator's order is unspecified. Links to folders are listed but not
    // entered, which is the iterator's default, and a missing `dir` throws.
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(nativePath(dir)))
        out.push_back(test::relativeName(e.path(), dir));
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Extraction, FoldersAndFileNames) {
    // Holds the output folder, the NPK path and the IMG path. The NPK path has backslashes and the
    // IMG path slashes: both count as separators, and just the last part goes into the folder
    // name.
    const ExtractionPlace place{"/out", "D:\\games\\c.NPK", "sprite/a/b.img"};
    EXPECT_EQ(outputRoot(place), "/out/");
    EXPECT_EQ(npkFolder(place), "/out/(NPK)c.NPK/");
    EXPECT_EQ(imgFolder(place), "/out/(NPK)c.NPK/(IMG)b.img/");
    EXPECT_EQ(paletteFolder(place, 2), "/out/(NPK)c.NPK/(IMG)b.img/(CID)Palette2/");

    ImgFile v2, v6;
    createImg(v2, 2);
    createImg(v6, 6);
    // The same palette number 2 is passed twice. Version 2 ignores it, while version 6 puts the
    // picture into a folder for that palette.
    EXPECT_EQ(framePngPath(v2, 7, 2, place), "/out/(NPK)c.NPK/(IMG)b.img/帧号7.PNG");
    EXPECT_EQ(framePngPath(v6, 7, 2, place), "/out/(NPK)c.NPK/(IMG)b.img/(CID)Palette2/帧号7.PNG");
    EXPECT_EQ(framePidPath(12, place), "/out/(NPK)c.NPK/(IMG)b.img/帧号12.PID");
    EXPECT_EQ(texturePngPath(0, place), "/out/(NPK)c.NPK/(IMG)b.img/DDS贴图0.PNG");
    EXPECT_EQ(textureDdsPath(3, place), "/out/(NPK)c.NPK/(IMG)b.img/DDS贴图3.dds");
    // An entry keeps its whole path in the file name: slashes become underscores and the colon is
    // dropped. An IMG folder, by contrast, takes only the last part.
    EXPECT_EQ(entryFilePath("sprite/地下城/b:1.img", place),
              "/out/(NPK)c.NPK/sprite_地下城_b1.img");

    // A trailing separator is not doubled; no output folder means the current one. An IMG
    // opened from a file keeps its file name.
    EXPECT_EQ(imgFolder({"/out/", "newNPK.npk", "/home/u/sprite_a.img"}),
              "/out/(NPK)newNPK.npk/(IMG)sprite_a.img/");
    EXPECT_EQ(npkFolder({"", "c.npk", "b.img"}), "./(NPK)c.npk/");
}

TEST(Extraction, SafePathComponentNeverAddressesAnotherFolder) {
    // "." and ".." have a meaning to the file system and get an underscore in front; "..." has
    // none and stays. The last case needs its length spelled out, as the string would otherwise
    // end at the zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", "_"},      {".", "_."}, {"..", "_.."},      {"...", "..."},
        {"a/b", "a_b"}, {"/", "_"},  {"a.img", "a.img"}, {std::string("a\0b", 3), "a_b"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(safePathComponent(in), out) << in;
}

// GoogleTest makes a new fixture for each test, so each one starts with its own empty folder.
class ExtractionFiles : public ::testing::Test {
  protected:
    // Must stay the first member: the initialisers of the two below call it, and members are
    // initialised in the order of their declaration.
    test::TempDir dir;
    ExtractionPlace place{dir.file("out"), "/data/c.NPK", "sprite/a/b.img"};
    // Spelled out by hand, so the tests do not take the expected folder from the code they check.
    // Inside the fixture this member hides the function of the same name.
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
    // The sample stores palette indices; looking each one up gives the colours the PNG has to
    // show.
    for (std::uint8_t i : test::kSampleV4Indices)
        v4Pixels.push_back(test::kSampleV4Palette[i]);
    ASSERT_TRUE(extractFramePng(v4, 1, 5, place));  // k means nothing below version 6
    // The version 2 IMG has already written a file of this name above, so the check also shows
    // that a later extraction replaces it.
    EXPECT_EQ(pngPixels(imgFolder + "帧号1.PNG"), v4Pixels);

    const ImgFile v6 = loaded(test::sampleV6Img());
    std::vector<Argb> v6Pixels;
    for (std::uint8_t i : test::kSampleV6Indices)
        v6Pixels.push_back(test::kSampleV6Palettes[1][i]);
    ASSERT_TRUE(extractFramePng(v6, 0, 1, place));
    EXPECT_EQ(pngPixels(imgFolder + "(CID)Palette1/帧号0.PNG"), v6Pixels);

    const ImgFile v5 = loaded(test::sampleV5Img());
    ASSERT_TRUE(extractFramePng(v5, 1, 0, place));
    // Frame 1 is a piece of four pixels from a texture that has one colour throughout.
    EXPECT_EQ(pngPixels(imgFolder + "帧号1.PNG"), std::vector<Argb>(4, test::kSampleTextureColour));
}

TEST_F(ExtractionFiles, IndexDataTexturesAndEntries) {
    const ImgFile v4 = loaded(test::sampleV4Img());
    ASSERT_TRUE(extractFramePid(v4, 0, place));
    PidData pid;
    ASSERT_EQ(readPid(imgFolder + "帧号0.PID", pid), PaletteFileStatus::kOk);
    EXPECT_EQ(pid, (PidData{2, 2, {test::kSampleV4Indices.begin(), test::kSampleV4Indices.end()}}));
    EXPECT_FALSE(extractFramePid(v4, 1, place));  // a link holds no index data
    EXPECT_FALSE(fs::exists(nativePath(imgFolder + "帧号1.PID")));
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
    // The DDS file must match the sample texture byte for byte, so it is stored as it is and not
    // encoded anew.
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
    // Both ends are tried: index 2 is one past the last frame, -1 lies below the first. The calls
    // that follow ask for a texture past the end, a texture in an IMG without any, and an entry
    // past the only one.
    EXPECT_FALSE(extractFramePng(v4, 2, 0, empty));
    EXPECT_FALSE(extractFramePng(v4, -1, 0, empty));
    EXPECT_FALSE(extractFramePid(v4, 9, empty));
    EXPECT_FALSE(extractTexturePng(v5, 1, empty));
    EXPECT_FALSE(extractTextureDds(v4, 0, empty));
    EXPECT_FALSE(extractEntryFile(pack, 1, "x.img", empty));
    // Not even the output folder appears, so an index has to be checked before any folder is made.
    EXPECT_TRUE(tree(other.path()).empty());
}

TEST_F(ExtractionFiles, LoopsReportEveryStepAndSkipWhatIsNotWritten) {
    // Version 4 with five frames, two of them links: three PID files in five steps.
    test::ImgBuilder b(4);
    b.palette(test::kSampleV4Palette);
    const auto data = test::zlibBytes(test::kSampleV4Indices);
    // Gives frames 0, 2 and 4 with data, frame 1 as a link to 0 and frame 3 as a link to 2.
    b.plainFrame(test::samplePlainFrame(kArgb1555, 2, 2), data).linkFrame(0);
    b.plainFrame(test::samplePlainFrame(kArgb1555, 2, 2), data).linkFrame(2);
    b.plainFrame(test::samplePlainFrame(kArgb1555, 2, 2), data);
    const ImgFile img = loaded(b);

    std::vector<std::pair<std::uint32_t, std::uint32_t>> steps;
    // Keeps each progress call. The first number counts the steps done, starting from 1, and the
    // second is the total.
    const auto record = [&](std::uint32_t i, std::uint32_t n) { steps.emplace_back(i, n); };
    // Three files are written and none is skipped; the third number is the two links. They count
    // as steps but not as failures, since a link has no index data of its own.
    EXPECT_EQ(extractAllFramePids(img, place, record), (ExtractionCounts{3, 0, 2}));
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> fiveSteps = {
        {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
    EXPECT_EQ(steps, fiveSteps);
    for (const char* name : {"帧号0.PID", "帧号2.PID", "帧号4.PID"})
        EXPECT_TRUE(fs::is_regular_file(nativePath(imgFolder + name))) << name;

    // A file that cannot be written (a folder is in its place) is skipped; the rest go on.
    fs::create_directories(nativePath(imgFolder + "帧号1.PNG"));
    steps.clear();
    // As pictures, links are written as well, showing their target. Five steps therefore give four
    // files and one skip, the frame whose name is taken by the folder.
    EXPECT_EQ(extractAllFramePngs(img, 0, place, record), (ExtractionCounts{4, 1}));
    EXPECT_EQ(steps, fiveSteps);
    EXPECT_EQ(pngPixels(imgFolder + "帧号3.PNG"), pngPixels(imgFolder + "帧号2.PNG"));

    const ImgFile v5 = loaded(test::sampleV5Img());
    // Another IMG name gives these files a folder of their own, away from the one blocked above.
    const ExtractionPlace v5Place{place.outputFolder, place.npkPath, "v5.img"};
    EXPECT_EQ(extractAllFramePngs(v5, 0, v5Place), (ExtractionCounts{2, 0}));
    EXPECT_EQ(extractAllTexturePngs(v5, v5Place), (ExtractionCounts{1, 0}));
    EXPECT_EQ(extractAllTextureDds(v5, v5Place), (ExtractionCounts{1, 0}));
    // An IMG without textures has no steps at all, which is different from steps that were
    // skipped.
    EXPECT_EQ(extractAllTextureDds(img, place), (ExtractionCounts{0, 0}));

    // An output folder that cannot be made: every step is skipped.
    ByteStream::fromText("x").saveToFile(dir.file("file"));
    ExtractionLog log;
    EXPECT_EQ(extractAllFramePngs(v5, 0, {dir.file("file"), "c.NPK", "b.img"}, {}, &log),
              (ExtractionCounts{0, 2}));
    ASSERT_EQ(log.skipped.size(), 1u);  // one line for the whole IMG
    EXPECT_EQ(log.skipped[0].files, 2u);
    EXPECT_EQ(log.skipped[0].why.write.problem, WriteProblem::kOutputFolder);
}

TEST(ExtractionSafety, HostileNamesNeverWriteOutsideTheOutputFolder) {
    // Mixes both kinds of separator, drive-like colons, "." and "..", an empty name and a zero
    // byte. The last string is built with its length of 6, because a plain literal would end after
    // "..".
    const std::string hostile[] = {
        "..",    ".",   "",    "a/../../b", "/abs", "../",       "..\\..\\x",
        "x:/..", ":..", "..:", "/",         "\\..", "a/b/../..", std::string("..\0/..", 6)};
    const ImgFile v5 = loaded(test::sampleV5Img());
    const ImgFile v6 = loaded(test::sampleV6Img());
    NpkPack pack;
    pack.create();
    pack.insertBytes(0, test::sampleV6Img().stream(), "x");

    test::TempDir dir;
    // The output folder lies two levels down, so a file that climbs one or two levels still lands
    // inside the temporary folder, where the listing below finds it.
    const std::string out = dir.file("deep/out");
    std::uint32_t written = 0;
    for (const std::string& name : hostile) {
        // The same name serves as NPK path, IMG path and, further down, entry name, so each place
        // where a name enters a path is tried.
        const ExtractionPlace place{out, name, name};
        written += extractAllFramePngs(v5, 0, place).written;
        written += extractAllFramePngs(v6, 1, place).written;
        written += extractAllFramePids(v6, place).written;
        written += extractAllTexturePngs(v5, place).written;
        written += extractAllTextureDds(v5, place).written;
        written += extractEntryFile(pack, 0, name, place) ? 1 : 0;
    }
    // Without this check and the count of files below, the test would also pass if each hostile
    // name were refused and nothing written.
    EXPECT_GT(written, 0u);
    std::uint32_t files = 0;
    for (const std::string& path : tree(dir.path())) {
        EXPECT_TRUE(path == "deep" || path.rfind("deep/out", 0) == 0) << path;
        files += fs::is_regular_file(nativePath(dir.file(path))) ? 1 : 0;
    }
    EXPECT_GT(files, 0u);
#ifndef _WIN32
    // Windows holds no name that ends in a dot: there such steps are skipped.
    EXPECT_TRUE(fs::is_regular_file(nativePath(out + "/(NPK)../_..")));
    // Behind the prefixes "(NPK)" and "(IMG)" the dots are part of an ordinary name. An entry file
    // has no prefix, which is why it gets the underscore instead.
    EXPECT_TRUE(fs::is_regular_file(nativePath(out + "/(NPK)../(IMG)../DDS贴图0.dds")));
#endif
    // An empty name leaves the bare prefixes as folder names.
    EXPECT_TRUE(fs::is_regular_file(nativePath(out + "/(NPK)/(IMG)/(CID)Palette1/帧号0.PNG")));
}

// ---- Many IMGs on several threads ----

// A version-2 IMG of `count` 3 × 3 frames, each of its own colour, every fifth a link back.
test::ImgBuilder manyFramesV2(std::uint32_t count, std::uint8_t shade) {
    test::ImgBuilder b(2);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i % 5 == 4) {
            // Frame 4 links to 2, frame 9 to 7 and so on. A target's number leaves a remainder of
            // 2 when divided by 5, so it is a frame with pixels and not another link.
            b.linkFrame(static_cast<std::int32_t>(i - 2));
            continue;
        }
        test::ByteWriter pixels;
        // Red runs from i * 7 to i * 7 + 8: 0 to 8 in frame 0 and 7 to 15 in frame 1. With 30
        // frames the highest value is 211, so nothing wraps and no two frames are equal. The shade
        // goes into green and tells one IMG from another.
        for (int p = 0; p < 9; ++p)
            pixels.pixel8888(Argb(255, static_cast<std::uint8_t>(i * 7 + p), shade, 40));
        b.plainFrame(test::samplePlainFrame(kArgb8888, 3, 3), test::zlibBytes(pixels.bytes()));
    }
    return b;
}

// The sample version-5 IMG with two more textures and a frame cut out of each.
test::ImgBuilder manyTexturesV5() {
    test::ImgBuilder b = test::sampleV5Img();
    // A copy of the sample's first frame. Only its texture index changes below, so each new frame
    // cuts the same area out of another texture.
    FrameInfo f = b.frames().front();
    for (std::uint32_t t = 1; t <= 2; ++t) {
        // Copied before the builder gets a new texture, so the sample's own entry keeps its index
        // 0. The pixel data is the same for each texture; just the index tells them apart.
        TextureInfo info = b.textures().front();
        info.index = t;
        b.texture(info, test::zlibBytes(test::sampleDxt5Dds()));
        f.textureIndex = t;
        b.textureFrame(f);
    }
    return b;
}

// Every regular file below `dir` with its bytes.
std::map<std::string, std::vector<std::uint8_t>> filesWithBytes(const std::string& dir) {
    // Keyed by the path relative to `dir`, so two trees in different temporary folders can be
    // compared directly. Empty folders leave no trace in the map.
    std::map<std::string, std::vector<std::uint8_t>> out;
    for (const auto& e : fs::recursive_directory_iterator(nativePath(dir))) {
        if (e.is_regular_file())
            out[test::relativeName(e.path(), dir)] = fileBytes(utf8Path(e.path()));
    }
    return out;
}

// Runs the sequential loop that belongs to the kind. The palette number k matters for frame
// pictures alone; the other loops do not take it.
ExtractionCounts extractAllOf(const ImgFile& img, ExtractionKind kind, std::int32_t k,
                              const ExtractionPlace& place) {
    switch (kind) {
        case ExtractionKind::kFramePngs:
            return extractAllFramePngs(img, k, place);
        case ExtractionKind::kFramePids:
            return extractAllFramePids(img, place);
        case ExtractionKind::kTexturePngs:
            return extractAllTexturePngs(img, place);
        case ExtractionKind::kTextureDds:
            return extractAllTextureDds(img, place);
    }
    // Reached only with a value that none of the four cases names.
    return {};
}

TEST(ExtractionParallel, SameFilesAndCountsAsTheLoopsInSequenceForAnyThreadCount) {
    // Every version; two IMGs whose files would land in one folder ("(IMG)v2.img"); an IMG
    // without frames; one that cannot be had.
    const std::vector<std::pair<std::string, test::ImgBuilder>> samples = {
        {"sprite/a/v2.img", manyFramesV2(30, 0)},
        {"v4.img", test::sampleV4Img()},
        {"v5.img", manyTexturesV5()},
        {"v6.img", test::sampleV6Img()},
        {"sprite/b/v2.img", manyFramesV2(20, 99)},
        {"none.img", test::ImgBuilder(2)},
    };
    std::vector<std::shared_ptr<const ImgFile>> imgs;
    for (const auto& sample : samples)
        imgs.push_back(std::make_shared<const ImgFile>(loaded(sample.second)));
    // Stands for an IMG that could not be loaded. It has the index samples.size(), for which
    // placeIn uses the name "gone".
    imgs.push_back(nullptr);
    const std::int32_t k = 1;

    for (const ExtractionKind kind : {ExtractionKind::kFramePngs, ExtractionKind::kFramePids,
                                      ExtractionKind::kTexturePngs, ExtractionKind::kTextureDds}) {
        const auto placeIn = [&](const std::string& out, std::size_t j) {
            return ExtractionPlace{out, "c.NPK", j < samples.size() ? samples[j].first : "gone"};
        };
        // In sequence, each IMG into the folder the extraction plans for it: the later
        // "(IMG)v2.img" into "(IMG)v2 (2).img".
        std::vector<ExtractionJob> planned;
        // Planning needs places and step counts but no IMG, so the source stays empty. The missing
        // IMG is given 3 steps, which must turn up later as three skipped files.
        for (std::size_t j = 0; j < imgs.size(); ++j)
            planned.push_back({placeIn("", j), imgs[j] ? extractionSteps(*imgs[j], kind) : 3, {}});
        std::vector<RenamedTarget> renamed;
        const std::vector<std::string> folders = plannedImgFolders(planned, renamed);
        // Version 2 has no textures, so for the two texture kinds jobs 0 and 4 have no steps and
        // there is no clash to resolve.
        if (planned[0].steps != 0) {  // a job with nothing to do takes no folder
            ASSERT_EQ(renamed.size(), 1u);
            // Jobs are named by their position in the list: 0 and 4 are the two IMGs called
            // v2.img, and the later one gives way.
            EXPECT_EQ(renamed[0].job, 4u);
            EXPECT_EQ(renamed[0].earlierJob, 0u);
            EXPECT_EQ(folders[4], "(NPK)c.NPK/(IMG)v2 (2).img");
        }
        test::TempDir reference;
        std::vector<ExtractionCounts> expected;
        std::uint32_t total = 0;
        for (std::size_t j = 0; j < imgs.size(); ++j) {
            const std::uint32_t steps = planned[j].steps;
            total += steps;
            ExtractionPlace place = placeIn(reference.path(), j);
            // Takes the name after the five characters of "(IMG)", so "(NPK)c.NPK/(IMG)v2 (2).img"
            // gives "v2 (2).img". The sequential loop knows nothing of other IMGs and has to be
            // handed the name that avoids the clash.
            place.imgPath = folders[j].substr(folders[j].find("(IMG)") + 5);
            expected.push_back(imgs[j] ? extractAllOf(*imgs[j], kind, k, place)
                                       : ExtractionCounts{0, steps});
        }
        const auto files = filesWithBytes(reference.path());
        // An empty reference would make the comparison below hold for an extraction that writes
        // nothing.
        ASSERT_FALSE(files.empty());

        for (const unsigned threads : {1u, 4u}) {
            test::TempDir out;
            // Atomic, since the sources may be called from several threads at once.
            std::atomic<int> sourceCalls{0};
            std::vector<ExtractionJob> jobs;
            for (std::size_t j = 0; j < imgs.size(); ++j) {
                const std::uint32_t steps = imgs[j] ? extractionSteps(*imgs[j], kind) : 3;
                // j is captured by value because the loop variable is gone by the time the source
                // runs. The rest is captured by reference and outlives the extraction.
                jobs.push_back({placeIn(out.path(), j), steps, [&, j] {
                                    ++sourceCalls;
                                    return imgs[j];
                                }});
            }
            std::vector<std::pair<std::uint32_t, std::uint32_t>> calls;
            // The callback adds to the vector without a lock, so this test relies on progress
            // calls that do not overlap.
            const auto counts = extractInParallel(
                jobs, kind, k, threads,
                [&](std::uint32_t done, std::uint32_t all) { calls.emplace_back(done, all); });
            const std::string what = "kind " + std::to_string(static_cast<int>(kind)) +
                                     ", threads " + std::to_string(threads);
            EXPECT_EQ(counts, expected) << what;
            EXPECT_EQ(filesWithBytes(out.path()), files) << what;
            // A job without steps must not have its source called, which saves loading an IMG for
            // nothing. The missing IMG has steps and does count.
            const auto withSteps = std::count_if(jobs.begin(), jobs.end(),
                                                 [](const auto& job) { return job.steps != 0; });
            EXPECT_EQ(sourceCalls, withSteps) << what;  // once per job with anything to do
            ASSERT_FALSE(calls.empty()) << what;
            // The last call reports the full total, skipped steps included, and the sorted order
            // shows that progress does not run backwards.
            EXPECT_EQ(calls.back(), std::make_pair(total, total)) << what;
            EXPECT_TRUE(std::is_sorted(calls.begin(), calls.end())) << what;
        }
    }
}

TEST(ExtractionParallel, TwoJobsOfOneFolderKeepTheirFilesHoweverTheThreadsRun) {
    // The earlier job's IMG arrives only once some work has finished (or after a while): the
    // later job, worked on first, must still take the second name.
    const auto first = std::make_shared<const ImgFile>(loaded(manyFramesV2(1, 0)));
    const auto second = std::make_shared<const ImgFile>(loaded(manyFramesV2(1, 99)));
    // With one thread nothing can finish while the first source waits, so the wait ends after 300
    // ms and the job goes on. With two, the second job can finish meanwhile and wake it.
    for (const unsigned threads : {1u, 2u}) {
        std::mutex lock;
        std::condition_variable finished;
        bool anyFinished = false;
        test::TempDir out;
        const std::vector<ExtractionJob> jobs = {
            {{out.path(), "c.NPK", "a/x.img"},
             1,
             [&] {
                 // The predicate is tested before waiting as well, so a notification sent earlier
                 // is not missed.
                 std::unique_lock guard(lock);
                 finished.wait_for(guard, std::chrono::milliseconds(300),
                                   [&] { return anyFinished; });
                 return first;
             }},
            {{out.path(), "c.NPK", "b/x.img"}, 1, [&] { return second; }},
        };
        const auto progress = [&](std::uint32_t, std::uint32_t) {
            // The flag is set under the same lock the waiting source uses; otherwise the change
            // could fall between its test and its sleep and the wake-up would be lost.
            const std::scoped_lock guard(lock);
            anyFinished = true;
            finished.notify_all();
        };
        ExtractionLog log;
        ASSERT_EQ(extractInParallel(jobs, ExtractionKind::kFramePngs, 0, threads, progress, &log),
                  std::vector<ExtractionCounts>(2, {1, 0}));
        // The names follow the order of the list, not the order in which the jobs finish, so the
        // second job is the renamed one in both runs.
        ASSERT_EQ(log.renamed.size(), 1u);
        EXPECT_EQ(log.renamed[0].job, 1u);
        EXPECT_EQ(log.renamed[0].earlierJob, 0u);
        EXPECT_EQ(log.renamed[0].wanted, "(NPK)c.NPK/(IMG)x.img");
        EXPECT_EQ(log.renamed[0].given, "(NPK)c.NPK/(IMG)x (2).img");
        // The expected pixels come from each IMG itself. Files swapped between the two folders
        // would fail here, although the counts and names would be right.
        for (const auto& [img, folder] :
             {std::pair{first, "(IMG)x.img"}, std::pair{second, "(IMG)x (2).img"}}) {
            PixelMatrix expected;
            ASSERT_TRUE(framePixels(*img, 0, 0, expected));
            EXPECT_EQ(pngPixels(out.path() + "/(NPK)c.NPK/" + folder + "/帧号0.PNG"),
                      std::vector<Argb>(expected.pixels().begin(), expected.pixels().end()));
        }
    }
}

TEST(ExtractionParallel, LetsEachImgGoAfterItsLastStepAndPassesOnAnAllocationFailure) {
    const auto img = std::make_shared<const ImgFile>(loaded(manyFramesV2(6, 0)));
    test::TempDir out;
    // Weak pointers let the test see whether an IMG still exists without keeping it alive.
    std::vector<std::weak_ptr<const ImgFile>> given(3);
    std::vector<ExtractionJob> jobs;
    for (std::size_t j = 0; j < given.size(); ++j) {
        jobs.push_back({{out.path(), "c.NPK", std::to_string(j) + ".img"}, 6, [&, j] {
                            // On one thread the jobs come in order, each after the last ended.
                            if (j > 0) {
                                EXPECT_TRUE(given[j - 1].expired()) << j;
                            }
                            // Each job gets its own copy, so once this function has returned, the
                            // extraction holds the last owners. Handing out `img` itself would
                            // prove nothing, as the test keeps it alive.
                            auto copy = std::make_shared<const ImgFile>(*img);
                            given[j] = copy;
                            return copy;
                        }});
    }
    // Six frames give six files for each job: frame 4 is a link and is written as a picture of its
    // target.
    EXPECT_EQ(extractInParallel(jobs, ExtractionKind::kFramePngs, 0, 1),
              std::vector<ExtractionCounts>(3, {6, 0}));

    // The exception may arise on a worker thread, where leaving it uncaught would end the process;
    // it has to reach the caller. The check in job 2's source still holds with four threads,
    // because this source no longer stores a new IMG for job 1.
    jobs[1].source = []() -> std::shared_ptr<const ImgFile> { throw std::bad_alloc(); };
    EXPECT_THROW(extractInParallel(jobs, ExtractionKind::kFramePngs, 0, 4), std::bad_alloc);
}

TEST(ExtractionParallel, EntryFilesOfOneNameEachKeepAFile) {
    NpkPack pack;
    pack.create();
    pack.insertBytes(0, test::sampleV2Img().stream(), "a/x.img");
    pack.insertBytes(1, test::sampleV4Img().stream(), "a_x.img");
    pack.insertBytes(2, test::sampleV6Img().stream(), "a_x (2).img");
    // Entry 1 comes first in the list, 2 keeps its own name although the renaming would want
    // it, entry 7 does not exist and the last index has no name.
    const std::vector<std::uint32_t> indices = {1, 0, 2, 7, 2};
    const std::vector<std::string> names = {"a_x.img", "a/x.img", "a_x (2).img", "gone.img"};
    for (const unsigned threads : {1u, 4u}) {
        test::TempDir out;
        // Entry files lie directly in the NPK's folder, so the IMG path can stay empty.
        const ExtractionPlace place{out.path(), "c.NPK", ""};
        std::uint32_t last = 0;
        ExtractionLog log;
        EXPECT_EQ(extractEntryFiles(
                      pack, indices, names, place, threads,
                      [&](std::uint32_t done, std::uint32_t all) {
                          // The total is the length of the list, with the two entries that cannot
                          // be written included.
                          EXPECT_EQ(all, 5u);
                          last = done;
                      },
                      &log),
                  (ExtractionCounts{3, 2}));
        EXPECT_EQ(last, 5u);
        EXPECT_EQ(tree(out.path()),
                  (std::vector<std::string>{"(NPK)c.NPK", "(NPK)c.NPK/a_x (2).img",
                                            "(NPK)c.NPK/a_x (3).img", "(NPK)c.NPK/a_x.img"}));
        // The bytes show which entry got which name: the plain name went to entry 1, first in the
        // list, and the renamed file holds entry 0.
        EXPECT_EQ(fileBytes(out.path() + "/(NPK)c.NPK/a_x.img"), test::sampleV4Img().build());
        EXPECT_EQ(fileBytes(out.path() + "/(NPK)c.NPK/a_x (3).img"), test::sampleV2Img().build());
        ASSERT_EQ(log.renamed.size(), 1u);
        EXPECT_EQ(log.renamed[0].job, 1u);
        EXPECT_EQ(log.renamed[0].earlierJob, 0u);
        EXPECT_EQ(log.renamed[0].given, "(NPK)c.NPK/a_x (3).img");
        ASSERT_EQ(log.skipped.size(), 2u);
        // As in the renaming above, a job is a position in the list and not an index in the pack.
        EXPECT_EQ(log.skipped[0].job, 3u);
        EXPECT_EQ(log.skipped[0].why.reason, SkipReason::kInvalidIndex);
        EXPECT_EQ(log.skipped[1].job, 4u);
    }
}

// ---- Links planted below the output folder ----

// What an extraction reported: its counts and the write problems of its skipped files.
struct Reported {
    std::uint32_t written = 0, skipped = 0;
    std::vector<WriteProblem> problems;
};

// Adds one problem for each log line, not for each file. One line can stand for several skipped
// files, so there may be fewer problems than skips.
Reported fromLog(ExtractionCounts counts, const ExtractionLog& log) {
    Reported r{counts.written, counts.skipped, {}};
    for (const SkippedFiles& s : log.skipped)
        r.problems.push_back(s.why.write.problem);
    return r;
}

// Brings a single result into the same form as a loop's log, so all the cases below can be checked
// alike.
Reported fromResult(const ExtractionResult& result) {
    return {result ? 1u : 0u, result ? 0u : 1u, {result.write.problem}};
}

TEST(ExtractionSafety, ALinkBelowTheOutputFolderIsNeverFollowed) {
    const ImgFile v2 = loaded(test::sampleV2Img());
    const ImgFile v5 = loaded(test::sampleV5Img());
    const ImgFile v6 = loaded(test::sampleV6Img());
    NpkPack pack;
    pack.create();
    pack.insertBytes(0, test::sampleV2Img().stream(), "sprite/b.img");
    // Makes a shared pointer that points at the IMG but owns nothing, through the aliasing
    // constructor. The IMG must therefore outlive each use; those passed in here live until the
    // end of the test.
    const auto one = [](const ImgFile& img) {
        return std::shared_ptr<const ImgFile>(std::shared_ptr<const ImgFile>(), &img);
    };
    const auto parallel = [&](const ImgFile& img, ExtractionKind kind, std::int32_t k) {
        // The returned function keeps a reference to the IMG and copies of the rest, since the
        // parameters of the outer lambda are gone when it runs.
        return [&img, kind, k, one](const ExtractionPlace& place) {
            const ExtractionJob jobs[] = {
                {place, extractionSteps(img, kind), [&] { return one(img); }}};
            ExtractionLog log;
            // The log is passed on by reference and read inside fromLog, which starts after the
            // extraction has returned, so it is complete by then. The other cases rely on the same
            // order.
            return fromLog(extractInParallel(jobs, kind, k, 2, {}, &log)[0], log);
        };
    };
    const std::string img = "(NPK)c.NPK/(IMG)b.img";
    const struct {
        const char* what;
        std::string linkAt;  // below the output folder
        bool toFolder;       // the link leads to a folder outside, else to a file outside
        std::function<Reported(const ExtractionPlace&)> run;
    } cases[] = {
        {"one frame (the editor's single extraction)", img + "/帧号0.PNG", false,
         [&](const ExtractionPlace& p) { return fromResult(extractFramePng(v2, 0, 0, p)); }},
        {"every frame (the editor's extract all)", "(NPK)c.NPK", true,
         [&](const ExtractionPlace& p) {
             ExtractionLog log;
             return fromLog(extractAllFramePngs(v2, 0, p, {}, &log), log);
         }},
        {"every frame, a file link", img + "/帧号1.PNG", false,
         [&](const ExtractionPlace& p) {
             ExtractionLog log;
             return fromLog(extractAllFramePngs(v2, 0, p, {}, &log), log);
         }},
        {"textures", img, true,
         [&](const ExtractionPlace& p) {
             ExtractionLog log;
             return fromLog(extractAllTexturePngs(v5, p, {}, &log), log);
         }},
        {"texture file", img + "/DDS贴图0.dds", false,
         [&](const ExtractionPlace& p) { return fromResult(extractTextureDds(v5, 0, p)); }},
        {"entry file", "(NPK)c.NPK/sprite_b.img", false,
         [&](const ExtractionPlace& p) {
             return fromResult(extractEntryFile(pack, 0, "sprite/b.img", p));
         }},
        {"entry files, a folder link", "(NPK)c.NPK", true,
         [&](const ExtractionPlace& p) {
             const std::uint32_t indices[] = {0};
             const std::string names[] = {"sprite/b.img"};
             ExtractionLog log;
             return fromLog(extractEntryFiles(pack, indices, names, p, 2, {}, &log), log);
         }},
        {"parallel, a palette folder link", img + "/(CID)Palette1", true,
         parallel(v6, ExtractionKind::kFramePngs, 1)},
        {"parallel, a file link", img + "/帧号1.PNG", false,
         parallel(v5, ExtractionKind::kFramePngs, 0)},
    };
    if (!test::canMakeSymlinks()) GTEST_SKIP() << "no symbolic links for this user";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string out = dir.file("out");
        // Creates the whole path as folders and then removes the last one. That leaves the parents
        // in place and the name free for the link.
        fs::create_directories(nativePath(out + "/" + c.linkAt));
        fs::remove(nativePath(out + "/" + c.linkAt));
        fs::create_directories(nativePath(dir.file("outside/folder")));
        ByteStream::fromText("keep").saveToFile(dir.file("outside/file"));
        fs::create_symlink(nativePath(dir.file(c.toFolder ? "outside/folder" : "outside/file")),
                           nativePath(out + "/" + c.linkAt));

        const Reported r = c.run({out, "c.NPK", "sprite/b.img"});
        // At least one, because a link in place of a single file stops that file alone, while a
        // link in place of a folder stops everything below it.
        EXPECT_GE(r.skipped, 1u);
        EXPECT_NE(std::find(r.problems.begin(), r.problems.end(), WriteProblem::kLinkInTree),
                  r.problems.end());
        // Nothing may have been added outside, and the file there must keep its text, which a
        // write through the link would have replaced.
        EXPECT_EQ(tree(dir.file("outside")), (std::vector<std::string>{"file", "folder"}));
        EXPECT_EQ(fileBytes(dir.file("outside/file")),
                  (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
        // The link itself must survive too: it is neither removed nor replaced by a regular file.
        EXPECT_TRUE(fs::is_symlink(nativePath(out + "/" + c.linkAt)));
    }

    // The output folder itself may be a link: the user chose it.
    test::TempDir dir;
    // The rule about links starts below the output folder. Writing through this one must work, and
    // the file appears in the real folder.
    fs::create_directories(nativePath(dir.file("real")));
    fs::create_directory_symlink(nativePath(dir.file("real")), nativePath(dir.file("chosen")));
    EXPECT_TRUE(extractFramePng(v2, 0, 0, {dir.file("chosen"), "c.NPK", "b.img"}));
    EXPECT_TRUE(fs::is_regular_file(nativePath(dir.file("real/(NPK)c.NPK/(IMG)b.img/帧号0.PNG"))));
    // A link to nothing is reported, not made into a folder.
    fs::create_directory_symlink(nativePath(dir.file("missing")), nativePath(dir.file("dangling")));
    const ExtractionResult dangling = extractFramePng(v2, 0, 0, {dir.file("dangling"), "c", "b"});
    // The problem is the output folder's own and not kLinkInTree, which is for links found further
    // down.
    EXPECT_EQ(dangling.write.problem, WriteProblem::kOutputFolder);
    EXPECT_EQ(dangling.text, "the output folder is a link to a missing folder");
    EXPECT_FALSE(fs::exists(nativePath(dir.file("missing"))));
}

TEST(ExtractionSafety, RefusalsNameTheirReasonAndMakeNoFolder) {
    const ImgFile v6 = loaded(test::sampleV6Img());  // two colour schemes
    test::TempDir dir;
    const ExtractionPlace place{dir.file("out"), "c.NPK", "b.img"};
    ExtractionLog log;
    // The IMG has schemes 0 and 1, so 7 is refused. Its one frame is still counted as skipped and
    // not passed over in silence.
    EXPECT_EQ(extractAllFramePngs(v6, 7, place, {}, &log), (ExtractionCounts{0, 1}));
    ASSERT_EQ(log.skipped.size(), 1u);
    EXPECT_EQ(log.skipped[0].why.reason, SkipReason::kPaletteOutOfRange);
    EXPECT_EQ(log.skipped[0].why.text, "colour scheme 7 out of range (the IMG has 2)");
    EXPECT_FALSE(extractFramePng(v6, 0, 7, place));
    // The scheme has to be checked before folders are made, or a refusal would leave an empty one
    // behind.
    EXPECT_FALSE(fs::exists(dir.file("out/(NPK)c.NPK")));

    // A name too long for the file system.
    const ExtractionResult tooLong =
        extractFramePng(v6, 0, 1, {dir.file("out"), "c.NPK", std::string(300, 'n') + ".img"});
    // With "(IMG)" in front and ".img" behind, the folder name has 309 characters, more than the
    // 255 that common file systems allow for one part of a path.
    EXPECT_EQ(tooLong.write.problem, WriteProblem::kNameTooLong);
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the message and leaves the rest of the long name open.
    EXPECT_EQ(tooLong.text.rfind("name too long for the file system: (NPK)c.NPK/(IMG)nnn", 0), 0u)
        << tooLong.text;
}

}  // namespace
}  // namespace vantor
