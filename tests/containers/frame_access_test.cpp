/*
 * Builds IMG files in memory with ImgBuilder, loads them through loadImg and checks what the
 * access functions give back: record and data offsets, stored bytes, link targets and decoded
 * pixels. The picture tables go through expectPicture, which decodes a case once into a fresh
 * matrix and once into a used one. A recurring distinction is between a refusal (false and an
 * empty matrix) and damaged content that still counts as success and yields transparent pixels or,
 * for a broken link, no pixels. The last tests share a DecodeCache between calls and ruin the
 * source bytes to prove that later pictures come from it.
 */
#include "containers/frame_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "codecs/png_file.h"
#include "containers/extraction.h"
#include "test_support/img_builder.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using test::ByteWriter;
using test::ImgBuilder;
using test::zlibBytes;

// EXPECT_TRUE rather than ASSERT_TRUE, because the fatal form needs a function returning void. If
// loading fails, the failure is recorded and the caller goes on with whatever loadImg left in img.
ImgFile loaded(const ImgBuilder& b) {
    ImgFile img;
    EXPECT_TRUE(loadImg(b.stream(), img));
    return img;
}

// Copies the pixels into a vector, so that a whole picture compares with one EXPECT_EQ and a
// mismatch prints both sides.
std::vector<Argb> pixelsOf(const PixelMatrix& m) {
    const auto p = m.pixels();
    return {p.begin(), p.end()};
}

std::vector<std::uint8_t> toVector(const ByteStream& s) {
    const auto b = s.bytes();
    return {b.begin(), b.end()};
}

// The default compression is zlib, so data passed with such a frame has to go through zlibBytes
// first; tests that store raw bytes must say kCompressionNone.
FrameInfo plain(std::uint32_t format, std::uint32_t width, std::uint32_t height,
                std::uint32_t compression = kCompressionZlib) {
    FrameInfo f = test::samplePlainFrame(format, width, height);
    f.compression = compression;
    return f;
}

// Values count up from the seed and wrap at 256: filler(3, 254) gives 254, 255, 0. Different seeds
// keep neighbouring blocks distinguishable, so bytes read from a wrong offset do not match.
std::vector<std::uint8_t> filler(std::size_t n, std::uint8_t seed) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t k = 0; k < n; ++k)
        v[k] = static_cast<std::uint8_t>(seed + k);
    return v;
}

TEST(FrameAccess, RecordsAndOffsetsOfFrames) {
    // Plain (100 bytes), link, plain (50), texture reference, plain (8).
    const std::vector<std::uint8_t> first = filler(100, 1), third = filler(50, 7),
                                    fifth = filler(8, 9);
    // Its dataSize of 1000 is a trap: if the offset sum counted it, frame 4 would start at 1150
    // instead of 150.
    FrameInfo ref;
    ref.format = kDxt5;
    ref.right = ref.bottom = 4;
    ref.dataSize = 1000;  // stored, but a texture reference owns no frame data
    ImgBuilder b(2);
    b.plainFrame(plain(kArgb8888, 5, 5, kCompressionNone), first)
        .linkFrame(0)
        .plainFrame(plain(kArgb8888, 1, 1, kCompressionNone), third)
        .textureFrame(ref)
        .plainFrame(plain(kArgb8888, 1, 2, kCompressionNone), fifth);
    const ImgFile img = loaded(b);

    // Records differ in length by kind: 36 bytes for a plain frame, 8 for a link and 64 for a
    // texture reference. So the offsets run 0, 0 + 36, 36 + 8, 44 + 36 and 80 + 64, and finding a
    // record means adding up all those before it.
    const std::uint64_t records[] = {0, 36, 44, 80, 144};
    // Only plain frames advance the data offset: 100 after frame 0, still 100 after the link, 150
    // after frame 2, and still 150 after the texture reference. Frames without data of their own
    // nevertheless get an offset.
    const std::uint64_t data[] = {0, 100, 100, 150, 150};
    for (std::int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // 99 is none of the expected offsets, so a call that returns true without writing its
        // result is noticed.
        std::uint64_t offset = 99;
        ASSERT_TRUE(frameRecordOffset(img, i, offset));
        EXPECT_EQ(offset, records[i]);
        ASSERT_TRUE(frameDataOffset(img, i, offset));
        EXPECT_EQ(offset, data[i]);
        FrameInfo f;
        ASSERT_TRUE(frameInfo(img, i, f));
        // The record read back must equal the one the builder holds in every field that FrameInfo
        // compares, for links and texture references too.
        EXPECT_EQ(f, b.frames()[static_cast<std::size_t>(i)]);
    }

    ByteStream bytes;
    ASSERT_TRUE(frameBytes(img, 4, bytes));
    EXPECT_EQ(toVector(bytes), fifth);
    ASSERT_TRUE(frameBytes(img, 2, bytes));  // refills a used stream
    EXPECT_EQ(toVector(bytes), third);
    EXPECT_FALSE(frameBytes(img, 1, bytes));  // a link has no bytes
    EXPECT_FALSE(frameBytes(img, 3, bytes));  // nor has a texture reference

    // These functions take plain indices: -1 is refused here, whereas framePixels reads it as the
    // last frame. 5 is the first index past the end, and INT32_MIN has no positive counterpart, so
    // a check that negates the index would overflow.
    for (std::int32_t bad : {-1, 5, INT32_MIN}) {
        SCOPED_TRACE(bad);
        std::uint64_t offset = 99;
        FrameInfo f;
        EXPECT_FALSE(frameRecordOffset(img, bad, offset));
        EXPECT_FALSE(frameDataOffset(img, bad, offset));
        EXPECT_FALSE(frameInfo(img, bad, f));
        EXPECT_FALSE(frameBytes(img, bad, bytes));
        // A refused call must leave its output alone; the 99 set above has to survive both offset
        // calls.
        EXPECT_EQ(offset, 99u);
    }
}

