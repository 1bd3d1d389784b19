/*
 * Checks expanding, cropping, trimming and reframing of IMG frames by comparing what is visible at
 * the same screen points before and after. Table rows hold an edit as a function of an IMG and a
 * frame index, so one loop can run the four operations alike. Sample IMGs are built through
 * makeFrame and appendFrame, edited, decoded again with framePixels and, after successful edits,
 * mostly also serialised and reloaded. Refused edits are compared with a copy taken beforehand,
 * because they must leave the IMG as it was.
 */
#include "editing/expand_crop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "test_support/frame_building.h"
#include "test_support/img_builder.h"
#include "test_support/img_checks.h"

namespace vantor {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Edit = std::function<ExpandResult(ImgFile&, std::int32_t)>;
// The ends of the 32-bit range serve the rows where a margin, a base point or a rectangle's width
// would wrap in 32-bit arithmetic.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

using test::toVector;

using test::appendLink;
using test::pictureOf;
using test::sameImg;

// The edited IMG serialises and reloads to the same IMG.
::testing::AssertionResult reloadsEqual(const ImgFile& img) {
    ByteStream file;
    serialize(img, file);
    ImgFile back;
    // A file that does not load is reported apart from one that loads with different content.
    if (!loadImg(file, back)) return ::testing::AssertionFailure() << "does not reload";
    return sameImg(img, back);
}

// 10 × 10, visible only in rows 2..6 and columns 3..7, with one translucent pixel.
PixelMatrix sprite() {
    // The transparent border is 3 wide on the left, 2 at the top, 2 on the right and 3 at the
    // bottom, so a trim that mixes up sides gives a wrong base point. Colours depend on row and
    // column, so a shifted picture is noticed; the largest, 20 * 7 = 140, fits a byte.
    return pictureOf(10, 10, [](std::uint32_t r, std::uint32_t c) {
        if (r == 4 && c == 5) return Argb(128, 200, 100, 50);
        if (r < 2 || r > 6 || c < 3 || c > 7) return Argb();
        return Argb(255, static_cast<std::uint8_t>(20 * r), static_cast<std::uint8_t>(20 * c), 99);
    });
}

void addFrame(ImgFile& img, const PixelMatrix& picture, std::int32_t x, std::int32_t y) {
    FrameInfo info;
    info.baseX = x;
    info.baseY = y;
    // The frame area is larger than the sample pictures, so a test can tell it from the picture's
    // size and see that edits leave it alone.
    info.frameWidth = 40;
    info.frameHeight = 30;
    ByteStream data;
    // makeFrame completes the record and fills the data, so it must come before the append. If it
    // fails, ASSERT_TRUE leaves only this helper: nothing is appended and later frames would get
    // lower indices.
    ASSERT_TRUE(makeFrame(img, picture, info, data));
    appendFrame(img, info, data);
}

// Frames: 0 the sprite at (5, 5); 1 a link to 0; 2 an opaque 4 × 4 at (10, 10); 3 an empty
// 6 × 6 at (0, 0); 4 a 5 × 5 at (1, 1) visible only in its column 2.
ImgFile sampleImg(std::uint32_t version) {
    ImgFile img;
    createImg(img, version);
    // The order of these calls fixes the indices the tests use.
    addFrame(img, sprite(), 5, 5);
    appendLink(img, 0);
    addFrame(img,
             pictureOf(4, 4,
                       [](std::uint32_t r, std::uint32_t c) {
                           // Blue runs from 3 to 18, so the 16 pixels all differ.
                           return Argb(1, 2, static_cast<std::uint8_t>(3 + 4 * r + c));
                       }),
             10, 10);
    addFrame(img, pictureOf(6, 6, [](std::uint32_t, std::uint32_t) { return Argb(); }), 0, 0);
    addFrame(img,
             pictureOf(5, 5,
                       [](std::uint32_t r, std::uint32_t c) {
                           // Three visible pixels, one column wide: trimFrame answers kEmptyFrame
                           // for this frame just as for the fully transparent one.
                           return c == 2 && r > 0 && r < 4 ? Argb(9, 9, 9) : Argb();
                       }),
             1, 1);
    return img;
}

// Version 4 with a full palette of 256 opaque colours and no empty one.
ImgFile fullPaletteImg() {
    ImgFile img;
    createImg(img, 4);
    addFrame(img,
             pictureOf(16, 16,
                       [](std::uint32_t r, std::uint32_t c) {
                           // Row and column give 16 * 16 = 256 different colours, so any
                           // transparent margin would need a 257th palette entry.
                           return Argb(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(c),
                                       7);
                       }),
             0, 0);
    return img;
}

ImgFile loaded(const test::ImgBuilder& b) {
    ImgFile img;
    // EXPECT_TRUE is used because ASSERT_TRUE cannot return from a function that has a result;
    // after a failure the test goes on with whatever was loaded.
    EXPECT_TRUE(loadImg(b.stream(), img));
    return img;
}

// The pixel a frame with this record and picture shows at screen point (x, y).
Argb shown(const FrameInfo& f, const PixelMatrix& p, std::int64_t x, std::int64_t y) {
    // Screen to picture coordinates, in 64 bits so that base points at the ends of the 32-bit
    // range do not wrap. For the sprite at (5, 5), screen point (10, 9) is column 5, row 4, its
    // translucent pixel.
    const std::int64_t c = x - f.baseX, r = y - f.baseY;
    // Outside the picture the answer is a transparent colour, which is also what an added margin
    // has to show.
    if (c < 0 || r < 0 || c >= p.width() || r >= p.height()) return {};
    return p.at(static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c));
}

