/*
 * Checks the pixel matrix: its storage and write cursor, reading and writing of raw frame bytes,
 * and the editing operations crop, expand, compose, shift, bounds, replace and colour listing.
 * Small matrices are built by allocating and then pushing pixels row after row, and results are
 * compared as flat pixel lists. Two rules run through many tests: allocate does nothing on a
 * matrix that already holds data, and push stays on the last pixel once the matrix is full. Where
 * a faster bulk path could exist, its result is compared with the same work done one pixel at a
 * time.
 */
#include "pixels/pixel_matrix.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "io/byte_stream.h"
#include "pixels/blend_mode.h"

namespace vantor {
namespace {

// An opaque colour told apart by one number.
Argb px(std::uint8_t n) {
    // n becomes red and alpha is 255. The casts wrap, so px(255) is red 255, green 0, blue 1 and
    // still differs from the other values of n.
    return Argb(n, static_cast<std::uint8_t>(n + 1), static_cast<std::uint8_t>(n + 2));
}
// All four bytes are 0; this is what allocate fills with and what the margins and vacated pixels
// in the tests below must hold.
const Argb kEmpty{};

// The list may be shorter than the matrix: the rest stays empty and the cursor waits after the
// last pushed pixel, so one pixel in a 3 × 1 matrix leaves it at 1. A list that fills the matrix
// leaves the cursor on the last index instead.
PixelMatrix matrixOf(std::uint32_t width, std::uint32_t height, const std::vector<Argb>& pixels) {
    PixelMatrix m;
    m.allocate(width, height);
    for (Argb c : pixels)
        m.push(c);
    return m;
}

// width × height pixels numbered row after row from 1.
PixelMatrix numbered(std::uint32_t width, std::uint32_t height) {
    PixelMatrix m;
    m.allocate(width, height);
    // The number is cut to 8 bits, so colours are unique only up to 256 pixels.
    for (std::uint32_t i = 0; i < width * height; ++i)
        m.push(px(static_cast<std::uint8_t>(i + 1)));
    return m;
}

// The colour whose four bytes, read as a little-endian word, are v.
Argb fromWord(std::uint32_t v) {
    // The lowest byte goes to alpha, the first byte in memory, and the highest to blue.
    return Argb(static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24));
}

// Returns a copy, so the list stays valid after the matrix changes or is released.
std::vector<Argb> pixelsOf(const PixelMatrix& m) {
    return {m.pixels().begin(), m.pixels().end()};
}

std::vector<Argb> randomPixels(std::size_t count, std::uint32_t seed) {
    // The standard fixes the output sequence of mt19937 for a given seed, so a failure can be
    // repeated.
    std::mt19937 rng(seed);
    std::vector<Argb> out(count);
    for (Argb& c : out)
        c = fromWord(rng());
    return out;
}

TEST(PixelMatrix, AllocateZeroesOnlyAnEmptyMatrix) {
    PixelMatrix m;
    EXPECT_TRUE(m.isEmpty());
    m.allocate(3, 2);
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m.width(), 3u);
    EXPECT_EQ(m.height(), 2u);
    EXPECT_EQ(m.cursor(), 0u);
    EXPECT_EQ(pixelsOf(m), std::vector<Argb>(6, kEmpty));

    m.push(px(9));
    // A caller that wants another size has to release first, as done below; otherwise the old size
    // silently stays.
    m.allocate(10, 10);  // already holds data: nothing changes, not even the size
    EXPECT_EQ(m.width(), 3u);
    EXPECT_EQ(m.height(), 2u);
    EXPECT_EQ(m.cursor(), 1u);
    EXPECT_EQ(m.at(0, 0), px(9));

    m.release();
    EXPECT_TRUE(m.isEmpty());
    EXPECT_EQ(m.width(), 0u);
    EXPECT_EQ(m.height(), 0u);
    EXPECT_EQ(m.cursor(), 0u);
    m.allocate(1, 4);
    EXPECT_EQ(m.height(), 4u);