// A plain frame with zero bytes stored counts as a failure for frameBytes, just like a link.
// framePixels is more lenient: the empty data case further down still gives a transparent picture.
TEST(FrameAccess, FrameBytesOfAPlainFrameWithoutDataFails) {
    const ImgFile img = loaded(ImgBuilder(2).plainFrame(plain(kArgb8888, 0, 0), {}));
    ByteStream bytes;
    EXPECT_FALSE(frameBytes(img, 0, bytes));
}

TEST(FrameAccess, RecordsAndOffsetsOfTextures) {
    const std::vector<std::uint8_t> first = filler(30, 3), second = filler(12, 40);
    TextureInfo t;
    t.format = kDxt5;
    ImgBuilder b(5);
    // The third texture has no data, but its record still takes its place in the table, so it has
    // valid offsets and info while textureBytes refuses it.
    b.texture(t, first).texture(t, second).texture(t, {});
    const ImgFile img = loaded(b);

    // Texture records all have the same 28 bytes. The data offsets add up the stored sizes: 0,
    // then 30, then 30 + 12 = 42.
    const std::uint64_t records[] = {0, 28, 56};
    const std::uint64_t data[] = {0, 30, 42};
    for (std::int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        std::uint64_t offset = 99;
        ASSERT_TRUE(textureRecordOffset(img, i, offset));
        EXPECT_EQ(offset, records[i]);
        ASSERT_TRUE(textureDataOffset(img, i, offset));
        EXPECT_EQ(offset, data[i]);
        TextureInfo info;
        ASSERT_TRUE(textureInfo(img, i, info));
        EXPECT_EQ(info, b.textures()[static_cast<std::size_t>(i)]);
    }
    ByteStream bytes;
    ASSERT_TRUE(textureBytes(img, 1, bytes));
    EXPECT_EQ(toVector(bytes), second);
    EXPECT_FALSE(textureBytes(img, 2, bytes));  // compressedSize 0

    for (std::int32_t bad : {-1, 3}) {
        std::uint64_t offset = 99;
        TextureInfo info;
        EXPECT_FALSE(textureRecordOffset(img, bad, offset));
        EXPECT_FALSE(textureDataOffset(img, bad, offset));
        EXPECT_FALSE(textureInfo(img, bad, info));
        EXPECT_FALSE(textureBytes(img, bad, bytes));
        EXPECT_EQ(offset, 99u);
    }
}

// The step count covers every frame looked at, the final one included, not just the links. 2 -> 1
// -> 0 has two links but needs three steps, so {2, 3} reaches 0 and {2, 2} runs out and gives -1.
// By the same count, five steps allow four links.
TEST(FrameAccess, ResolveLinkFollowsChainsWithinTheStepLimit) {
    ImgBuilder b(2);
    b.plainFrame(plain(kArgb8888, 1, 1, kCompressionNone), {1, 2, 3, 4})
        .linkFrame(0)   // 1 -> 0
        .linkFrame(1)   // 2 -> 1 -> 0
        .linkFrame(3)   // 3 -> itself
        .linkFrame(99)  // 4 -> no such frame
        .linkFrame(6)   // 5 -> 6 -> 5
        .linkFrame(5)   // 6
        .linkFrame(8)   // 7: four links, then frame 0
        .linkFrame(9)   // 8
        .linkFrame(10)  // 9
        .linkFrame(0)   // 10
        .linkFrame(7);  // 11: five links
    const ImgFile img = loaded(b);
    // An index with no frame behind it comes back unchanged: frame 4 gives 99, and 42 gives 42.
    // The caller must therefore check the range of the result, as -1 is not the only unusable
    // answer. With zero steps even a plain frame is not looked at, so {0, 0} gives -1.
    struct Case {
        std::int32_t frame;
        int steps;
        std::int32_t shown;
    } cases[] = {
        {0, 5, 0},  {1, 5, 0}, {2, 5, 0},   {2, 3, 0},  {2, 2, -1},  {3, 5, -1},  {4, 5, 99},
        {5, 5, -1}, {7, 5, 0}, {11, 5, -1}, {0, 0, -1}, {-1, 5, -1}, {42, 5, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame << " in " << c.steps << " steps");
        EXPECT_EQ(resolveLink(img, c.frame, c.steps), c.shown);
    }
}

// One decoding with its expected result. The frame may be negative to count from the end, the
// palette is the colour scheme index, and the pixels are listed row by row from the top, width ×
// height of them.
struct PictureCase {
    const char* name;
    ImgBuilder builder;
    std::int32_t frame;
    std::int32_t palette;
    std::uint32_t width, height;
    std::vector<Argb> pixels;
};