PixelMatrix picture(const ImgFile& img, std::int32_t i) {
    PixelMatrix m;
    EXPECT_TRUE(framePixels(img, i, 0, m));
    return m;
}

// Every point of the new frame's box shows what the old frame showed there; with `lossless`,
// nothing visible of the old frame fell outside the new box. `alphaOnly` for DXT pictures.
void expectSameOnScreen(const FrameInfo& oldInfo, const PixelMatrix& oldPic,
                        const FrameInfo& newInfo, const PixelMatrix& newPic, bool lossless,
                        bool alphaOnly = false) {
    // The sizes must agree first, and ASSERT_EQ ends the check here if they do not, since the
    // loops below take their bounds from the record and their pixels from the picture.
    ASSERT_EQ(newPic.width(), newInfo.width);
    ASSERT_EQ(newPic.height(), newInfo.height);
    const FrameBox nb = frameBox(newInfo);
    // Both bounds are inclusive. The counters are 64 bits wide because a box may end at the
    // largest 32-bit value, where a 32-bit counter could never pass the bound.
    for (std::int64_t y = nb.y1; y <= nb.y2; ++y) {
        for (std::int64_t x = nb.x1; x <= nb.x2; ++x) {
            const Argb was = shown(oldInfo, oldPic, x, y), is = shown(newInfo, newPic, x, y);
            // DXT compression changes colours slightly, so for such pictures only alpha is
            // compared. FAIL returns at the first wrong point instead of listing each one.
            if (alphaOnly ? was.alpha != is.alpha : was != is) {
                FAIL() << "screen point (" << x << ", " << y << ")";
            }
        }
    }
    // The loop above looks only inside the new box. Pixels that were cut off need this second pass
    // over the old picture.
    if (!lossless) return;
    for (std::uint32_t r = 0; r < oldPic.height(); ++r) {
        for (std::uint32_t c = 0; c < oldPic.width(); ++c) {
            const std::int64_t x = std::int64_t{oldInfo.baseX} + c;
            const std::int64_t y = std::int64_t{oldInfo.baseY} + r;
            if (x < nb.x1 || x > nb.x2 || y < nb.y1 || y > nb.y2) {
                // A pixel left outside the new box must have been fully transparent already.
                EXPECT_EQ(oldPic.at(r, c).alpha, 0) << "lost pixel " << r << ", " << c;
            }
        }
    }
}