    const PixelMatrix canvas = PixelMatrix::colourEditorCanvas();
    EXPECT_EQ(canvas.width(), 320u);
    EXPECT_EQ(canvas.height(), 320u);
}

TEST(PixelMatrix, CopiesAreDeepAndMovesLeaveAnEmptyMatrix) {
    // Filling two of the four pixels leaves the cursor at 2, a value that differs from both a
    // fresh and a full matrix, so the checks can tell that it is carried along by copy and move.
    PixelMatrix original = matrixOf(2, 2, {px(1), px(2)});
    PixelMatrix copy = original;
    copy.at(0, 0) = px(9);
    EXPECT_EQ(original.at(0, 0), px(1));
    EXPECT_EQ(copy.cursor(), 2u);
    copy = original;
    // An assignment that freed its own storage before copying from the source would lose the
    // pixels here.
    copy = *&copy;  // self-assignment keeps the pixels
    EXPECT_EQ(pixelsOf(copy), pixelsOf(original));

    PixelMatrix moved = std::move(copy);
    EXPECT_EQ(pixelsOf(moved), pixelsOf(original));
    // This is a promise of PixelMatrix itself: a moved-from matrix is empty and can be queried, so
    // callers may rely on more than some unspecified valid state.
    EXPECT_TRUE(copy.isEmpty());  // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(copy.pixels().empty());
    copy = std::move(moved);
    EXPECT_TRUE(moved.isEmpty());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(copy.width(), 2u);
    EXPECT_EQ(copy.cursor(), 2u);
}

TEST(PixelMatrix, AllocateRefusesSizesBeyondThirtyTwoBitBytes) {
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    // A pixel takes 4 bytes, so 2^30 pixels need 2^32 bytes, one more than 32 bits can express.
    // The product of the sides has to be formed in wider arithmetic before it is compared, or the
    // last row would look like a matrix of no pixels.
    const struct {
        std::uint32_t width, height;
    } refused[] = {
        {1u << 15, 1u << 15},    // exactly 2^30 pixels
        {(1u << 30) - 1000, 1},  // 2^30 entries with the spare ones
        {kMax, kMax},            // would wrap in 32-bit arithmetic
        {1u << 16, 1u << 16},    // 2^32: wraps to 0 in 32 bits
    };
    for (const auto& c : refused) {
        PixelMatrix m;
        EXPECT_THROW(m.allocate(c.width, c.height), std::bad_alloc) << c.width << "x" << c.height;
        // A refused size leaves no trace, neither storage nor dimensions.
        EXPECT_TRUE(m.isEmpty());
        EXPECT_EQ(m.width(), 0u);
    }
    // No pixels at all is no size problem.
    PixelMatrix flat;
    flat.allocate(kMax, 0);
    // isEmpty tells whether the matrix was allocated, not whether it has pixels, so a matrix of
    // height 0 counts as non-empty while its pixel span is empty.
    EXPECT_FALSE(flat.isEmpty());
    EXPECT_TRUE(flat.pixels().empty());
}

TEST(PixelMatrix, PushStopsAtTheLastPixel) {
    PixelMatrix m;
    m.allocate(2, 2);
    for (std::uint8_t i = 1; i <= 5; ++i)
        m.push(px(i));
    // The cursor stops at index 3, the last pixel. Pushes 4 and 5 both land there, so px(4) is
    // overwritten by px(5).
    EXPECT_EQ(m.cursor(), 3u);
    EXPECT_EQ(pixelsOf(m), (std::vector<Argb>{px(1), px(2), px(3), px(5)}));
}