// An ASSERT in here leaves only this helper, so the caller's loop still runs its remaining cases.
// The name in the trace tells which case failed.
void expectPicture(const PictureCase& c) {
    SCOPED_TRACE(c.name);
    const ImgFile img = loaded(c.builder);
    PixelMatrix out;
    ASSERT_TRUE(framePixels(img, c.frame, c.palette, out));
    ASSERT_FALSE(out.isEmpty());
    EXPECT_EQ(out.width(), c.width);
    EXPECT_EQ(out.height(), c.height);
    EXPECT_EQ(pixelsOf(out), c.pixels);

    // Decoding into a buffer of an earlier, larger picture gives the same: nothing of the old
    // pixels shows through where the data ends early or does not inflate.
    PixelMatrix reused;
    // 40 × 40 is larger than every picture passed to this helper (at most 16 × 16), so the reused
    // matrix has to shrink. The opaque fill makes a leftover pixel differ from the transparent
    // Argb() expected in gaps.
    reused.allocate(40, 40);
    std::ranges::fill(reused.pixels(), Argb(255, 7, 7, 7));
    ASSERT_TRUE(framePixelsReusing(img, c.frame, c.palette, reused));
    EXPECT_EQ(reused.width(), c.width);
    EXPECT_EQ(reused.height(), c.height);
    EXPECT_EQ(pixelsOf(reused), c.pixels);
}

TEST(FrameAccess, FramePixelsOfTheSampleImgs) {
    const std::vector<Argb> v2(test::kSampleV2Pixels.begin(), test::kSampleV2Pixels.end());
    const Palette& p4 = test::kSampleV4Palette;
    // The sample's stored indices are 0, 2, 1, 2, looked up in the palette; the version 6 cases
    // below use 1, 0, 1 in the same way.
    const std::vector<Argb> v4 = {p4[0], p4[2], p4[1], p4[2]};
    const std::vector<Palette>& p6 = test::kSampleV6Palettes;
    const Argb red = test::kSampleTextureColour;
    // Takes the builder by value, so the older magic is set on a copy and the other cases keep the
    // current one.
    const auto older = [](ImgBuilder b) { return b.olderMagic(); };
    const PictureCase cases[] = {
        {"v2", test::sampleV2Img(), 0, 0, 2, 2, v2},
        {"v2 older magic", test::sampleOlderMagicV2Img(), 0, 0, 2, 2, v2},
        {"v4 older magic", older(test::sampleV4Img()), 0, 0, 2, 2, v4},
        {"v5 older magic", older(test::sampleV5Img()), 0, 0, 2, 2, {red, red, red, red}},
        {"v6 older magic", older(test::sampleV6Img()), 0, 1, 3, 1, {p6[1][1], p6[1][0], p6[1][1]}},
        {"v2 link", test::sampleV2Img(), 1, 0, 2, 2, v2},
        {"v2 last frame by -1", test::sampleV2Img(), -1, 0, 2, 2, v2},
        {"v4", test::sampleV4Img(), 0, 0, 2, 2, v4},
        {"v4 link, palette ignored", test::sampleV4Img(), 1, 7, 2, 2, v4},
        {"v5 texture rectangle", test::sampleV5Img(), 0, 0, 2, 2, {red, red, red, red}},
        {"v5 link", test::sampleV5Img(), -1, 0, 2, 2, {red, red, red, red}},
        {"v6 scheme 0", test::sampleV6Img(), 0, 0, 3, 1, {p6[0][1], p6[0][0], p6[0][1]}},
        {"v6 scheme 1", test::sampleV6Img(), 0, 1, 3, 1, {p6[1][1], p6[1][0], p6[1][1]}},
    };
    for (const PictureCase& c : cases)
        expectPicture(c);
}