// Margins are given as left, top, right, bottom. They are captured by value because the returned
// edit outlives the argument.
Edit expandBy(Margins m) {
    return [m](ImgFile& img, std::int32_t i) { return expandFrame(img, i, m); };
}
Edit cropBy(Margins m) {
    return [m](ImgFile& img, std::int32_t i) { return cropFrame(img, i, m); };
}
Edit trim() {
    return [](ImgFile& img, std::int32_t i) { return trimFrame(img, i); };
}
// The rectangle is x1, y1, x2, y2 in screen coordinates with both corners included: {0, 0, 19, 19}
// is 20 wide and 20 high.
Edit reframeTo(FrameRect r) {
    return [r](ImgFile& img, std::int32_t i) { return reframeFrame(img, i, r); };
}

// The expected x and y are the new base point. When lossless is false, the edit may cut visible
// pixels, as cropping 4 columns on the left does with the sprite's column 3.
struct ModeCase {
    const char* name;
    std::int32_t frame;
    Edit edit;
    std::uint32_t width, height;
    std::int32_t x, y;
    bool lossless;
};

TEST(ExpandCrop, ModesGiveSizesAndBasePointsAndKeepThePictureOnScreen) {
    // Expanding by L2 T3 R0 B1 gives 10 + 2 + 0 = 12 by 10 + 3 + 1 = 14 at (5 - 2, 5 - 3) = (3,
    // 2). Cropping L4 R5 leaves 10 - 9 = 1 column at x = 5 + 4 = 9. Trimming moves the base point
    // to the first visible column and row, (5 + 3, 5 + 2) = (8, 7). Reframing takes place and size
    // from the rectangle alone: x from 10 to 20 is 11 columns, y from -3 to 8 is 12 rows.
    const std::vector<ModeCase> cases = {
        {"expand L2 T3 R0 B1", 0, expandBy({2, 3, 0, 1}), 12, 14, 3, 2, true},
        {"expand nothing", 0, expandBy({0, 0, 0, 0}), 10, 10, 5, 5, true},
        {"crop nothing", 0, cropBy({0, 0, 0, 0}), 10, 10, 5, 5, true},
        {"crop L4 R5", 0, cropBy({4, 0, 5, 0}), 1, 10, 9, 5, false},
        {"crop all sides", 0, cropBy({1, 2, 1, 3}), 8, 5, 6, 7, false},
        {"crop at the last row", 0, cropBy({0, 9, 0, 0}), 10, 1, 5, 14, false},
        {"trim", 0, trim(), 5, 5, 8, 7, true},
        {"trim an opaque frame", 2, trim(), 4, 4, 10, 10, true},
        {"reframe 4x4 at (10, 10) to (0, 0)-(19, 19)", 2, reframeTo({0, 0, 19, 19}), 20, 20, 0, 0,
         true},
        {"reframe to its own box keeps translucent pixels", 0, reframeTo({5, 5, 14, 14}), 10, 10, 5,
         5, true},
        {"reframe inside the frame", 0, reframeTo({8, 7, 12, 11}), 5, 5, 8, 7, true},
        {"reframe across an edge", 0, reframeTo({10, -3, 20, 8}), 11, 12, 10, -3, false},
        {"reframe to a single pixel", 0, reframeTo({10, 9, 10, 9}), 1, 1, 10, 9, false},
        {"reframe away from the frame", 0, reframeTo({30, 30, 33, 32}), 4, 3, 30, 30, false},
        // Only the rectangle is built, however far from the frame it lies.
        {"reframe far away", 0, reframeTo({kIntMax - 3, kIntMin, kIntMax, kIntMin + 2}), 4, 3,
         kIntMax - 3, kIntMin, false},
    };
    // The same results are expected for true-colour frames and for frames that index a palette.
    for (const std::uint32_t version : {2u, 4u}) {
        for (const ModeCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", version " + std::to_string(version));
            ImgFile img = sampleImg(version);
            const ImgFile before = img;
            // Record and picture are copied before the edit, which overwrites the frame in place.
            const FrameInfo oldInfo = img.frames[c.frame];
            const PixelMatrix oldPic = picture(img, c.frame);

            ASSERT_EQ(c.edit(img, c.frame), ExpandResult::kDone);
            const FrameInfo& f = img.frames[c.frame];
            EXPECT_EQ(f.width, c.width);
            EXPECT_EQ(f.height, c.height);
            EXPECT_EQ(f.baseX, c.x);
            EXPECT_EQ(f.baseY, c.y);
            // The frame area stays 40 × 30 whatever happens to the picture.
            EXPECT_EQ(f.frameWidth, oldInfo.frameWidth);
            EXPECT_EQ(f.frameHeight, oldInfo.frameHeight);
            expectSameOnScreen(oldInfo, oldPic, f, picture(img, c.frame), c.lossless);
            for (std::size_t j = 0; j < img.frames.size(); ++j) {
                if (j != static_cast<std::size_t>(c.frame)) {
                    // The other records stay equal, including the link in frame 1 when its target,
                    // frame 0, changes size.
                    EXPECT_EQ(img.frames[j], before.frames[j]) << "frame " << j;
                }
            }
            EXPECT_TRUE(reloadsEqual(img));
        }
    }
}