TEST(PixelMatrix, PushIntoAMatrixWithoutPixelsIsIgnored) {
    PixelMatrix none;
    none.push(px(1));
    EXPECT_TRUE(none.isEmpty());

    // A zero-sized picture has no last pixel to stop at: pushes must not walk off the array.
    PixelMatrix flat;
    flat.allocate(0, 3);
    for (int i = 0; i < 5000; ++i)
        flat.push(px(1));
    EXPECT_EQ(flat.cursor(), 0u);
    // Units are counted as consumed even when there is nowhere to store them, so the return value
    // follows the input and not the pixels written.
    EXPECT_EQ(flat.appendFrameData(kArgb8888, std::vector<std::uint8_t>(4000, 7)), 4000u);
    EXPECT_EQ(flat.cursor(), 0u);
}

struct FrameDataCase {
    std::string name;
    std::uint32_t width, height;
    std::uint32_t format;
    std::vector<std::uint8_t> bytes;
    // Bytes in whole units, including units that arrive after the matrix is full; an incomplete
    // unit at the end is not counted.
    std::uint64_t consumed;
    std::vector<Argb> pixels;
    // Once the matrix is full this is the last index, not the pixel count.
    std::uint32_t cursor;
};

TEST(PixelMatrix, AppendFrameDataDecodesUnitsOfTheFormat) {
    // Units are little-endian. In the ARGB4444 case the bytes 0x21, 0xF3 form 0xF321: alpha 15 *
    // 17 = 255, red 0x30, green 0x20, blue 0x10, and the seventh byte is left over. RGB565 also
    // takes 4 bytes per unit, but the colour sits in the low two and the 0xAA bytes have no
    // effect.
    const std::vector<FrameDataCase> cases = {
        {"argb8888 is blue green red alpha",
         2,
         1,
         kArgb8888,
         {0x30, 0x20, 0x10, 0x80, 4, 3, 2, 1},
         8,
         {Argb(0x80, 0x10, 0x20, 0x30), Argb(1, 2, 3, 4)},
         1},
        {"seven bytes of argb8888 consume one unit",
         2,
         1,
         kArgb8888,
         {0x30, 0x20, 0x10, 0x80, 9, 9, 9},
         4,
         {Argb(0x80, 0x10, 0x20, 0x30), kEmpty},
         1},
        {"argb4444 widens colour by shift, alpha by 17",
         3,
         1,
         kArgb4444,
         {0xFF, 0xFF, 0x00, 0x00, 0x21, 0xF3, 0xAA},
         6,
         {Argb(255, 240, 240, 240), kEmpty, Argb(255, 0x30, 0x20, 0x10)},
         2},
        {"argb1555",
         2,
         1,
         kArgb1555,
         {0x00, 0x80, 0xFF, 0x7F},
         4,
         {Argb(255, 0, 0, 0), Argb(0, 248, 248, 248)},
         1},
        {"unknown code reads as argb8888", 1, 1, 99, {4, 3, 2, 1}, 4, {Argb(1, 2, 3, 4)}, 0},
        {"abgr8888", 1, 1, kAbgr8888, {4, 3, 2, 1}, 4, {Argb(1, 4, 3, 2)}, 0},
        {"rgb565 takes 32-bit units",
         1,
         1,
         kRgb565,
         {0xFF, 0xFF, 0xAA, 0xAA},
         4,
         {Argb(255, 248, 252, 248)},
         0},
        {"units past the end overwrite the last pixel",
         2,
         1,
         kArgb8888,
         {1, 0, 0, 255, 2, 0, 0, 255, 3, 0, 0, 255, 4, 0, 0, 255},
         16,
         {Argb(255, 0, 0, 1), Argb(255, 0, 0, 4)},
         1},
        {"16-bit units past the end",
         1,
         1,
         kArgb1555,
         {0x00, 0x80, 0x1F, 0x80},
         4,
         {Argb(255, 0, 0, 248)},
         0},
        {"no complete unit", 1, 1, kArgb8888, {1, 2, 3}, 0, {kEmpty}, 0},
    };
    for (const FrameDataCase& c : cases) {
        SCOPED_TRACE(c.name);
        PixelMatrix m;
        m.allocate(c.width, c.height);
        EXPECT_EQ(m.appendFrameData(c.format, c.bytes), c.consumed);
        EXPECT_EQ(pixelsOf(m), c.pixels);
        EXPECT_EQ(m.cursor(), c.cursor);
    }
}

