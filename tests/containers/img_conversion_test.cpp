/*
 * Tests conversion between image versions 2, 4, 5 and 6, first on single images and then on
 * archive entries. Sources come from builders or from v2WithColours, and results are compared
 * through decoded pictures, or through stored bytes where no re-encoding is expected. The archive
 * tests cover what an entry adds: a source with several palettes splits into one entry per
 * palette, each needing a name no other entry has, and a refused conversion must leave the archive
 * as it was.
 */
#include "containers/img_conversion.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "containers/npk_pack.h"
#include "test_support/img_builder.h"

namespace vantor {
namespace {

// A gtest ASSERT needs a function returning void, so a failed load is recorded with EXPECT and the
// image is still returned.
ImgFile load(const test::ImgBuilder& b) {
    ImgFile img;
    EXPECT_TRUE(loadImg(b.stream(), img));
    return img;
}

// The picture of frame i as a flat list, empty when there is none.
std::vector<Argb> picture(const ImgFile& img, std::int32_t i, std::int32_t p = 0) {
    PixelMatrix m;
    // A failed decode and an empty picture both give an empty list, so two frames without pictures
    // compare equal.
    if (!framePixels(img, i, p, m) || m.isEmpty()) return {};
    return {m.pixels().begin(), m.pixels().end()};
}

// A version-2 IMG whose frames hold `colours` distinct opaque colours, 100 per frame.
ImgFile v2WithColours(int colours) {
    // Colours are numbered across frames: 300 gives three frames, holding 0 to 99, 100 to 199 and
    // 200 to 299. The last frame is narrower when the count is no multiple of 100, as with 256,
    // where it has 56 pixels.
    ImgFile img;
    createImg(img, 2);
    for (int start = 0; start < colours; start += 100) {
        const int n = std::min(100, colours - start);
        PixelMatrix m;
        m.allocate(static_cast<std::uint32_t>(n), 1);
        for (int c = 0; c < n; ++c) {
            // The number is split over red and green so that it stays distinct past 255: 300
            // becomes red 44, green 1.
            const int v = start + c;
            m.push(Argb(static_cast<std::uint8_t>(v & 255), static_cast<std::uint8_t>(v >> 8), 7));
        }
        FrameInfo info;
        ByteStream data;
        EXPECT_TRUE(makeFrame(img, m, info, data));
        appendFrame(img, info, data);
    }
    return img;
}

// Version 5: texture references cutting one rectangle from different base points, and another
// rectangle; the encoding a rectangle gets is shared, the placement is each frame's own.
test::ImgBuilder repeatedRectangles() {
    const std::vector<std::uint8_t> dds = test::sampleDxt5Dds();
    TextureInfo t;
    t.format = kDxt5;
    t.rawSize = static_cast<std::uint32_t>(dds.size());
    t.width = t.height = 4;
    test::ImgBuilder b(5);
    b.texture(t, test::zlibBytes(dds));
    // With left fixed at 1, a right edge of 3 cuts two columns and 4 cuts three. The first, second
    // and fourth frames therefore share a rectangle and differ only in base point, one of them
    // negative.
    for (const auto& [x, y, right] : {std::tuple{1, 2, 3u}, {-5, 7, 3u}, {0, 0, 4u}, {9, 9, 3u}}) {
        FrameInfo f;
        f.format = kDxt5;
        f.compression = kCompressionZlibTexture;
        f.baseX = x;
        f.baseY = y;
        f.frameWidth = f.frameHeight = 20;
        f.left = 1;
        f.right = right;
        f.bottom = 3;
        b.textureFrame(f);
    }
    return b;
}

// Builders are kept here rather than loaded images, so that parsing, and the check inside load,
// runs within a test.
const std::vector<test::ImgBuilder> kSamples = {test::sampleV2Img(), test::sampleV4Img(),
                                                test::sampleV5Img(), test::sampleV6Img(),
                                                repeatedRectangles()};

TEST(ImgConversion, KeepsPicturesLinksAndFramePlacementForEveryPair) {
    for (const auto& sample : kSamples) {
        const ImgFile source = load(sample);
        // The list includes the source's own version, so converting to the same version is covered
        // as well.
        for (std::uint32_t to : {2u, 4u, 5u, 6u}) {
            SCOPED_TRACE("from " + std::to_string(source.version) + " to " + std::to_string(to));
            ImgFile target;
            ASSERT_EQ(convertImgDetailed(source, target, to, 0), ConversionResult::kDone);
            EXPECT_EQ(target.version, to);
            ASSERT_EQ(target.frames.size(), source.frames.size());
            for (std::size_t i = 0; i < source.frames.size(); ++i) {
                const FrameInfo& s = source.frames[i];
                const FrameInfo& t = target.frames[i];
                EXPECT_EQ(t.format == kLink, s.format == kLink);
                EXPECT_EQ(t.linkTarget, s.linkTarget);
                // A link borrows another frame's picture, so only its format and target are
                // compared.
                if (s.format == kLink) continue;
                EXPECT_EQ(t.baseX, s.baseX);
                EXPECT_EQ(t.baseY, s.baseY);
                EXPECT_EQ(t.frameWidth, s.frameWidth);
                EXPECT_EQ(t.frameHeight, s.frameHeight);
                // Lossless except through DXT5.
                if (to != 5) {
                    const auto n = static_cast<std::int32_t>(i);
                    EXPECT_EQ(picture(target, n), picture(source, n));
                }
            }
            // The result is a consistent IMG.
            ByteStream bytes;
            // Writing the result out and reading it back shows that its sizes and counts agree
            // with its data, which comparing the structures in memory would miss.
            serialize(target, bytes);
            ImgFile again;
            ASSERT_TRUE(loadImg(bytes, again));
            EXPECT_EQ(again.frames, target.frames);
            EXPECT_EQ(again.palettes, target.palettes);
        }
    }
}

TEST(ImgConversion, IndexedTargetsHoldAtMost256Colours) {
    ImgFile ok;
    ASSERT_TRUE(convertImg(v2WithColours(256), ok, 4, 0));
    // These have to be ASSERTs: a missing palette or a short one would make the index reads below
    // run out of bounds.
    ASSERT_EQ(ok.palettes.size(), 1u);
    ASSERT_EQ(ok.palettes[0].size(), 256u);
    EXPECT_EQ(ok.palettes[0][0], Argb(0, 0, 7));
    EXPECT_EQ(ok.palettes[0][255], Argb(255, 0, 7));

    ImgFile over;
    std::int32_t failed = -1;
    EXPECT_EQ(convertImgDetailed(v2WithColours(300), over, 4, 0, &failed),
              ConversionResult::kPaletteOverflow);
    // The palette is shared, so colours add up over frames: frames 0 and 1 bring 200, and frame 2
    // passes 256 at its 57th pixel. No single frame is over the limit by itself.
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(convertImgDetailed(v2WithColours(300), over, 6, 0),
              ConversionResult::kPaletteOverflow);
}

TEST(ImgConversion, FourToSixKeepsTheStoredBytes) {
    const ImgFile v4 = load(test::sampleV4Img());
    ImgFile v6;
    ASSERT_TRUE(convertImg(v4, v6, 6, 0));
    ASSERT_EQ(v6.palettes.size(), 1u);
    EXPECT_EQ(v6.palettes[0], v4.palettes[0]);
    // Equal bytes, not just equal pictures, show that the frame data was carried over without
    // being decoded and encoded again.
    EXPECT_EQ(std::vector<std::uint8_t>(v6.frameData.bytes().begin(), v6.frameData.bytes().end()),
              std::vector<std::uint8_t>(v4.frameData.bytes().begin(), v4.frameData.bytes().end()));

    const ImgFile six = load(test::sampleV6Img());
    ImgFile four;
    // The last argument selects the source palette. Version 4 keeps just that one, so the picture
    // must match the source drawn with palette 1, not 0.
    ASSERT_TRUE(convertImg(six, four, 4, 1));
    EXPECT_EQ(four.palettes, std::vector<Palette>{test::kSampleV6Palettes[1]});
    EXPECT_EQ(picture(four, 0), picture(six, 0, 1));

    // A palette of 65,535 colours (a damaged or hostile file) goes across whole, in one rewrite
    // of the palette block rather than one per colour.
    ImgFile big = v4;
    Palette many(65535);
    // The low and high byte of i go into separate channels, so all 65,535 entries differ and a
    // lost or misplaced one shows.
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = Argb(255, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 7);
    ASSERT_TRUE(setPaletteColors(big, 0, many));
    ImgFile bigSix;
    ASSERT_TRUE(convertImg(big, bigSix, 6, 0));
    ASSERT_EQ(bigSix.palettes.size(), 1u);
    EXPECT_EQ(bigSix.palettes[0], many);
    // Four bytes per colour plus 8 more make 262,148. The exact length rules out leftovers from an
    // earlier, smaller block.
    EXPECT_EQ(bigSix.paletteBlock.length(), 4u + 4u + 4u * 65535u);
}

// DXT5 encodes blocks of 4 × 4 pixels, so a side of 10 needs three blocks, which is 12. The
// frame's rectangle grows with the texture and covers the padding too.
TEST(ImgConversion, VersionFiveRoundsTexturesUpToMultiplesOfFour) {
    ImgFile v2;
    createImg(v2, 2);
    PixelMatrix m;
    m.allocate(10, 10);
    for (int i = 0; i < 100; ++i)
        m.push(Argb(200, 30, 40));
    FrameInfo info;
    ByteStream data;
    ASSERT_TRUE(makeFrame(v2, m, info, data));
    appendFrame(v2, info, data);
    ImgFile v5;
    ASSERT_TRUE(convertImg(v2, v5, 5, 0));
    ASSERT_EQ(v5.textures.size(), 1u);
    EXPECT_EQ(v5.textures[0].width, 12u);
    EXPECT_EQ(v5.textures[0].height, 12u);
    const FrameInfo& f = v5.frames[0];
    EXPECT_EQ(std::vector<std::uint32_t>({f.left, f.top, f.right, f.bottom}),
              std::vector<std::uint32_t>({0, 0, 12, 12}));
}

TEST(ImgConversion, PaletteEntryNames) {
    // The whole run of digits is replaced, not just its zeros, and its width is kept by padding:
    // "a90" with 0 gives "a00", and "coat0000" with 12 gives "coat0012".
    struct Case {
        const char* name;
        std::uint32_t k;
        const char* expected;
    } cases[] = {
        {"coat0000.img", 0, "coat0000.img"},
        {"coat0000.img", 1, "coat0001.img"},
        {"coat0000.img", 12, "coat0012.img"},
        {"a90.img", 0, "a00.img"},
        {"a90.img", 15, "a15.img"},
        {"0abc.img", 7, "7abc.img"},
        // Beyond what the digits can count, the whole number; without '0', a number added.
        {"0abc.img", 10, "10abc.img"},
        {"a90.img", 100, "a100.img"},
        {"noZero.img", 0, "noZero.img"},
        {"noZero.img", 3, "noZero3.img"},
        {"dir.v/none", 12, "dir.v/none12"},
        // A '0' just after a folder has no digit before it: the folder's '/' stays.
        {"sprite/0x.img", 0, "sprite/0x.img"},
        {"sprite/0x.img", 3, "sprite/3x.img"},
        {"sprite/0x.img", 11, "sprite/11x.img"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paletteEntryName(c.name, c.k), c.expected) << c.name << " " << c.k;
}

// Inserting at count() appends, so an entry's index in the archive is its position in the list.
NpkPack archiveOf(const std::vector<std::pair<std::string, test::ImgBuilder>>& entries) {
    NpkPack pack;
    pack.create();
    for (const auto& [name, b] : entries)
        pack.insertBytes(pack.count(), b.stream(), name);
    return pack;
}

TEST(ImgConversion, EntryConversionSplitsColourSchemesAndReplacesOthers) {
    // The added palette is the third, so this entry splits into three.
    test::ImgBuilder three = test::sampleV6Img();
    three.palette({Argb(1, 2, 3), Argb(4, 5, 6)});
    NpkPack pack = archiveOf({{"first.img", test::sampleV2Img()},
                              {"coat0000.img", three},
                              {"last.img", test::sampleV4Img()}});
    std::vector<std::pair<std::uint32_t, std::uint32_t>> steps;
    ASSERT_EQ(convertEntry(pack, 1, 2,
                           [&](std::uint32_t k, std::uint32_t n) { steps.emplace_back(k, n); }),
              ConversionResult::kDone);
    // The callback reports finished schemes, counting from 1, so the last call has k equal to n.
    EXPECT_EQ(steps,
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1, 3}, {2, 3}, {3, 3}}));
    // The three results take the place of entry 1, at indexes 1 to 3, and "last.img" moves from 2
    // to 4. The checks below use these new indexes.
    ASSERT_EQ(pack.count(), 5u);
    const char* names[] = {"first.img", "coat0000.img", "coat0001.img", "coat0002.img", "last.img"};
    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(pack.entry(i).name, names[i]);
    ImgFile scheme2;
    ASSERT_TRUE(pack.loadEntryImg(3, scheme2));
    EXPECT_EQ(scheme2.version, 2u);
    EXPECT_EQ(picture(scheme2, 0), picture(load(three), 0, 2));