TEST(FrameAccess, FramePixelsConvertsByFormatAndPalette) {
    // Packs 16-bit units low byte first, the order in which the frame data stores them: 0x8F3C
    // becomes 3C 8F.
    const auto units16 = [](std::initializer_list<std::uint16_t> values) {
        std::vector<std::uint8_t> bytes;
        for (std::uint16_t v : values) {
            bytes.push_back(static_cast<std::uint8_t>(v));
            bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        }
        return bytes;
    };
    const std::vector<std::uint8_t> argb4444 = units16({0xFFFF, 0x0000, 0x8F3C});
    const std::vector<std::uint8_t> argb1555 = units16({0x8000, 0x7FFF, 0xFC1F});
    // The alpha nibble is spread over the full range, while colour nibbles are only shifted up.
    // 0x8F3C has alpha 8 × 17 = 136, red 15 × 16 = 240, green 3 × 16 = 48 and blue 12 × 16 = 192;
    // so white is 240, not 255, at full alpha.
    const std::vector<Argb> from4444 = {Argb(255, 240, 240, 240), Argb(), Argb(136, 240, 48, 192)};
    // The top bit alone decides alpha, 255 or 0, and each five-bit colour is shifted left by
    // three, so 31 becomes 248. 0x7FFF keeps its colour although its alpha is 0: transparent
    // pixels are not cleared.
    const std::vector<Argb> from1555 = {Argb(255, 0, 0, 0), Argb(0, 248, 248, 248),
                                        Argb(255, 248, 0, 248)};
    const std::vector<std::uint8_t> argb8888 = ByteWriter().pixel8888(Argb(1, 2, 3, 4)).bytes();

    const Palette five = {Argb(255, 1, 1, 1), Argb(255, 2, 2, 2), Argb(255, 3, 3, 3),
                          Argb(255, 4, 4, 4), Argb(255, 5, 5, 5)};
    const Palette third = {Argb(9, 8, 7, 6), Argb(5, 4, 3, 2)};
    // Schemes 0 and 1 hold one colour each, both different from the last, so picking the wrong
    // scheme shows. The indices are 0, 1 and 9: 9 is past the two colours of third and falls back
    // to its colour 0, and with an empty scheme there is no colour 0 either, which leaves
    // transparent pixels.
    const auto v6 = [&](Palette last) {
        ImgBuilder b(6);
        b.palette({Argb(255, 0, 0, 0)}).palette({Argb(255, 1, 1, 1)}).palette(std::move(last));
        // The frame says ARGB1555, yet one byte per pixel is stored: with a palette version the
        // data is read as indices whatever the format code says.
        b.plainFrame(plain(kArgb1555, 3, 1), zlibBytes(std::vector<std::uint8_t>{0, 1, 9}));
        return b;
    };
    const PictureCase cases[] = {
        {"ARGB4444", ImgBuilder(2).plainFrame(plain(kArgb4444, 3, 1), zlibBytes(argb4444)), 0, 0, 3,
         1, from4444},
        {"ARGB1555 stored raw",
         ImgBuilder(2).plainFrame(plain(kArgb1555, 3, 1, kCompressionNone), argb1555), 0, 0, 3, 1,
         from1555},
        {"ARGB1555 in version 5",
         ImgBuilder(5).plainFrame(plain(kArgb1555, 3, 1), zlibBytes(argb1555)), 0, 0, 3, 1,
         from1555},
        {"unknown code reads as ARGB8888",
         ImgBuilder(2).plainFrame(plain(3, 1, 1, kCompressionNone), argb8888),
         0,
         0,
         1,
         1,
         {Argb(1, 2, 3, 4)}},
        {"code 7 inflates too",
         ImgBuilder(2).plainFrame(plain(kArgb8888, 1, 1, kCompressionZlibTexture),
                                  zlibBytes(argb8888)),
         0,
         0,
         1,
         1,
         {Argb(1, 2, 3, 4)}},
        {"v4 index past the palette shows colour 0",
         ImgBuilder(4).palette(five).plainFrame(plain(kArgb1555, 3, 1),
                                                zlibBytes(std::vector<std::uint8_t>{7, 4, 255})),
         0,
         0,
         3,
         1,
         {five[0], five[4], five[0]}},
        {"v4 ARGB8888 code still indexed",
         ImgBuilder(4).palette(five).plainFrame(plain(kArgb8888, 2, 1, kCompressionNone), {1, 2}),
         0,
         0,
         2,
         1,
         {five[1], five[2]}},
        {"v6 third scheme", v6(third), 0, 2, 3, 1, {third[0], third[1], third[0]}},
        {"v6 empty scheme", v6({}), 0, 2, 3, 1, {Argb(), Argb(), Argb()}},
    };
    for (const PictureCase& c : cases)
        expectPicture(c);
}

TEST(FrameAccess, FramePixelsFillsOnlyWhatTheDataHolds) {
    ByteWriter three;
    for (Argb c : {Argb(255, 1, 0, 0), Argb(255, 2, 0, 0), Argb(255, 3, 0, 0)})
        three.pixel8888(c);
    // Seven bytes are one whole ARGB8888 unit and three bytes of the next. The partial unit must
    // be dropped, not padded, so the second pixel stays Argb().
    std::vector<std::uint8_t> sevenBytes = three.bytes();
    sevenBytes.resize(7);
    // Three indices for a 2 × 2 picture. The palette's colour 0 is opaque, so treating the missing
    // fourth index as 0 would show up as Argb(255, 9, 9, 9) instead of a transparent pixel.
    const std::vector<std::uint8_t> threeIndices = {1, 1, 1};
    const Argb one(255, 1, 0, 0), two(255, 2, 0, 0);
    const PictureCase cases[] = {
        {"short stream",
         ImgBuilder(2).plainFrame(plain(kArgb8888, 2, 2), zlibBytes(three.bytes())),
         0,
         0,
         2,
         2,
         {one, two, Argb(255, 3, 0, 0), Argb()}},
        {"surplus stream",
         ImgBuilder(2).plainFrame(plain(kArgb8888, 2, 1), zlibBytes(three.bytes())),
         0,
         0,
         2,
         1,
         {one, two}},
        {"surplus raw data",
         ImgBuilder(2).plainFrame(plain(kArgb8888, 1, 1, kCompressionNone), three.bytes()),
         0,
         0,
         1,
         1,
         {one}},
        {"partial unit",
         ImgBuilder(2).plainFrame(plain(kArgb8888, 2, 1, kCompressionNone), sevenBytes),
         0,
         0,
         2,
         1,
         {one, Argb()}},
        {"partial 16-bit unit only",
         ImgBuilder(2).plainFrame(plain(kArgb4444, 2, 1, kCompressionNone), {0xFF}),
         0,
         0,
         2,
         1,
         {Argb(), Argb()}},
        {"short indices stay transparent",
         ImgBuilder(4)
             .palette({Argb(255, 9, 9, 9), two})
             .plainFrame(plain(kArgb1555, 2, 2), zlibBytes(threeIndices)),
         0,
         0,
         2,
         2,
         {two, two, two, Argb()}},
    };
    for (const PictureCase& c : cases)
        expectPicture(c);
}