// Each row builds its own IMG through make, so no row sees what another one did.
struct RefusalCase {
    const char* name;
    std::function<ImgFile()> make;
    std::function<ExpandResult(ImgFile&)> edit;
    ExpandResult expected;
};

TEST(ExpandCrop, RefusalsLeaveTheImgUnchanged) {
    const auto v2 = [] { return sampleImg(2); };
    // Binds a frame index to an edit, both captured by value so that the table can keep the
    // result.
    const auto on = [](std::int32_t frame, Edit e) {
        return [frame, e](ImgFile& img) { return e(img, frame); };
    };
    // A 2 × 2 frame whose base point sits at the ends of the 32-bit range.
    const auto extremeBase = [] {
        ImgFile img;
        createImg(img, 2);
        // With x at the maximum and y at the minimum, cropping one column on the left or adding
        // one row at the top would push the base point out of range.
        addFrame(img, pictureOf(2, 2, [](std::uint32_t, std::uint32_t) { return Argb(1, 1, 1); }),
                 kIntMax, kIntMin);
        return img;
    };
    const auto deadLink = [] {
        ImgFile img = sampleImg(2);
        // The sample has five frames, so this link gets index 5, and its target 99 does not exist.
        appendLink(img, 99);
        return img;
    };
    const auto v6 = [] { return loaded(test::sampleV6Img()); };
    using R = ExpandResult;
    // Negative distances are found before excessive ones: left -1 with right 20 gives
    // kNegativeDistance. A crop must leave at least one row and column, so 5 + 5 of 10 is refused
    // where 4 + 5 passed above. Twice the largest 32-bit value would wrap to -2 and look harmless,
    // hence the overflow row. With five frames the valid indices run from -5 to 4, so 5 and -6 are
    // the nearest wrong ones. The last two rows add one transparent column to a picture that
    // already uses 256 colours.
    const std::vector<RefusalCase> cases = {
        {"expand left -1", v2, on(0, expandBy({-1, 0, 0, 0})), R::kNegativeDistance},
        {"expand bottom -1", v2, on(0, expandBy({0, 0, 0, -1})), R::kNegativeDistance},
        {"crop top -1", v2, on(0, cropBy({0, -1, 0, 0})), R::kNegativeDistance},
        {"crop negative before too much", v2, on(0, cropBy({-1, 0, 20, 0})), R::kNegativeDistance},
        {"crop L5 R5 of 10", v2, on(0, cropBy({5, 0, 5, 0})), R::kCropRemovesAll},
        {"crop T9 B1 of 10", v2, on(0, cropBy({0, 9, 0, 1})), R::kCropRemovesAll},
        {"crop without overflow of L + R", v2, on(0, cropBy({kIntMax, 0, kIntMax, 0})),
         R::kCropRemovesAll},
        {"reframe x2 < x1", v2, on(0, reframeTo({5, 0, 4, 9})), R::kRectangleNotOrdered},
        {"reframe y2 < y1", v2, on(0, reframeTo({0, 5, 9, 4})), R::kRectangleNotOrdered},
        {"trim an empty frame", v2, on(3, trim()), R::kEmptyFrame},
        {"trim visible pixels in one column", v2, on(4, trim()), R::kEmptyFrame},
        {"frame past the end", v2, on(5, trim()), R::kInvalidFrame},
        {"frame before the start", v2, on(-6, expandBy({})), R::kInvalidFrame},
        {"link that leads nowhere", deadLink, on(5, expandBy({1, 1, 1, 1})), R::kUnreadableFrame},
        {"expand beyond the largest frame", v2, on(0, expandBy({kIntMax, 0, 0, 0})), R::kTooLarge},
        {"reframe beyond the largest frame", v2, on(0, reframeTo({kIntMin, 0, kIntMax, 0})),
         R::kTooLarge},
        {"expand past the lowest base point", extremeBase, on(0, expandBy({0, 1, 0, 0})),
         R::kTooLarge},
        {"crop past the highest base point", extremeBase, on(0, cropBy({1, 0, 0, 0})),
         R::kTooLarge},
        {"version 6 has no frame builder", v6, on(0, expandBy({1, 0, 0, 0})), R::kCannotEncode},
        {"version 6 trim", v6, on(0, trim()), R::kCannotEncode},
        {"version 4 palette would pass 256", fullPaletteImg, on(0, expandBy({0, 0, 1, 0})),
         R::kPaletteOverflow},
        {"version 4 reframe would pass 256", fullPaletteImg, on(0, reframeTo({-1, 0, 15, 15})),
         R::kPaletteOverflow},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImgFile img = c.make();
        const ImgFile before = img;
        EXPECT_EQ(c.edit(img), c.expected);
        EXPECT_TRUE(sameImg(img, before));
    }
}