    // A source with a single palette is replaced under its own index, whatever the target version.
    ASSERT_EQ(convertEntry(pack, 4, 5), ConversionResult::kDone);
    ImgFile replaced;
    ASSERT_TRUE(pack.loadEntryImg(4, replaced));
    EXPECT_EQ(replaced.version, 5u);
}

TEST(ImgConversion, EverySplitGetsDistinctNames) {
    // 12 colour schemes: more than one digit can count, so names must not repeat.
    test::ImgBuilder twelve = test::sampleV6Img();
    // Ten palettes are added to the sample's two. Each contains k, so no two of the added ones are
    // alike.
    for (std::uint8_t k = 2; k < 12; ++k)
        twelve.palette({Argb(k, 2, 3), Argb(4, k, 6)});
    for (const std::string name : {"0x.img", "plain.img", "coat0000.img"}) {
        NpkPack pack = archiveOf({{name, twelve}});
        ASSERT_EQ(convertEntry(pack, 0, 2), ConversionResult::kDone);
        ASSERT_EQ(pack.count(), 12u);
        std::set<std::string> names;
        for (const NpkEntry& e : pack.entries())
            names.insert(e.name);
        EXPECT_EQ(names.size(), 12u) << name;
        // Only this name has enough digits to count to 11 without growing, so its last name can be
        // stated exactly.
        if (name == "coat0000.img") {
            EXPECT_EQ(pack.entry(11).name, "coat0011.img");
        }
    }
}