// The bulk ARGB8888 path must agree with pushing fromPacked of each unit, also when it starts
// mid-picture and runs past the end.
TEST(PixelMatrix, AppendFrameDataMatchesPushingEachUnit) {
    const std::vector<Argb> raw = randomPixels(1300, 7);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(raw.data());
    for (std::uint32_t format : {std::uint32_t{kArgb8888}, std::uint32_t{kArgb4444},
                                 std::uint32_t{kArgb1555}, kAbgr8888}) {
        SCOPED_TRACE(format);
        const std::size_t unit = (format == kArgb4444 || format == kArgb1555) ? 2 : 4;
        // The matrix has 1200 pixels and starts at cursor 3, so 1197 units fit. The input holds
        // 1299 whole 4-byte units or 2599 2-byte units, so each format runs past the end.
        PixelMatrix bulk = matrixOf(30, 40, {px(1), px(2), px(3)});
        // The copy has to be taken before the append, so that both matrices start from the same
        // pixels and cursor.
        PixelMatrix single = bulk;
        // One byte short of whole pixels: of 5199 bytes, 5196 are consumed in 4-byte units and
        // 5198 in 2-byte units.
        const std::size_t size = raw.size() * 4 - 1;
        EXPECT_EQ(bulk.appendFrameData(format, {bytes, size}), size / unit * unit);
        for (std::size_t i = 0; i + unit <= size; i += unit) {
            // Must start at 0, because a 16-bit unit fills only two of the four bytes.
            std::uint32_t v = 0;
            std::memcpy(&v, bytes + i, unit);
            single.push(fromPacked(v, format));
        }
        EXPECT_EQ(pixelsOf(bulk), pixelsOf(single));
        EXPECT_EQ(bulk.cursor(), single.cursor());
    }
}