// With five frames, -3 names frame 5 - 3 = 2, the 4 × 4 at (10, 10). One pixel on each side makes
// it 4 + 2 = 6 wide and moves x to 9.
TEST(ExpandCrop, NegativeIndexCountsFromTheEnd) {
    ImgFile img = sampleImg(2);
    ASSERT_EQ(expandFrame(img, -3, {1, 1, 1, 1}), ExpandResult::kDone);  // frame 2
    EXPECT_EQ(img.frames[2].width, 6u);
    EXPECT_EQ(img.frames[2].baseX, 9);
}

TEST(ExpandCrop, LinkFrameBecomesAPlainFrameWithTheLinksOwnRecord) {
    const ImgFile original = sampleImg(2);
    const PixelMatrix target = picture(original, 0);
    // The link's record has its own base point (0, 0) and size 0 × 0; only the picture comes from
    // the target.
    FrameInfo linkRecord = original.frames[1];
    ASSERT_EQ(linkRecord.format, kLink);

    ImgFile img = original;
    // The size grows from the target's 10 × 10 to 12 × 14, but the base point moves from the
    // link's own (0, 0) to (-2, -3).
    ASSERT_EQ(expandFrame(img, 1, {2, 3, 0, 1}), ExpandResult::kDone);
    const FrameInfo& f = img.frames[1];
    EXPECT_EQ(f.format, kArgb8888);
    // The target is cleared together with the format, so nothing of the link remains.
    EXPECT_EQ(f.linkTarget, -1);
    EXPECT_EQ(f.width, 12u);
    EXPECT_EQ(f.height, 14u);
    EXPECT_EQ(f.baseX, -2);
    EXPECT_EQ(f.baseY, -3);
    expectSameOnScreen(linkRecord, target, f, picture(img, 1), true);
    // The former target is not touched: the link got its own copy of the picture.
    EXPECT_EQ(img.frames[0], original.frames[0]);
    EXPECT_TRUE(reloadsEqual(img));

    // Trimming measures from the link's base point (0, 0).
    img = original;
    // The visible part starts at column 3, row 2 of the target's picture, which gives (0 + 3, 0 +
    // 2).
    ASSERT_EQ(trimFrame(img, 1), ExpandResult::kDone);
    EXPECT_EQ(img.frames[1].baseX, 3);
    EXPECT_EQ(img.frames[1].baseY, 2);
    EXPECT_EQ(img.frames[1].width, 5u);

    // The link's size 0 × 0 leaves nothing to crop.
    img = original;
    // Unlike expanding, cropping goes by the size in the link's record, so it is refused even with
    // zero margins.
    EXPECT_EQ(cropFrame(img, 1, {}), ExpandResult::kCropRemovesAll);
    EXPECT_TRUE(sameImg(img, original));
}