TEST(ImgConversion, ASplitTakesNoNameAnotherEntryHas) {
    // Scheme 1 of "sm_coat0000a.img" would be "sm_coat0001a.img", which the archive has.
    test::ImgBuilder three = test::sampleV6Img();
    three.palette({Argb(1, 2, 3), Argb(4, 5, 6)});
    NpkPack pack = archiveOf({{"sm_coat0000a.img", three},
                              {"sm_coat0001a.img", test::sampleV2Img()},
                              {"sm_coat0002a (2).img", test::sampleV2Img()}});
    ASSERT_EQ(convertEntry(pack, 0, 2), ConversionResult::kDone);
    std::vector<std::string> names;
    for (const NpkEntry& e : pack.entries())
        names.push_back(e.name);
    // Scheme 1 finds its name taken and gets " (2)" before the extension. Scheme 2's plain name is
    // free, so the existing "sm_coat0002a (2).img" does not matter. Names of the other entries
    // stay as they were.
    EXPECT_EQ(names, (std::vector<std::string>{"sm_coat0000a.img", "sm_coat0001a (2).img",
                                               "sm_coat0002a.img", "sm_coat0001a.img",
                                               "sm_coat0002a (2).img"}));
    // Numbers are tried upwards from 2 until one is free. In the second case the only dot belongs
    // to the folder, so there is no extension and the number goes at the end.
    EXPECT_EQ(freeEntryName("a.img", {"a.img", "a (2).img"}), "a (3).img");
    EXPECT_EQ(freeEntryName("dir.v/none", {"dir.v/none"}), "dir.v/none (2)");
}