TEST(PixelMatrix, ToArgb8888BytesWritesBlueGreenRedAlpha) {
    const PixelMatrix m = matrixOf(2, 1, {Argb(0x80, 0x10, 0x20, 0x30), Argb(1, 2, 3, 4)});
    ByteStream fresh;
    m.toArgb8888Bytes(fresh);
    // A fresh stream ends up with room for exactly the 2 × 4 bytes written.
    EXPECT_EQ(fresh.capacity(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(fresh.bytes().begin(), fresh.bytes().end()),
              (std::vector<std::uint8_t>{0x30, 0x20, 0x10, 0x80, 4, 3, 2, 1}));

    // Appends after what the stream holds.
    ByteStream used = ByteStream::fromText("ab");
    m.toArgb8888Bytes(used);
    ASSERT_EQ(used.length(), 10u);
    EXPECT_EQ(used[0], 'a');
    // The two text bytes stay in front, so the first pixel's blue is at index 2 and the second
    // pixel's alpha at index 9.
    EXPECT_EQ(used[2], 0x30);
    EXPECT_EQ(used[9], 1);
}

TEST(PixelMatrix, Argb8888BytesRoundTripALargePicture) {
    // More pixels than one conversion chunk, and an odd count.
    const std::vector<Argb> raw = randomPixels(123 * 77, 3);
    const PixelMatrix m = matrixOf(123, 77, raw);
    ByteStream bytes;
    m.toArgb8888Bytes(bytes);
    // 123 × 77 is 9471 pixels, so 37884 bytes.
    ASSERT_EQ(bytes.length(), raw.size() * 4);
    PixelMatrix back;
    back.allocate(123, 77);
    EXPECT_EQ(back.appendFrameData(kArgb8888, bytes.bytes()), bytes.length());
    EXPECT_EQ(pixelsOf(back), raw);
}

struct CropCase {
    // The rectangle is given as edges, with bottom and right exclusive: rows 1 to 3 cover two
    // rows.
    std::uint32_t top, left, bottom, right;
    std::uint32_t width, height;
};

TEST(PixelMatrix, CropClampsTheRectangle) {
    const PixelMatrix source = numbered(4, 3);
    // Bottom and right are limited to the source first, then top and left to those. With 5, 0, 2,
    // 4 the top drops from 5 to 2, which leaves 0 rows of 4 columns instead of a negative height
    // that would wrap.
    const CropCase cases[] = {
        {1, 1, 3, 3, 2, 2},    // inside
        {0, 0, 3, 4, 4, 3},    // whole
        {1, 2, 99, 99, 2, 2},  // bottom and right clamped to the source
        {5, 0, 2, 4, 4, 0},    // top beyond the clamped bottom: no rows
        {0, 9, 3, 2, 0, 3},    // left beyond right: no columns
        {2, 3, 2, 3, 0, 0},
    };
    for (const CropCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.top << "," << c.left << "," << c.bottom << "," << c.right);
        PixelMatrix dest;
        crop(dest, source, c.top, c.left, c.bottom, c.right);
        // Even a crop without pixels allocates the destination.
        ASSERT_FALSE(dest.isEmpty());
        ASSERT_EQ(dest.width(), c.width);
        ASSERT_EQ(dest.height(), c.height);
        // Repeats the clamping with the source's 3 rows and 4 columns to find which source pixel
        // belongs at the destination's origin.
        const std::uint32_t top = std::min(c.top, std::min(c.bottom, 3u));
        const std::uint32_t left = std::min(c.left, std::min(c.right, 4u));
        for (std::uint32_t i = 0; i < c.height; ++i) {
            for (std::uint32_t j = 0; j < c.width; ++j) {
                EXPECT_EQ(dest.at(i, j), source.at(top + i, left + j)) << i << "," << j;
            }
        }
        // Where pushing the pixels in turn leaves the cursor.
        EXPECT_EQ(dest.cursor(), c.width * c.height == 0 ? 0 : c.width * c.height - 1);
    }
}

TEST(PixelMatrix, CropIntoAFullMatrixPushesAtItsCursor) {
    PixelMatrix dest = matrixOf(3, 1, {px(50)});
    // The destination keeps its 3 × 1 size and its cursor at 1. px(1) goes to index 1, then px(2),
    // px(3) and px(4) go to index 2 in turn, and the last one stays.
    crop(dest, numbered(2, 2), 0, 0, 2, 2);
    EXPECT_EQ(dest.width(), 3u);
    EXPECT_EQ(pixelsOf(dest), (std::vector<Argb>{px(50), px(1), px(4)}));

    PixelMatrix self = numbered(2, 2);
    // The first push overwrites index 3, which is also the second pixel to be read. The expected
    // px(4) therefore requires the source pixels to be taken before the writes; reading them live
    // would leave px(2) there.
    crop(self, self, 0, 1, 2, 2);  // pushes pixels 2 and 4 at cursor 3
    EXPECT_EQ(pixelsOf(self), (std::vector<Argb>{px(1), px(2), px(3), px(4)}));
}

struct ExpandCase {
    // These are margin widths, not edges, and their order differs from CropCase: bottom comes
    // before left.
    std::uint32_t top, bottom, left, right;
};