TEST(FrameAccess, DataThatDoesNotInflateGivesAnEmptyPicture) {
    // 4 × 16 × 16 = 1024 bytes, exactly what a 16 × 16 ARGB8888 picture needs, so size is not the
    // reason the damaged copies come out empty.
    const std::vector<std::uint8_t> stream = zlibBytes(filler(4 * 16 * 16, 0));
    const std::vector<std::uint8_t> cut(stream.begin(), stream.begin() + stream.size() / 2);
    std::vector<std::uint8_t> corrupt = stream;
    corrupt[corrupt.size() / 2] ^= 0xFF;
    corrupt[corrupt.size() / 2 + 1] ^= 0x5A;
    // Longer than the picture, and its checksum is wrong.
    std::vector<std::uint8_t> badTail = zlibBytes(filler(4 * 64 * 64, 0));
    // The last byte belongs to the zlib checksum. The stream holds 16384 bytes against the 1024
    // the picture needs, so a decoder that stops once the picture is full would never reach the
    // bad checksum and would show pixels.
    badTail.back() ^= 1;
    const std::vector<std::uint8_t> cases[] = {{}, filler(40, 3), cut, corrupt, badTail};
    for (const std::vector<std::uint8_t>& data : cases) {
        SCOPED_TRACE(data.size());
        for (std::uint32_t version : {2u, 4u}) {
            ImgBuilder b(version);
            // Version 4 reads one index per pixel. The opaque colour 0 makes a zero-filled index
            // buffer visible, where a transparent picture is expected.
            b.palette({Argb(255, 1, 2, 3)}).plainFrame(plain(kArgb8888, 16, 16), data);
            expectPicture({"", b, 0, 0, 16, 16, std::vector<Argb>(256)});
        }
    }
}