TEST(ImgConversion, FailedEntryConversionsLeaveTheArchiveUnchanged) {
    ImgFile many = v2WithColours(300);
    NpkPack pack;
    pack.create();
    pack.appendImg(many, "many.img");
    // A version-6 image with no palettes has no colour scheme to convert, which is reported
    // separately from data that cannot be read.
    pack.insertBytes(1, test::ImgBuilder(6).stream(), "empty6.img");
    pack.insertBytes(2, ByteStream::fromText("junk"), "junk.img");
    // A few hundred bytes whose records cut an 8192 × 8192 texture whole a hundred times: 25
    // GiB of pixels to decode and encode again, refused from the records.
    const test::ImgBuilder cuts = test::textureCutWholeImg(100);
    pack.insertBytes(3, cuts.stream(), "cuts.img");
    ByteStream before;
    // Saving the whole archive captures names and order as well as entry data. One comparison
    // after all five refusals is enough to catch a change left by any of them.
    pack.save(before);
    EXPECT_EQ(convertEntry(pack, 0, 4), ConversionResult::kPaletteOverflow);
    EXPECT_EQ(convertEntry(pack, 1, 2), ConversionResult::kNoPalettes);
    EXPECT_EQ(convertEntry(pack, 2, 2), ConversionResult::kNotAnImg);
    // The archive has four entries, so index 9 does not exist; this gives the same result as an
    // entry that is no image.
    EXPECT_EQ(convertEntry(pack, 9, 2), ConversionResult::kNotAnImg);
    EXPECT_EQ(convertEntry(pack, 3, 2), ConversionResult::kTooManyPixels);
    ByteStream after;
    pack.save(after);
    // Passing both end iterators makes std::equal compare lengths too, so an archive that only
    // grew at the end would also fail.
    EXPECT_TRUE(std::equal(before.bytes().begin(), before.bytes().end(), after.bytes().begin(),
                           after.bytes().end()));
}

}  // namespace
}  // namespace vantor