TEST(PixelMatrix, ExpandAddsEmptyMargins) {
    const PixelMatrix source = numbered(2, 2);
    const ExpandCase cases[] = {{1, 1, 1, 1}, {0, 2, 3, 0}, {0, 0, 0, 0}, {2, 0, 0, 1}};
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.top << "," << c.bottom << "," << c.left << "," << c.right);
        PixelMatrix dest;
        expand(dest, source, c.top, c.bottom, c.left, c.right);
        ASSERT_EQ(dest.width(), c.left + 2 + c.right);
        ASSERT_EQ(dest.height(), c.top + 2 + c.bottom);
        // expand places pixels by position and does not push, so unlike crop it leaves the cursor
        // at the start.
        EXPECT_EQ(dest.cursor(), 0u);
        for (std::uint32_t i = 0; i < dest.height(); ++i) {
            for (std::uint32_t j = 0; j < dest.width(); ++j) {
                // Source pixel (0, 0) lands at (top, left). With margins 0, 2, 3, 0 the result is
                // 5 wide and 4 high, and the source fills rows 0 and 1 of columns 3 and 4.
                const bool inside = i >= c.top && i < c.top + 2 && j >= c.left && j < c.left + 2;
                EXPECT_EQ(dest.at(i, j), inside ? source.at(i - c.top, j - c.left) : kEmpty)
                    << i << "," << j;
            }
        }
    }
}

TEST(PixelMatrix, ExpandOfAnEmptySourceIsAllMargin) {
    PixelMatrix dest;
    // An unallocated source counts as 0 × 0, so the size is the sum of the margins: 3 + 4 wide and
    // 1 + 2 high.
    expand(dest, PixelMatrix(), 1, 2, 3, 4);
    EXPECT_EQ(dest.width(), 7u);
    EXPECT_EQ(dest.height(), 3u);
    EXPECT_EQ(pixelsOf(dest), std::vector<Argb>(21, kEmpty));
}

TEST(PixelMatrix, ExpandBeyondThirtyTwoBitsThrowsAndLeavesDestEmpty) {
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    PixelMatrix dest;
    // The width wraps to 1 in 32-bit arithmetic.
    EXPECT_THROW(expand(dest, numbered(2, 1), 0, 0, kMax, 0), std::bad_alloc);
    EXPECT_TRUE(dest.isEmpty());
    // Here each side fits easily, but 40002 × 40002 is about 1.6 billion pixels, above the 2^30
    // limit.
    EXPECT_THROW(expand(dest, numbered(2, 2), 40000, 0, 40000, 0), std::bad_alloc);
    EXPECT_TRUE(dest.isEmpty());
}

TEST(PixelMatrix, ExpandIntoAFullMatrixCopiesOnlyWhatFits) {
    PixelMatrix dest = matrixOf(3, 2, std::vector<Argb>(6, px(90)));
    // Allocation is skipped, so the destination stays 3 × 2 and its margins are not cleared. The
    // source starts at row 1, column 1, where two pixels of its first row fit; the rest falls
    // outside and must not spill into other rows.
    expand(dest, numbered(3, 3), 1, 0, 1, 0);
    EXPECT_EQ(dest.width(), 3u);
    EXPECT_EQ(pixelsOf(dest), (std::vector<Argb>{px(90), px(90), px(90), px(90), px(1), px(2)}));

    PixelMatrix self = numbered(2, 2);
    // Column 0 moves to column 1 and the old column 1 falls outside; column 0 itself keeps its
    // pixels.
    expand(self, self, 0, 0, 1, 0);
    EXPECT_EQ(pixelsOf(self), (std::vector<Argb>{px(1), px(1), px(3), px(3)}));
}

TEST(PixelMatrix, ComposeOverBlendsOnlyTheOverlap) {
    PixelMatrix bottom = matrixOf(4, 2, std::vector<Argb>(8, Argb(255, 0, 0, 0)));
    const PixelMatrix top = matrixOf(3, 3, std::vector<Argb>(9, Argb(128, 255, 0, 0)));
    // Both pictures are aligned at the top left, so the overlap is 3 × 2: column 3 of the bottom
    // stays black and the third row of the top is ignored.
    bottom.composeOver(top);
    const Argb blended = blendPixel(Argb(128, 255, 0, 0), Argb(255, 0, 0, 0), kBlendNormal);
    EXPECT_EQ(blended, Argb(255, 128, 0, 0));
    const Argb black(255, 0, 0, 0);
    EXPECT_EQ(pixelsOf(bottom), (std::vector<Argb>{blended, blended, blended, black, blended,
                                                   blended, blended, black}));
}