using Steps = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

TEST(ExpandCrop, ReframeAllFramesSkipsLinksAndReportsEachFrame) {
    ImgFile img = sampleImg(2);
    const ImgFile before = img;
    Steps steps;
    const ExpandReport report =
        reframeAllFrames(img, {0, 0, 19, 19},
                         [&steps](std::uint32_t i, std::uint32_t n) { steps.emplace_back(i, n); });
    EXPECT_EQ(report.result, ExpandResult::kDone);
    // Four frames are edited, the transparent frame 3 among them, because reframing does not ask
    // whether anything is visible.
    EXPECT_EQ(report.edited, 4u);
    EXPECT_EQ(report.emptyFrames, 0u);
    EXPECT_EQ(report.skipped, 0u);
    // Progress gives the frame's position counted from 1 and the number of all frames. The link at
    // index 1 is passed over, so step 2 is absent and the count stays 5.
    EXPECT_EQ(steps, (Steps{{1, 5}, {3, 5}, {4, 5}, {5, 5}}));
    EXPECT_EQ(img.frames[1], before.frames[1]);
    for (const std::int32_t i : {0, 2, 3, 4}) {
        SCOPED_TRACE(i);
        const FrameInfo& f = img.frames[i];
        EXPECT_EQ(f.width, 20u);
        EXPECT_EQ(f.height, 20u);
        EXPECT_EQ(f.baseX, 0);
        EXPECT_EQ(f.baseY, 0);
        // The rectangle covers the boxes of all four frames, so nothing visible may be lost. The
        // old picture is decoded from the untouched copy.
        expectSameOnScreen(before.frames[i], picture(before, i), f, picture(img, i), true);
    }
    EXPECT_TRUE(reloadsEqual(img));
}

TEST(ExpandCrop, TrimAllFramesLeavesEmptyFramesAndCountsThem) {
    ImgFile img = sampleImg(4);
    const ImgFile before = img;
    Steps steps;
    const ExpandReport report = trimAllFrames(
        img, [&steps](std::uint32_t i, std::uint32_t n) { steps.emplace_back(i, n); });
    EXPECT_EQ(report.result, ExpandResult::kDone);
    // Frames 0 and 2 count as edited, although frame 2 is opaque and keeps its size; frames 3 and
    // 4 count as empty.
    EXPECT_EQ(report.edited, 2u);
    EXPECT_EQ(report.emptyFrames, 2u);
    EXPECT_EQ(report.skipped, 0u);
    // Empty frames still report a step, while the link does not.
    EXPECT_EQ(steps, (Steps{{1, 5}, {3, 5}, {4, 5}, {5, 5}}));
    EXPECT_EQ(img.frames[0].width, 5u);
    EXPECT_EQ(img.frames[0].baseX, 8);
    EXPECT_EQ(img.frames[0].baseY, 7);
    for (const std::size_t i : {1u, 3u, 4u})
        EXPECT_EQ(img.frames[i], before.frames[i]) << "frame " << i;
    EXPECT_TRUE(reloadsEqual(img));

    // Nothing empty: the report says so.
    ImgFile opaque = fullPaletteImg();
    EXPECT_EQ(trimAllFrames(opaque).emptyFrames, 0u);
}