TEST(FrameAccess, FramePixelsFailuresLeaveTheMatrixEmpty) {
    // 100000 × 100000 is ten thousand million pixels, which no longer fits in 32 bits, so the size
    // check must not multiply in that width. Only four bytes of data back the claim, and the call
    // must refuse it.
    FrameInfo huge = plain(kArgb8888, 100000, 100000, kCompressionNone);
    // The width is one more than 2^26, which keeps the product small enough for 32 bits; here the
    // bound itself has to refuse the frame.
    FrameInfo wide = plain(kArgb8888, (1u << 26) + 1, 1, kCompressionNone);
    FrameInfo missingTexture;
    missingTexture.format = kDxt5;
    missingTexture.textureIndex = 1;
    missingTexture.right = missingTexture.bottom = 2;
    ImgBuilder v5 = test::sampleV5Img();
    v5.textureFrame(missingTexture);
    // Used with schemes 2 and -1. The sample has two schemes, and a negative scheme does not count
    // from the end as a negative frame does.
    ImgBuilder v6 = test::sampleV6Img();
    struct Case {
        const char* name;
        ImgBuilder builder;
        std::int32_t frame;
        std::int32_t palette;
    } cases[] = {
        {"frame past the end", test::sampleV2Img(), 2, 0},
        {"negative frame past the start", test::sampleV2Img(), -3, 0},
        {"v4 without colours", ImgBuilder(4).plainFrame(plain(kArgb1555, 1, 1), {0}), 0, 0},
        {"v6 scheme past the end", v6, 0, 2},
        {"v6 negative scheme", v6, 0, -1},
        {"texture past the end", v5, 2, 0},
        {"huge claimed size", ImgBuilder(2).plainFrame(huge, {1, 2, 3, 4}), 0, 0},
        {"claimed width past the bound", ImgBuilder(2).plainFrame(wide, {1, 2, 3, 4}), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImgFile img = loaded(c.builder);
        PixelMatrix out;
        EXPECT_FALSE(framePixels(img, c.frame, c.palette, out));
        EXPECT_TRUE(out.isEmpty());
        // Refills the matrix first, so that the empty check below proves that the failing call
        // cleared it rather than left it untouched.
        out.allocate(4, 4);
        EXPECT_FALSE(framePixelsReusing(img, c.frame, c.palette, out));
        EXPECT_TRUE(out.isEmpty());
    }
}

TEST(FrameAccess, FramePixelsFollowsFourLinksAndNoMore) {
    // 2 -> 3 -> 4 -> 5 -> 1 -> 0 (five links); 6 -> itself; 7 -> no such frame.
    ImgBuilder b = test::sampleV2Img();
    // The sample already has frames 0 and 1, with 1 linking to 0, so the first link added here is
    // frame 2 and the last is frame 7.
    b.linkFrame(3).linkFrame(4).linkFrame(5).linkFrame(1).linkFrame(6).linkFrame(42);
    const ImgFile img = loaded(b);
    PixelMatrix fourLinks;
    ASSERT_TRUE(framePixels(img, 3, 0, fourLinks));
    EXPECT_EQ(pixelsOf(fourLinks),
              std::vector<Argb>(test::kSampleV2Pixels.begin(), test::kSampleV2Pixels.end()));
    for (std::int32_t frame : {2, 6, 7}) {
        SCOPED_TRACE(frame);
        PixelMatrix out;
        // A link that leads nowhere is not an error: the call succeeds with an empty matrix.
        // Asking directly for a frame that does not exist returns false instead, so callers must
        // check isEmpty as well as the result.
        EXPECT_TRUE(framePixels(img, frame, 0, out));
        EXPECT_TRUE(out.isEmpty());
    }
}

// A version-5 IMG over the sample texture with the given record fields and frame rectangle.
ImgBuilder textureImg(std::vector<std::uint8_t> data, std::uint32_t rawSize, std::uint32_t left,
                      std::uint32_t top, std::uint32_t right, std::uint32_t bottom) {
    // The record always says 4 × 4, whatever the data holds; the arguments vary only the data, the
    // claimed raw size and the rectangle.
    TextureInfo t;
    t.format = kDxt5;
    t.rawSize = rawSize;
    t.width = t.height = 4;
    FrameInfo f;
    f.format = kDxt5;
    f.compression = kCompressionZlibTexture;
    f.left = left;
    f.top = top;
    f.right = right;
    f.bottom = bottom;
    ImgBuilder b(5);
    b.texture(t, std::move(data)).textureFrame(f);
    return b;
}

TEST(FrameAccess, TextureFramesAndWholeTextures) {
    const std::vector<std::uint8_t> dds = zlibBytes(test::sampleDxt5Dds());
    const auto size = static_cast<std::uint32_t>(test::sampleDxt5Dds().size());
    const Argb red = test::kSampleTextureColour;
    struct Case {
        const char* name;
        ImgBuilder builder;
        std::uint32_t width, height;
    } cases[] = {
        {"rectangle inside", textureImg(dds, size, 0, 1, 3, 4), 3, 3},
        {"up to the right and bottom edges", textureImg(dds, size, 2, 3, 4, 4), 2, 1},
        {"empty", textureImg(dds, size, 4, 0, 4, 1), 0, 1},
        // The record's rawSize only sizes the buffer: wrong values still decode.
        {"rawSize 0", textureImg(dds, 0, 0, 0, 4, 4), 4, 4},
        {"rawSize too small", textureImg(dds, 130, 0, 0, 4, 4), 4, 4},
        {"rawSize too large", textureImg(dds, size * 100, 0, 0, 4, 4), 4, 4},
        {"rawSize huge", textureImg(dds, 0xFFFFFFFF, 0, 0, 4, 4), 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImgFile img = loaded(c.builder);
        PixelMatrix frame, texture;
        ASSERT_TRUE(framePixels(img, 0, 0, frame));
        EXPECT_EQ(frame.width(), c.width);
        EXPECT_EQ(frame.height(), c.height);
        EXPECT_EQ(pixelsOf(frame), std::vector<Argb>(c.width * c.height, red));
        // Index -1 means the last texture, here the only one. The whole texture keeps its 16
        // pixels however small the frame's rectangle is.
        ASSERT_TRUE(texturePixels(img, -1, texture));
        EXPECT_EQ(pixelsOf(texture), std::vector<Argb>(16, red));
    }

    // A rectangle reaching outside its texture, or a texture with fewer blocks than its size
    // needs (here 8192 × 8192 declared over 16 blocks), is damaged: refused, never drawn.
    std::vector<std::uint8_t> cut = test::sampleDxt5Dds();
    cut[12] = cut[16] = 0;
    // The header fields are little-endian, height at byte 12 and width at byte 16, so the bytes 00
    // 20 read as 0x2000 = 8192.
    cut[13] = cut[17] = 0x20;  // 8192 high and wide
    const struct {
        const char* name;
        ImgBuilder builder;
    } damaged[] = {
        {"right past the texture", textureImg(dds, size, 2, 0, 5, 4)},
        {"bottom past the texture", textureImg(dds, size, 0, 2, 4, 9)},
        {"left past the right", textureImg(dds, size, 3, 0, 2, 4)},
        {"blocks missing", textureImg(zlibBytes(cut), 0, 0, 0, 4, 4)},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        const ImgFile img = loaded(c.builder);
        PixelMatrix frame;
        EXPECT_FALSE(framePixels(img, 0, 0, frame));
        EXPECT_TRUE(frame.isEmpty());
    }
}

TEST(FrameAccess, A4096By4096Dxt5TextureDecodesWhole) {
    // 16 MiB of blocks after the 128-byte header: more than a fixed 16 MiB buffer holds. Each
    // block has its own colour, from its row and column, so a misplaced block shows.
    constexpr std::uint32_t kSide = 4096, kBlocks = kSide / 4;
    std::vector<std::uint8_t> dds = test::sampleDxt5Dds();
    // Keeps the sample's header and drops its blocks; the fields that depend on the size are
    // overwritten below and the new blocks appended.
    dds.resize(128);
    // Writes a 32-bit header field low byte first. Words count from the start of the file, so word
    // 3 is bytes 12 to 15, the height; word 4 is the width and word 5 the byte size of the blocks.
    const auto setWord = [&dds](std::size_t word, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            dds[4 * word + k] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    setWord(3, kSide);
    setWord(4, kSide);
    setWord(5, kBlocks * kBlocks * 16);
    // Builds a 5-6-5 colour: the low six bits of the row go to green, its upper bits to red and
    // the low five bits of the column to blue. Row 70, column 5 gives 6 << 5 | 5 | 1 << 11 =
    // 0x08C5.
    const auto colourOf = [](std::uint32_t row, std::uint32_t column) {
        return static_cast<std::uint16_t>((row & 63) << 5 | (column & 31) | (row >> 6 & 31) << 11);
    };
    for (std::uint32_t row = 0; row < kBlocks; ++row) {
        for (std::uint32_t column = 0; column < kBlocks; ++column) {
            const std::uint16_t c = colourOf(row, column);
            const auto lo = static_cast<std::uint8_t>(c), hi = static_cast<std::uint8_t>(c >> 8);
            // Alpha 255 everywhere (six-point table, index 0); both endpoints c, index 0.
            dds.insert(dds.end(), {255, 255, 0, 0, 0, 0, 0, 0, lo, hi, lo, hi, 0, 0, 0, 0});
        }
    }
    ASSERT_EQ(dds.size(), 16u * 1024 * 1024 + 128);
    const std::vector<std::uint8_t> packed = zlibBytes(dds);

    // Widens the 5-6-5 colour by shifting only, without copying high bits into the low ones.
    // 0x08C5 has red 1, green 6 and blue 5, which become 8, 24 and 40.
    const auto expectedPixel = [&colourOf](std::uint32_t x, std::uint32_t y) {
        const std::uint16_t c = colourOf(y / 4, x / 4);
        return Argb(255, static_cast<std::uint8_t>(c >> 8 & 0xF8),
                    static_cast<std::uint8_t>(c >> 3 & 0xFC), static_cast<std::uint8_t>(c << 3));
    };
    // Frame 0 shows the whole texture, frame 1 its bottom-right 8 × 8 corner, whose blocks lie
    // past the first 16 MiB of the file.
    const auto imgWith = [&packed](std::uint32_t rawSize) {
        TextureInfo t;
        t.format = kDxt5;
        t.rawSize = rawSize;
        t.width = t.height = kSide;
        FrameInfo f;
        f.format = kDxt5;
        f.compression = kCompressionZlibTexture;
        f.right = f.bottom = kSide;
        FrameInfo corner = f;
        // The corner starts at 4088 and covers 2 × 2 blocks. The 128-byte header pushes the file's
        // last eight blocks past 16 MiB, and the corner's lower two are among them.
        corner.left = corner.top = kSide - 8;
        ImgBuilder b(5);
        b.texture(t, packed).textureFrame(f).textureFrame(corner);
        return loaded(b);
    };

    // The record's rawSize only sizes the buffer; without it the header's size bounds it.
    for (const std::uint32_t rawSize : {0u, static_cast<std::uint32_t>(dds.size())}) {
        SCOPED_TRACE(rawSize);
        ByteStream file;
        ASSERT_TRUE(textureFile(imgWith(rawSize), 0, file));
        EXPECT_EQ(toVector(file), dds);
    }
    const ImgFile img = imgWith(static_cast<std::uint32_t>(dds.size()));
    PixelMatrix frame;
    ASSERT_TRUE(framePixels(img, 0, 0, frame));
    ASSERT_EQ(frame.width(), kSide);
    ASSERT_EQ(frame.height(), kSide);
    const auto pixels = frame.pixels();
    // Counts mismatches and checks once at the end; a check per pixel would run over 16 million
    // times and could flood the output.
    std::size_t wrong = 0;
    for (std::uint32_t y = 0; y < kSide; ++y) {
        for (std::uint32_t x = 0; x < kSide; ++x)
            wrong += pixels[std::size_t{y} * kSide + x] != expectedPixel(x, y);
    }
    EXPECT_EQ(wrong, 0u);

    // Extracted as the files a user gets.
    test::TempDir dir;
    const ExtractionPlace place{dir.path(), "big.NPK", "big.img"};
    ASSERT_TRUE(extractFramePng(img, 1, 0, place));
    PixelMatrix png;
    // Reading the PNG back checks the written file rather than the matrix in memory, and that
    // framePngPath names the file extractFramePng wrote.
    ASSERT_TRUE(readPng(framePngPath(img, 1, 0, place), png));
    ASSERT_EQ(png.width(), 8u);
    ASSERT_EQ(png.height(), 8u);
    for (std::uint32_t y = 0; y < 8; ++y) {
        for (std::uint32_t x = 0; x < 8; ++x)
            EXPECT_EQ(png.pixels()[y * 8 + x], expectedPixel(kSide - 8 + x, kSide - 8 + y));
    }
    ASSERT_TRUE(extractTextureDds(img, 0, place));
    ByteStream written;
    ASSERT_TRUE(written.loadFromFile(textureDdsPath(0, place)));
    // The extracted DDS must be the inflated file, header included, byte for byte.
    EXPECT_EQ(toVector(written), dds);
}

TEST(FrameAccess, UndecodableTexturesShowAnEmptyRectangle) {
    std::vector<std::uint8_t> notDxt = test::sampleDxt5Dds();
    notDxt[84] = 'X';  // four-character code
    // Two ways to fail: bytes that do not inflate, and a stream that inflates to a file whose
    // format code is unknown.
    const std::vector<std::uint8_t> cases[] = {filler(60, 1), zlibBytes(notDxt)};
    for (const std::vector<std::uint8_t>& data : cases) {
        const ImgFile img = loaded(textureImg(data, 0, 1, 1, 4, 3));
        PixelMatrix frame, texture;
        // The frame call succeeds with a transparent rectangle of the frame's own size, 4 - 1 = 3
        // by 3 - 1 = 2, while asking for the texture itself fails. A rectangle outside its texture
        // is refused in both respects.
        ASSERT_TRUE(framePixels(img, 0, 0, frame));
        EXPECT_EQ(frame.width(), 3u);
        EXPECT_EQ(frame.height(), 2u);
        EXPECT_EQ(pixelsOf(frame), std::vector<Argb>(6));
        EXPECT_FALSE(texturePixels(img, 0, texture));
        EXPECT_TRUE(texture.isEmpty());
    }
}

TEST(FrameAccess, TexturePixelsRefusesWhatIsNotATexture) {
    const ImgFile v5 = loaded(test::sampleV5Img());
    const ImgFile v2 = loaded(test::sampleV2Img());
    const struct {
        const ImgFile* img;
        // The version 5 sample has one texture, so 1 is past the end and -2 is before the start,
        // -1 being the last. The version 2 sample has no textures at all.
        std::int32_t index;
    } cases[] = {{&v5, 1}, {&v5, -2}, {&v2, 0}};
    for (const auto& c : cases) {
        PixelMatrix out;
        EXPECT_FALSE(texturePixels(*c.img, c.index, out));
        EXPECT_TRUE(out.isEmpty());
    }
}

TEST(FrameAccess, TheCacheDecodesEachTextureOnce) {
    ImgFile img = loaded(test::sampleV5Img());
    const Argb red = test::kSampleTextureColour;
    DecodeCache cache;
    PixelMatrix first, link;
    ASSERT_TRUE(framePixels(img, 0, 0, first, &cache));
    ASSERT_TRUE(framePixels(img, 1, 0, link, &cache));
    EXPECT_EQ(pixelsOf(link), pixelsOf(first));
    // Frame 1 links to frame 0, so both need the same texture and one entry is enough.
    EXPECT_EQ(cache.size(), 1u);
    // Codes 6 and 7 both inflate, so they share the entry.
    EXPECT_EQ(cache.find(0, kCompressionZlib), cache.find(0, kCompressionZlibTexture));
    EXPECT_EQ(cache.find(0, kCompressionNone), nullptr);

    // With the texture's bytes ruined, the cached picture still serves every frame.
    for (std::uint8_t& byte : img.textureData.mutableBytes())
        byte = 0;
    PixelMatrix again, whole, uncached;
    ASSERT_TRUE(framePixels(img, 0, 0, again, &cache));
    EXPECT_EQ(pixelsOf(again), pixelsOf(first));
    ASSERT_TRUE(texturePixels(img, 0, whole, &cache));
    EXPECT_EQ(pixelsOf(whole), std::vector<Argb>(16, red));
    EXPECT_EQ(cache.size(), 1u);
    // The counterpart without a cache: this failure proves that the bytes really are ruined and
    // that the successes above came from the cache.
    EXPECT_FALSE(texturePixels(img, 0, uncached));

    cache.clear();
    PixelMatrix fresh;
    ASSERT_TRUE(framePixels(img, 0, 0, fresh, &cache));
    // After clear() the texture has to be decoded again from the zeroed bytes, which gives the
    // transparent rectangle. Red pixels here would mean that the old entry survived.
    EXPECT_EQ(pixelsOf(fresh), std::vector<Argb>(4));
}

TEST(FrameAccess, AFrameThatLinksShowIsDecodedOncePerColourScheme) {
    // Frame 0 plain; frame 1 links to it, frame 2 to frame 1; two colour schemes.
    ImgBuilder b = test::sampleV6Img();
    b.linkFrame(0).linkFrame(1);
    ImgFile img = loaded(b);
    std::vector<std::vector<Argb>> expected;
    for (std::int32_t p = 0; p < 2; ++p) {
        // This local hides the helper function plain() for the rest of the loop body.
        PixelMatrix plain;
        ASSERT_TRUE(framePixels(img, 0, p, plain));
        expected.push_back(pixelsOf(plain));
    }
    // Without this the test would prove nothing about schemes: with equal pictures, a cache that
    // ignored the scheme would pass too.
    ASSERT_NE(expected[0], expected[1]);

    DecodeCache cache;
    // Starts with the links, so the entry is first made through a link and then has to serve the
    // plain frame as well.
    for (const std::int32_t frame : {1, 2, 0}) {
        for (std::int32_t p = 0; p < 2; ++p) {
            PixelMatrix out;
            ASSERT_TRUE(framePixels(img, frame, p, out, &cache));
            EXPECT_EQ(pixelsOf(out), expected[static_cast<std::size_t>(p)]) << frame << "/" << p;
        }
    }
    // Six requests leave two entries, one per colour scheme, because the links are resolved to
    // frame 0 before the lookup.
    EXPECT_EQ(cache.frameCount(), 2u);
    // The pictures come from the cache: ruined bytes no longer matter to it.
    for (std::uint8_t& byte : img.frameData.mutableBytes())
        byte = 0;
    PixelMatrix again;
    ASSERT_TRUE(framePixels(img, 2, 1, again, &cache));
    EXPECT_EQ(pixelsOf(again), expected[1]);
}

}  // namespace
}  // namespace vantor