// Every pixel, transparent tops included, ends as blendPixel of the pair.
TEST(PixelMatrix, ComposeOverMatchesBlendPixelForEveryBottomValue) {
    std::vector<Argb> bottomPixels;
    std::vector<Argb> topPixels;
    // The two ends, their neighbours and the values around one half, where a shortcut or a
    // rounding change would be most likely to show.
    const std::uint8_t topAlphas[] = {0, 1, 127, 128, 254, 255};
    for (std::uint8_t alpha : topAlphas) {
        for (int v = 0; v < 256; ++v) {
            const auto b = static_cast<std::uint8_t>(v);
            bottomPixels.emplace_back(b, static_cast<std::uint8_t>(255 - b),
                                      static_cast<std::uint8_t>(b / 2),
                                      static_cast<std::uint8_t>(b ^ 0x5A));
            topPixels.emplace_back(alpha, static_cast<std::uint8_t>(b * 7), 200, b);
        }
    }
    // Six alphas times 256 values give one matrix row per alpha.
    PixelMatrix bottom = matrixOf(256, 6, bottomPixels);
    bottom.composeOver(matrixOf(256, 6, topPixels));
    for (std::size_t i = 0; i < bottomPixels.size(); ++i) {
        // The matrices hold their own copies, so bottomPixels still has the values from before the
        // blend.
        ASSERT_EQ(bottom.pixels()[i], blendPixel(topPixels[i], bottomPixels[i], kBlendNormal))
            << "pixel " << i;
    }
}

struct ShiftCase {
    // Positive moves content right or down, negative left or up.
    std::int64_t n;
    std::vector<Argb> expected;  // of the line a, b, c
};

// shiftColumns on a 3 × 1 row and shiftRows on a 1 × 3 column behave alike.
TEST(PixelMatrix, ShiftsMoveContentAndEmptyTheRest) {
    const Argb a = px(1), b = px(2), c = px(3);
    // A shift by the full length or more leaves nothing. The lowest 64-bit value has no positive
    // counterpart, so it cannot simply be negated to get a distance.
    const ShiftCase cases[] = {
        {0, {a, b, c}},
        {2, {kEmpty, kEmpty, a}},
        {-1, {b, c, kEmpty}},
        {3, {kEmpty, kEmpty, kEmpty}},
        {-3, {kEmpty, kEmpty, kEmpty}},
        {std::numeric_limits<std::int64_t>::max(), {kEmpty, kEmpty, kEmpty}},
        {std::numeric_limits<std::int64_t>::min(), {kEmpty, kEmpty, kEmpty}},
    };
    for (const ShiftCase& s : cases) {
        SCOPED_TRACE(s.n);
        PixelMatrix row = matrixOf(3, 1, {a, b, c});
        row.shiftColumns(s.n);
        EXPECT_EQ(pixelsOf(row), s.expected);
        // Shifting moves pixels but not the cursor, which stays where the pushes left it.
        EXPECT_EQ(row.cursor(), 2u);
        PixelMatrix column = matrixOf(1, 3, {a, b, c});
        column.shiftRows(s.n);
        EXPECT_EQ(pixelsOf(column), s.expected);
    }
}

TEST(PixelMatrix, ShiftsKeepRowsAndColumnsApart) {
    PixelMatrix m = numbered(3, 2);
    m.shiftColumns(1);
    // px(3) drops off the end of its row and does not flow into the next one.
    EXPECT_EQ(pixelsOf(m), (std::vector<Argb>{kEmpty, px(1), px(2), kEmpty, px(4), px(5)}));
    m = numbered(2, 3);
    m.shiftRows(-1);
    EXPECT_EQ(pixelsOf(m), (std::vector<Argb>{px(3), px(4), px(5), px(6), kEmpty, kEmpty}));
}