TEST(ExpandCrop, AllFramesRefusalsAndFailedFrames) {
    ImgFile img = sampleImg(2);
    const ImgFile before = img;
    bool told = false;
    const auto tell = [&told](std::uint32_t, std::uint32_t) { told = true; };
    // Here x2 = 0 lies left of x1 = 1. A bad rectangle is refused before the first frame, so the
    // progress function must not have been called.
    EXPECT_EQ(reframeAllFrames(img, {1, 0, 0, 0}, tell).result, ExpandResult::kRectangleNotOrdered);
    EXPECT_EQ(reframeAllFrames(img, {kIntMin, 0, kIntMax, 0}, tell).result,
              ExpandResult::kTooLarge);
    EXPECT_TRUE(sameImg(img, before));
    EXPECT_FALSE(told);

    ImgFile v6 = loaded(test::sampleV6Img());
    const ImgFile v6Before = v6;
    EXPECT_EQ(reframeAllFrames(v6, {0, 0, 9, 9}).result, ExpandResult::kCannotEncode);
    EXPECT_EQ(trimAllFrames(v6).result, ExpandResult::kCannotEncode);
    EXPECT_TRUE(sameImg(v6, v6Before));

    // Frames that cannot be written back are left as they were and counted.
    ImgFile full = fullPaletteImg();
    // Colour (0, 0, 7) is already in the palette from the first frame, so the palette stays at 256
    // and this frame can be added.
    addFrame(full, pictureOf(2, 2, [](std::uint32_t, std::uint32_t) { return Argb(0, 0, 7); }), 3,
             3);
    const ImgFile fullBefore = full;
    Steps steps;
    const auto record = [&steps](std::uint32_t i, std::uint32_t n) { steps.emplace_back(i, n); };
    // The rectangle is 17 × 17, one more than the first picture each way, so both frames need
    // transparent pixels.
    ExpandReport report = reframeAllFrames(full, {0, 0, 16, 16}, record);
    // The result is kDone even though no frame changed: failures of single frames appear only in
    // the skipped count.
    EXPECT_EQ(report.result, ExpandResult::kDone);
    EXPECT_EQ(report.edited, 0u);
    EXPECT_EQ(report.skipped, 2u);  // both would need the empty colour in the full palette
    EXPECT_EQ(steps, (Steps{{1, 2}, {2, 2}}));
    EXPECT_TRUE(sameImg(full, fullBefore));

    // A frame that cannot be decoded is passed over and the work goes on.
    const std::vector<std::uint8_t> dds = test::sampleDxt5Dds();
    TextureInfo texture;
    texture.format = kDxt5;
    texture.rawSize = static_cast<std::uint32_t>(dds.size());
    texture.width = texture.height = 4;
    FrameInfo missing;
    missing.format = kDxt5;
    missing.compression = kCompressionZlibTexture;
    // The IMG has one texture, so index 5 names none. The IMG still loads; only decoding this
    // frame fails.
    missing.textureIndex = 5;
    missing.right = missing.bottom = 4;
    FrameInfo good = missing;
    good.textureIndex = 0;
    test::ImgBuilder b(5);
    // The broken frame comes first, so the good one is reached only if the work goes on after a
    // failure.
    b.texture(texture, test::zlibBytes(dds)).textureFrame(missing).textureFrame(good);
    ImgFile v5 = loaded(b);
    const ImgFile v5Before = v5;
    report = reframeAllFrames(v5, {0, 0, 7, 3});
    EXPECT_EQ(report.edited, 1u);
    EXPECT_EQ(report.skipped, 1u);
    EXPECT_EQ(v5.frames[0], v5Before.frames[0]);
    // x from 0 to 7 gives 8 columns.
    EXPECT_EQ(v5.frames[1].width, 8u);
    EXPECT_TRUE(reloadsEqual(v5));
}

TEST(ExpandCrop, Version5FramesGetNewTextures) {
    ImgFile img = loaded(test::sampleV5Img());
    const ImgFile before = img;
    const PixelMatrix oldPic = picture(img, 0);
    // The 2 × 2 frame grows to 1 + 2 + 3 = 6 by 2 + 2 + 4 = 8. DXT stores blocks of 4 × 4 pixels,
    // so 6 is rounded up to 8.
    ASSERT_EQ(expandFrame(img, 0, {1, 2, 3, 4}), ExpandResult::kDone);
    // 6 × 8 becomes a texture of 8 × 8, referenced whole.
    const FrameInfo& f = img.frames[0];
    // The new picture goes into an added texture and the old one stays, since other frames may
    // refer to it.
    ASSERT_EQ(img.textures.size(), 2u);
    EXPECT_EQ(img.textures[0], before.textures[0]);
    EXPECT_EQ(f.format, kDxt5);
    EXPECT_EQ(f.textureIndex, 1u);
    EXPECT_EQ(f.width, 8u);
    EXPECT_EQ(f.height, 8u);
    // Rounding up adds columns on the right, so the base point moves only by the left and top
    // margins asked for.
    EXPECT_EQ(f.baseX, test::kSampleBaseX - 1);
    EXPECT_EQ(f.baseY, test::kSampleBaseY - 2);
    expectSameOnScreen(before.frames[0], oldPic, f, picture(img, 0), true, true);
    EXPECT_TRUE(reloadsEqual(img));

    // Two frames sharing one texture, and a link between them.
    test::ImgBuilder b = test::sampleV5Img();
    FrameInfo second;
    second.format = kDxt5;
    second.compression = kCompressionZlibTexture;
    second.baseX = 1;
    second.baseY = 2;
    // Right and bottom are exclusive: this cuts a piece 4 wide and 2 high from the lower half of
    // the texture.
    second.left = 0;
    second.top = 2;
    second.right = 4;
    second.bottom = 4;
    b.textureFrame(second);
    img = loaded(b);
    const ImgFile shared = img;
    // The rectangle is 12 × 8, already a multiple of 4 both ways, so no rounding is needed.
    const ExpandReport report = reframeAllFrames(img, {-4, 0, 7, 7});
    EXPECT_EQ(report.edited, 2u);
    // The shared texture stays at index 0, and each of the two edited frames gets one of its own.
    ASSERT_EQ(img.textures.size(), 3u);
    EXPECT_EQ(img.frames[0].textureIndex, 1u);
    EXPECT_EQ(img.frames[2].textureIndex, 2u);
    EXPECT_EQ(img.frames[1], shared.frames[1]);
    for (const std::int32_t i : {0, 2}) {
        SCOPED_TRACE(i);
        expectSameOnScreen(shared.frames[i], picture(shared, i), img.frames[i], picture(img, i),
                           true, true);
    }
    EXPECT_TRUE(reloadsEqual(img));
}

TEST(ExpandCrop, BoxesOfOneAndAllFrames) {
    const ImgFile img = sampleImg(2);
    const FrameBox one = frameBox(img.frames[0]);
    // The end is inclusive: 5 + 10 - 1 = 14.
    EXPECT_EQ((std::vector<std::int64_t>{one.x1, one.y1, one.x2, one.y2}),
              (std::vector<std::int64_t>{5, 5, 14, 14}));
    FrameBox all;
    // The transparent frame 3 at (0, 0) sets the upper left corner, so boxes come from the records
    // and not from visible pixels. The sprite sets the lower right one.
    ASSERT_TRUE(allFramesBox(img, all));
    EXPECT_EQ((std::vector<std::int64_t>{all.x1, all.y1, all.x2, all.y2}),
              (std::vector<std::int64_t>{0, 0, 14, 14}));

    ImgFile links;
    createImg(links, 2);
    appendLink(links, 0);
    // Links add no box, so an IMG made of links alone gives false.
    EXPECT_FALSE(allFramesBox(links, all));
}

}  // namespace
}  // namespace vantor