struct BoundsCase {
    std::string name;
    std::uint32_t width, height;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> visible;  // (row, column)
    // Expected pairs of first and last index, both inclusive.
    std::pair<std::uint32_t, std::uint32_t> columns, rows;
};

TEST(PixelMatrix, BoundsOfNonTransparentPixels) {
    constexpr std::uint32_t kWrapped = std::numeric_limits<std::uint32_t>::max();
    // With nothing visible the pair is (size - 1, 0), so first above second marks an empty result;
    // for size 1 both are 0. For size 0 the subtraction wraps to the largest 32-bit value.
    const std::vector<BoundsCase> cases = {
        {"fully transparent", 5, 3, {}, {4, 0}, {2, 0}},
        {"one pixel", 5, 4, {{1, 3}}, {3, 3}, {1, 1}},
        {"spread", 6, 5, {{4, 1}, {0, 4}, {2, 2}}, {1, 4}, {0, 4}},
        {"corners", 3, 3, {{0, 0}, {2, 2}}, {0, 2}, {0, 2}},
        {"one wide, transparent", 1, 1, {}, {0, 0}, {0, 0}},
        {"no pixels", 0, 0, {}, {kWrapped, 0}, {kWrapped, 0}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        PixelMatrix m;
        m.allocate(c.width, c.height);
        // Colour without alpha does not count; alpha 1 on black does.
        for (Argb& p : m.pixels())
            p = Argb(0, 255, 255, 255);
        for (auto [row, column] : c.visible)
            m.at(row, column) = Argb(1, 0, 0, 0);
        EXPECT_EQ(m.columnBounds(), c.columns);
        EXPECT_EQ(m.rowBounds(), c.rows);
    }
    const PixelMatrix none;
    // An unallocated matrix can be asked as well and also gives a reversed pair.
    EXPECT_GT(none.columnBounds().first, none.columnBounds().second);
    EXPECT_GT(none.rowBounds().first, none.rowBounds().second);
}

TEST(PixelMatrix, ReplaceColorComparesAllFourBytes) {
    const Argb red(255, 200, 0, 0);
    // Differs from red in alpha alone, so it has to survive the replacement.
    const Argb faintRed(254, 200, 0, 0);
    PixelMatrix m = matrixOf(3, 1, {red, faintRed, red});
    m.replaceColor(red, px(7));
    EXPECT_EQ(pixelsOf(m), (std::vector<Argb>{px(7), faintRed, px(7)}));
}

TEST(PixelMatrix, DistinctColorsInOrderOfFirstAppearance) {
    const PixelMatrix m = matrixOf(
        3, 3, {px(5), px(5), kEmpty, px(2), px(5), px(9), kEmpty, Argb(254, 5, 6, 7), px(2)});
    // The entry already in the list must be gone afterwards: distinctColors replaces the contents
    // and does not append.
    std::vector<Argb> colours = {px(100)};
    m.distinctColors(colours);
    // The fully transparent colour is listed like the others, and px(5) and its twin with alpha
    // 254 count as two colours.
    EXPECT_EQ(colours, (std::vector<Argb>{px(5), kEmpty, px(2), px(9), Argb(254, 5, 6, 7)}));

    // Many colours: every one once, in order.
    PixelMatrix many;
    many.allocate(512, 256);
    for (std::uint32_t i = 0; i < 512 * 256; ++i) {
        // Multiplying by an odd number modulo 2^32 never maps two inputs to one value, so the
        // 65536 pairs get 65536 different colours.
        const std::uint32_t v = (i / 2) * 2654435761u;  // pairs of one colour, scattered values
        many.push(fromWord(v));
    }
    many.distinctColors(colours);
    ASSERT_EQ(colours.size(), 512u * 128u);
    // Colour i first appears at pixel 2 * i, because each colour fills two neighbouring pixels.
    for (std::size_t i = 0; i < colours.size(); ++i)
        ASSERT_EQ(colours[i], many.pixels()[2 * i]);
}

}  // namespace
}  // namespace vantor
