/*
 * Runs in-place edits on small IMG containers built in memory and checks the result from several
 * sides: parsed lists, raw header words and a save-and-reload comparison. Fixtures come from a
 * builder, are serialised and loaded, and are then handed to frame, texture, palette or
 * frame-building calls, most of them listed in tables of lambdas. A successful edit is typically
 * passed to reloadsEqual(), while a refused one is compared by sameImg() with a copy taken
 * beforehand. Table-driven tests start each case from a fresh IMG, so cases do not depend on their
 * order. The last tests load damaged files, where edits must either be refused or carry unplaced
 * bytes along.
 */
#include "containers/img_editing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "containers/frame_access.h"
#include "containers/img_conversion.h"
#include "test_support/img_builder.h"
#include "test_support/img_checks.h"

namespace vantor {
namespace {

using test::ImgBuilder;
using Bytes = std::vector<std::uint8_t>;

using test::toVector;

ByteStream stream(const Bytes& b) {
    return ByteStream::fromBytes(b);
}

// EXPECT is used because ASSERT can only appear in functions returning void. A failed load
// therefore marks the test as failed but still returns whatever loadImg() left in the IMG, and the
// caller carries on with it.
ImgFile loaded(const ImgBuilder& b) {
    ImgFile img;
    EXPECT_TRUE(loadImg(b.stream(), img));
    return img;
}

ImgFile created(std::uint32_t version) {
    ImgFile img;
    EXPECT_TRUE(createImg(img, version));
    return img;
}

using test::sameImg;

// The edited IMG is exactly what its file says: serialised and reloaded it gives the same
// header values, lists and sections, and its header agrees with its lists and sections.
::testing::AssertionResult reloadsEqual(const ImgFile& img) {
    // The bytes are written before anything is compared, because the version 5 check below needs
    // the length of the real file. A reload failure is reported first, as the later comparisons
    // would mean little without it.
    ByteStream file;
    serialize(img, file);
    ImgFile back;
    if (!loadImg(file, back)) return ::testing::AssertionFailure() << "does not reload";
    // The parsed field must follow the index bytes. An edit that splices a record in or out but
    // leaves indexSize alone is caught here, with the stale value in the message.
    if (img.indexSize != img.frameIndex.length())
        return ::testing::AssertionFailure() << "indexSize " << img.indexSize;
    if (img.frameCount != img.frames.size()) return ::testing::AssertionFailure() << "frameCount";
    // Version 5 carries two more derived values. totalSize is held against both the computed size
    // and the length of the serialised file, so a mistake shared by the stored field and
    // totalSize() still shows up.
    if (img.version == 5 && (img.textureCount != img.textures.size() ||
                             img.totalSize != totalSize(img) || img.totalSize != file.length()))
        return ::testing::AssertionFailure() << "textureCount or totalSize";
    return sameImg(img, back);
}

// Each frame's stored bytes; empty for links and texture references.
std::vector<Bytes> frameData(const ImgFile& img) {
    std::vector<Bytes> out;
    for (std::size_t i = 0; i < img.frames.size(); ++i) {
        ByteStream s;
        // A failed read pushes an empty entry instead of skipping the frame, so entry i stays
        // aligned with frame i. An empty entry alone does not tell a link from a frame with no
        // bytes, which is why the frame edit table also compares formats.
        out.push_back(frameBytes(img, static_cast<std::int32_t>(i), s) ? toVector(s) : Bytes{});
    }
    return out;
}

// Works like frameData(), with an empty entry where the texture's bytes cannot be read, so
// positions in the result match positions in img.textures.
std::vector<Bytes> textureData(const ImgFile& img) {
    std::vector<Bytes> out;
    for (std::size_t i = 0; i < img.textures.size(); ++i) {
        ByteStream s;
        out.push_back(textureBytes(img, static_cast<std::int32_t>(i), s) ? toVector(s) : Bytes{});
    }
    return out;
}

// Builder fixtures pass 0 for dataSize and give the bytes to plainFrame() separately. Edit calls
// pass the size themselves, for example 4 for one uncompressed 1 × 1 pixel of four bytes.
FrameInfo plainInfo(std::uint32_t width, std::uint32_t height, std::uint32_t dataSize) {
    FrameInfo f = test::samplePlainFrame(kArgb8888, width, height);
    f.compression = kCompressionNone;
    f.dataSize = dataSize;
    return f;
}

// The remaining fields keep their defaults, so the result also serves as the expected record of a
// stored link, which holds a format and a target and nothing else.
FrameInfo linkInfo(std::int32_t target) {
    FrameInfo f;
    f.format = kLink;
    f.linkTarget = target;
    return f;
}

// Version 2: plain A, link to 0, plain B.
const Bytes kDataA = {1, 2, 3, 4};
// Eight bytes, matching 2 × 1 pixels of four bytes. The three byte sets have no value in common,
// so a read from a wrong offset cannot pass for another frame's data.
const Bytes kDataB = {5, 6, 7, 8, 9, 10, 11, 12};
const Bytes kDataN = {0xEE, 0xEE, 0xEE, 0xEE};

// The link sits between two plain frames on purpose: it takes up a record but no data, so B's
// bytes directly follow A's. An edit that counted data for the link would misplace B.
ImgFile threeFrames() {
    ImgBuilder b(2);
    b.plainFrame(plainInfo(1, 1, 0), kDataA).linkFrame(0).plainFrame(plainInfo(2, 1, 0), kDataB);
    return loaded(b);
}

// Reads the raw header bytes rather than the parsed fields, so a test can see that an edit rewrote
// the header itself. The tests here read the index length at 16, the version at 24, the frame
// count at 28 and, in version 5, the texture count at 32.
std::uint32_t headerU32(const ImgFile& img, std::uint64_t offset) {
    return img.header.u32At(offset);
}

// ---- Frames ----

TEST(AppendFrame, PlainFrameToNewVersion2Img) {
    // Starting from no frames makes the numbers direct: one plain record is 36 bytes, and 2 × 2
    // pixels of four bytes are 16 bytes of data. Header offset 16 must then read 36 and offset 28
    // must read 1.
    ImgFile img = created(2);
    const Bytes data(16, 0x5A);
    ASSERT_TRUE(appendFrame(img, plainInfo(2, 2, 16), stream(data)));

    EXPECT_EQ(img.frameIndex.length(), 36u);
    EXPECT_EQ(img.frameData.length(), 16u);
    EXPECT_EQ(headerU32(img, 16), 36u);
    EXPECT_EQ(headerU32(img, 28), 1u);
    EXPECT_EQ(frameData(img), std::vector<Bytes>{data});
    EXPECT_TRUE(reloadsEqual(img));
}

// The two vectors run in parallel, one entry per frame after the edit. The formats settle whether
// an empty data entry belongs to a link.
struct FrameEditCase {
    const char* name;
    std::function<bool(ImgFile&)> edit;
    std::vector<Bytes> data;  // each frame's bytes afterwards
    std::vector<std::uint32_t> formats;
};

// Negative indices count from the end, but insertion has one more place than there are frames.
// With three frames, inserting at -1 lands at 3 and appends, while removing or replacing at -1
// means frame 2 and removing at -3 means frame 0. Where a link is written, nData is passed along
// too and must be ignored, so the expected entry stays empty.
TEST(FrameEdits, SpliceRecordsAndDataInPlace) {
    const FrameInfo n = plainInfo(1, 1, 4);
    const ByteStream nData = stream(kDataN);
    const std::uint32_t P = kArgb8888, L = kLink;
    const std::vector<FrameEditCase> cases = {
        {"append",
         [&](ImgFile& i) { return appendFrame(i, n, nData); },
         {kDataA, {}, kDataB, kDataN},
         {P, L, P, P}},
        {"insert at 0",
         [&](ImgFile& i) { return insertFrame(i, 0, n, nData); },
         {kDataN, kDataA, {}, kDataB},
         {P, P, L, P}},
        {"insert after a link",
         [&](ImgFile& i) { return insertFrame(i, 2, n, nData); },
         {kDataA, {}, kDataN, kDataB},
         {P, L, P, P}},
        {"insert at -1 appends",
         [&](ImgFile& i) { return insertFrame(i, -1, n, nData); },
         {kDataA, {}, kDataB, kDataN},
         {P, L, P, P}},
        {"insert at count appends",
         [&](ImgFile& i) { return insertFrame(i, 3, n, nData); },
         {kDataA, {}, kDataB, kDataN},
         {P, L, P, P}},
        {"insert a link",
         [&](ImgFile& i) { return insertFrame(i, 1, linkInfo(2), nData); },
         {kDataA, {}, {}, kDataB},
         {P, L, L, P}},
        {"remove first", [](ImgFile& i) { return removeFrame(i, 0); }, {{}, kDataB}, {L, P}},
        {"remove -1", [](ImgFile& i) { return removeFrame(i, -1); }, {kDataA, {}}, {P, L}},
        {"remove -3", [](ImgFile& i) { return removeFrame(i, -3); }, {{}, kDataB}, {L, P}},
        {"replace plain",
         [&](ImgFile& i) { return replaceFrame(i, 0, n, nData); },
         {kDataN, {}, kDataB},
         {P, L, P}},
        {"replace link by plain",
         [&](ImgFile& i) { return replaceFrame(i, 1, n, nData); },
         {kDataA, kDataN, kDataB},
         {P, P, P}},
        {"replace plain by link",
         [&](ImgFile& i) { return replaceFrame(i, 0, linkInfo(2), nData); },
         {{}, {}, kDataB},
         {L, L, P}},
        {"replace -1",
         [&](ImgFile& i) { return replaceFrame(i, -1, n, nData); },
         {kDataA, {}, kDataN},
         {P, L, P}},
    };
    for (const FrameEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh IMG per case, since the edit changes it in place and the expected lists are
        // written against the original three frames.
        ImgFile img = threeFrames();
        ASSERT_TRUE(c.edit(img));
        EXPECT_EQ(frameData(img), c.data);
        std::vector<std::uint32_t> formats;
        for (const FrameInfo& f : img.frames)
            formats.push_back(f.format);
        EXPECT_EQ(formats, c.formats);
        EXPECT_TRUE(reloadsEqual(img));
    }
}

// The cases sit just past the accepted ranges. With three frames, insertion at 3 still appends, so
// 4 is the first bad index and -5 the first bad negative one; removal and replacement already fail
// at 3 and -4. setFrameParameter() does not count from the end, so -1 is refused there.
TEST(FrameEdits, OutOfRangeIndicesChangeNothing) {
    const FrameInfo n = plainInfo(1, 1, 4);
    const ByteStream nData = stream(kDataN);
    const std::vector<std::pair<const char*, std::function<bool(ImgFile&)>>> cases = {
        {"insert at count + 1", [&](ImgFile& i) { return insertFrame(i, 4, n, nData); }},
        {"insert at -5", [&](ImgFile& i) { return insertFrame(i, -5, n, nData); }},
        {"remove at count", [](ImgFile& i) { return removeFrame(i, 3); }},
        {"remove at -4", [](ImgFile& i) { return removeFrame(i, -4); }},
        {"replace at count", [&](ImgFile& i) { return replaceFrame(i, 3, n, nData); }},
        {"replace at -4", [&](ImgFile& i) { return replaceFrame(i, -4, n, nData); }},
        {"parameter at -1", [](ImgFile& i) { return setFrameParameter(i, -1, 1, 0, 0); }},
        {"parameter at count", [](ImgFile& i) { return setFrameParameter(i, 3, 1, 0, 0); }},
    };
    const ImgFile before = threeFrames();
    for (const auto& [name, edit] : cases) {
        SCOPED_TRACE(name);
        // Editing a copy leaves the original for comparison, which shows a refusal that had
        // already moved bytes or rewritten part of the header.
        ImgFile img = before;
        EXPECT_FALSE(edit(img));
        EXPECT_TRUE(sameImg(img, before));
    }
}

// Removing and inserting frames does not renumber links; a caller who wants links to follow their
// frames has shiftLinkTargets() or moveFrame() for that. The fixture has plain frames 0 to 3, then
// a link to 3 and a link to 0.
TEST(FrameEdits, LinksKeepTheirTargetNumbers) {
    ImgBuilder b(2);
    for (int k = 0; k < 4; ++k)
        b.plainFrame(plainInfo(1, 1, 0), kDataA);
    b.linkFrame(3).linkFrame(0);
    ImgFile img = loaded(b);
    const std::uint64_t dataLength = img.frameData.length();

    ASSERT_TRUE(removeFrame(img, -1));  // a link: 8 record bytes, no data
    EXPECT_EQ(img.frameIndex.length(), 4 * 36u + 8);
    EXPECT_EQ(img.frameData.length(), dataLength);
    // Afterwards three plain frames and the link remain, and the link still says 3, which at this
    // point is its own position. The insertion at 0 below moves the plain frame it first pointed
    // at back to number 3.
    ASSERT_TRUE(removeFrame(img, 0));
    EXPECT_EQ(img.frames.back().linkTarget, 3);
    ASSERT_TRUE(insertFrame(img, 0, plainInfo(1, 1, 4), stream(kDataN)));
    EXPECT_EQ(img.frames.back().linkTarget, 3);
    EXPECT_TRUE(reloadsEqual(img));
}

TEST(FrameEdits, MovingAFrameKeepsEveryLinkOnTheFrameItShowed) {
    // Frames: A0, B1, link to 0, C3, link to 3; frame n's data names it.
    ImgBuilder b(2);
    b.plainFrame(plainInfo(1, 1, 0), {10, 0, 0, 0}).plainFrame(plainInfo(1, 1, 0), {11, 0, 0, 0});
    b.linkFrame(0).plainFrame(plainInfo(1, 1, 0), {13, 0, 0, 0}).linkFrame(3);
    const ImgFile before = loaded(b);
    // Data is identified by its first byte. The fallback 0 differs from the 10, 11 and 13 used by
    // the fixture, so a failed read does not look like one of its frames.
    const auto firstByte = [](const ImgFile& img, std::int32_t i) {
        ByteStream data;
        return frameBytes(img, i, data) ? data.bytes()[0] : 0;
    };
    // Moving 0 to 3 gives the order 1, 2, 3, 0, 4: A is now at 3 and C at 2, so the link to 0
    // becomes 3 and the link to 3 becomes 2, two changes. Moving the link from 2 to 4 leaves A at
    // 0 but pulls C from 3 to 2, so one link changes.
    const struct {
        std::int32_t from, to;
        std::vector<std::int32_t> order;  // old numbers in their new places
        int relinked;
    } cases[] = {
        {0, 3, {1, 2, 3, 0, 4}, 2},  // A after C: both links follow their frames
        {3, 0, {3, 0, 1, 2, 4}, 2},
        {2, 4, {0, 1, 3, 4, 2}, 1},  // a link moved keeps its target; the one past it too
        {1, 1, {0, 1, 2, 3, 4}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        ImgFile img = before;
        // The return value counts the links whose target number changed, not the frames that
        // moved. Moving a frame onto itself succeeds with 0, which must stay distinct from the -1
        // of a refused move.
        ASSERT_EQ(moveFrame(img, c.from, c.to), c.relinked);
        for (std::int32_t at = 0; at < 5; ++at) {
            // The order entry gives the old number of the frame now at this place, so both
            // references mean the same frame before and after the move. Its kind must match before
            // comparing what it shows makes sense.
            const FrameInfo& was = before.frames[static_cast<std::size_t>(c.order[at])];
            const FrameInfo& now = img.frames[static_cast<std::size_t>(at)];
            ASSERT_EQ(now.format == kLink, was.format == kLink) << at;
            // What the frame shows is what it showed: a plain frame its data, a link its target's.
            const auto shown = [](const ImgFile& i, std::int32_t k) {
                // Resolves one level of linking, which is enough because the fixture's links point
                // at plain frames. Comparing the bytes behind the link, rather than target
                // numbers, lets the numbers differ while the picture has to stay the same.
                const FrameInfo& f = i.frames[static_cast<std::size_t>(k)];
                return f.format == kLink ? f.linkTarget : k;
            };
            EXPECT_EQ(firstByte(img, shown(img, at)), firstByte(before, shown(before, c.order[at])))
                << at;
        }
        EXPECT_TRUE(reloadsEqual(img));
    }
    ImgFile img = before;
    // Indices here do not count from the end: with five frames, both -1 and 5 are refused, as
    // source or as destination.
    for (const auto& [from, to] : {std::pair{-1, 0}, std::pair{0, 5}, std::pair{5, 0}})
        EXPECT_EQ(moveFrame(img, from, to), -1);
    EXPECT_TRUE(sameImg(img, before));
}

TEST(FrameEdits, ShiftedReferencesKeepFramesOnWhatTheyShowed) {
    // Links: frames 4 and 5 point at 3 and 0; from 2 on, targets move up by one.
    ImgBuilder b(2);
    for (int k = 0; k < 4; ++k)
        b.plainFrame(plainInfo(1, 1, 0), kDataA);
    b.linkFrame(3).linkFrame(0);
    ImgFile links = loaded(b);
    // The arguments are the first target affected and the amount added, and the result is the
    // number of links changed. Target 3 is at or above 2 and becomes 4; target 0 lies below and
    // stays. No frame is inserted, so this checks the renumbering alone.
    EXPECT_EQ(shiftLinkTargets(links, 2, 1), 1);
    EXPECT_EQ(links.frames[4].linkTarget, 4);
    EXPECT_EQ(links.frames[5].linkTarget, 0);
    EXPECT_TRUE(reloadsEqual(links));

    // Textures: a texture inserted before texture 0 leaves the frame on its own texture, now 1.
    ImgFile img = loaded(test::sampleV5Img());
    const TextureInfo first = img.textures[0];
    ByteStream dds;
    ASSERT_TRUE(textureBytes(img, 0, dds));
    // Insertion leaves frame references as they were, so until the shift below frame 0 names the
    // newly inserted texture. Insert and shift belong together when frames are to keep their
    // pictures.
    ASSERT_TRUE(insertTexture(img, 0, first, dds));
    EXPECT_EQ(shiftTextureRefs(img, 0, 1), 1);
    EXPECT_EQ(img.frames[0].textureIndex, 1u);
    EXPECT_TRUE(reloadsEqual(img));
    // An index that would leave the list changes nothing.
    const ImgFile kept = img;
    // With two textures the valid indices are 0 and 1, and 1 + 5 gives 6. The call reports -1, and
    // comparing with the copy shows that no reference was changed on the way.
    EXPECT_EQ(shiftTextureRefs(img, 0, 5), -1);
    EXPECT_TRUE(sameImg(img, kept));
}

// The parsed list must hold what a reload would give. Fields that a kind of record has no room for
// are therefore reset when the frame is stored, or the list and the serialised file would
// disagree.
TEST(FrameEdits, RecordsKeepOnlyWhatTheirKindStores) {
    ImgFile img = loaded(test::sampleV5Img());
    // Filled in as a plain frame first, so that width, height, dataSize and the rest hold values a
    // link must drop. The stored frame has to equal a bare linkInfo(0).
    FrameInfo link = plainInfo(5, 6, 7);
    link.format = kLink;
    link.linkTarget = 0;
    FrameInfo reference = img.frames[0];
    reference.dataSize = 99;
    reference.linkTarget = 4;
    FrameInfo plain = plainInfo(1, 1, 4);
    plain.textureIndex = 3;
    plain.right = 9;
    plain.linkTarget = 1;

    ASSERT_TRUE(appendFrame(img, link, ByteStream()));
    ASSERT_TRUE(appendFrame(img, reference, stream(kDataN)));
    ASSERT_TRUE(appendFrame(img, plain, stream(kDataN)));

    EXPECT_EQ(img.frames[2], linkInfo(0));
    // These are the values a texture reference takes for the fields it does not store: no data of
    // its own and no link target.
    reference.dataSize = 0;
    reference.linkTarget = -1;
    EXPECT_EQ(img.frames[3], reference);
    EXPECT_EQ(img.frames[4], plainInfo(1, 1, 4));
    EXPECT_EQ(img.frameData.length(), 4u);  // the texture reference brought no data
    EXPECT_TRUE(reloadsEqual(img));
}

// The stored dataSize follows the bytes really supplied: 100 is claimed, 4 arrive, and 4 is
// recorded. Keeping 100 would make this frame claim the bytes of the frames behind it.
TEST(FrameEdits, ShortDataCutsDataSizeSoLaterFramesKeepTheirData) {
    ImgFile img = threeFrames();
    ASSERT_TRUE(insertFrame(img, 0, plainInfo(1, 1, 100), stream(kDataN)));
    EXPECT_EQ(img.frames[0].dataSize, 4u);
    EXPECT_EQ(frameData(img), (std::vector<Bytes>{kDataN, kDataA, {}, kDataB}));

    // Surplus data beyond dataSize is not taken.
    ASSERT_TRUE(replaceFrame(img, 0, plainInfo(1, 1, 2), stream(kDataB)));
    EXPECT_EQ(frameData(img)[0], (Bytes{5, 6}));
    EXPECT_EQ(frameData(img)[3], kDataB);
    EXPECT_TRUE(reloadsEqual(img));
}

// Version 5: texture 0 (4 × 4), texture 1 (8 × 4); frame 0 shows [1, 3) × [0, 2) of texture
// 0, frame 1 links to it, frame 2 is plain.
ImgFile parameterImg() {
    // The second texture is wider than the first, which lets the tests tell a bound taken from the
    // referenced texture from one that is fixed or taken from texture 0. A plain frame is added
    // because some parameters apply only to texture references.
    ImgBuilder b = test::sampleV5Img();
    TextureInfo wide;
    wide.format = kDxt5;
    wide.index = 1;
    wide.width = 8;
    wide.height = 4;
    b.texture(wide, {1, 2, 3}).plainFrame(plainInfo(1, 1, 0), kDataA);
    return loaded(b);
}

// The meaning of x and y depends on the kind: a point, a size, or a texture index in x. The change
// function is applied to a copy of the old frame to build the expected one, so a field altered by
// mistake fails the comparison.
struct ParameterCase {
    const char* name;
    std::int32_t frame;
    int kind;
    std::int32_t x, y;
    std::function<void(FrameInfo&)> change;  // none: the call fails
};

TEST(SetFrameParameter, SetsTheFieldsItsKindNames) {
    // Moving a corner recomputes the size from the rectangle. With right 3 and bottom 2, a
    // top-left of (0, 1) gives width 3 and height 1, and (3, 2) gives an empty but accepted
    // rectangle. With left 1 and top 0, a bottom-right of (4, 4) gives 3 × 4 and just fits the 4 ×
    // 4 texture; (5, 4) and (4, 5) do not, and (0, 2) would lie left of the left edge.
    const std::vector<ParameterCase> cases = {
        {"base point of a reference", 0, kBasePoint, -4, 7,
         [](FrameInfo& f) { f.baseX = -4, f.baseY = 7; }},
        {"base point of a plain frame", 2, kBasePoint, 5, -6,
         [](FrameInfo& f) { f.baseX = 5, f.baseY = -6; }},
        {"frame domain", 2, kFrameDomain, 30, 40,
         [](FrameInfo& f) { f.frameWidth = 30, f.frameHeight = 40; }},
        {"texture", 0, kTextureOfFrame, 1, 0, [](FrameInfo& f) { f.textureIndex = 1; }},
        {"texture past the count", 0, kTextureOfFrame, 2, 0, nullptr},
        {"negative texture", 0, kTextureOfFrame, -1, 0, nullptr},
        {"texture of a plain frame", 2, kTextureOfFrame, 0, 0, nullptr},
        {"top-left at bottom-right", 0, kTopLeftPoint, 3, 2,
         [](FrameInfo& f) { f.left = 3, f.top = 2, f.width = 0, f.height = 0; }},
        {"top-left", 0, kTopLeftPoint, 0, 1,
         [](FrameInfo& f) { f.left = 0, f.top = 1, f.width = 3, f.height = 1; }},
        {"top-left past right", 0, kTopLeftPoint, 4, 0, nullptr},
        {"top-left past bottom", 0, kTopLeftPoint, 0, 3, nullptr},
        {"negative top-left", 0, kTopLeftPoint, -1, 0, nullptr},
        {"bottom-right at the texture's size", 0, kBottomRightPoint, 4, 4,
         [](FrameInfo& f) { f.right = 4, f.bottom = 4, f.width = 3, f.height = 4; }},
        {"bottom-right past the texture", 0, kBottomRightPoint, 5, 4, nullptr},
        {"bottom-right below the texture", 0, kBottomRightPoint, 4, 5, nullptr},
        {"bottom-right left of left", 0, kBottomRightPoint, 0, 2, nullptr},
        {"top-left of a plain frame", 2, kTopLeftPoint, 0, 0, nullptr},
        {"bottom-right of a plain frame", 2, kBottomRightPoint, 1, 1, nullptr},
        {"base point of a link", 1, kBasePoint, 0, 0, nullptr},
        {"kind 0", 0, 0, 0, 0, nullptr},
        {"kind 6", 0, 6, 0, 0, nullptr},
    };
    const ImgFile before = parameterImg();
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImgFile img = before;
        const bool ok = setFrameParameter(img, c.frame, c.kind, c.x, c.y);
        // A null std::function tests as false and marks a case that must fail; the IMG must then
        // equal the original in full.
        if (!c.change) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(sameImg(img, before));
            continue;
        }
        ASSERT_TRUE(ok);
        FrameInfo expected = before.frames[static_cast<std::size_t>(c.frame)];
        c.change(expected);
        EXPECT_EQ(img.frames[static_cast<std::size_t>(c.frame)], expected);
        EXPECT_TRUE(reloadsEqual(img));  // the record holds the same values
    }
}

TEST(SetFrameParameter, BottomRightIsBoundByTheReferencedTexture) {
    ImgFile img = parameterImg();
    // The order matters: while frame 0 still references the 4 × 4 texture, a right edge of 8 would
    // be refused. Switching the texture keeps the rectangle, so left stays 1 and the new width is
    // 8 - 1 = 7.
    ASSERT_TRUE(setFrameParameter(img, 0, kTextureOfFrame, 1, 0));
    EXPECT_TRUE(setFrameParameter(img, 0, kBottomRightPoint, 8, 4));  // texture 1 is 8 wide
    EXPECT_EQ(img.frames[0].width, 7u);
}

// ---- Textures ----

const Bytes kTex0 = {10, 11, 12};
// The three texture byte sets have lengths 3, 2 and 5, so a splice that uses the wrong texture's
// length shifts what follows and is noticed.
const Bytes kTex1 = {20, 21};
const Bytes kTexN = {30, 31, 32, 33, 34};

// Version 5: textures 0 and 1 (arbitrary bytes); frame 0 references texture 1, frame 1 plain.
ImgFile twoTextures() {
    // The frame references texture 1 rather than 0, so edits at the front of the list would reveal
    // renumbering. The plain frame's data shows whether frame data is still found once the texture
    // data before it has grown or shrunk.
    TextureInfo t;
    t.format = kDxt5;
    t.width = t.height = 4;
    FrameInfo ref;
    ref.format = kDxt5;
    ref.compression = kCompressionZlibTexture;
    ref.textureIndex = 1;
    ref.right = ref.bottom = 4;
    ImgBuilder b(5);
    b.texture(t, kTex0).texture(t, kTex1).textureFrame(ref).plainFrame(plainInfo(1, 1, 0), kDataA);
    return loaded(b);
}

// Index rules match those for frames: with two textures, inserting at -1 appends, while removing
// or replacing at -1 means texture 1. compressedSize is set to 5, the exact length of the new
// bytes, so nothing is cut here.
TEST(TextureEdits, SpliceRecordsAndDataInPlace) {
    TextureInfo n;
    n.format = kDxt5;
    n.index = 7;
    n.compressedSize = 5;
    n.rawSize = 200;
    n.width = 8;
    n.height = 4;
    const ByteStream nData = stream(kTexN);
    const std::vector<std::tuple<const char*, std::function<bool(ImgFile&)>, std::vector<Bytes>>>
        cases = {
            {"append",
             [&](ImgFile& i) { return appendTexture(i, n, nData); },
             {kTex0, kTex1, kTexN}},
            {"insert at 0",
             [&](ImgFile& i) { return insertTexture(i, 0, n, nData); },
             {kTexN, kTex0, kTex1}},
            {"insert at -1 appends",
             [&](ImgFile& i) { return insertTexture(i, -1, n, nData); },
             {kTex0, kTex1, kTexN}},
            {"remove first", [](ImgFile& i) { return removeTexture(i, 0); }, {kTex1}},
            {"remove -1", [](ImgFile& i) { return removeTexture(i, -1); }, {kTex0}},
            {"replace first",
             [&](ImgFile& i) { return replaceTexture(i, 0, n, nData); },
             {kTexN, kTex1}},
            {"replace -1",
             [&](ImgFile& i) { return replaceTexture(i, -1, n, nData); },
             {kTex0, kTexN}},
        };
    for (const auto& [name, edit, data] : cases) {
        SCOPED_TRACE(name);
        ImgFile img = twoTextures();
        ASSERT_TRUE(edit(img));
        EXPECT_EQ(textureData(img), data);
        EXPECT_EQ(frameData(img)[1], kDataA);
        // This holds even after texture 0 is removed, when one texture remains and index 1 lies
        // past it. Adjusting references is left to shiftTextureRefs().
        EXPECT_EQ(img.frames[0].textureIndex, 1u);  // not renumbered
        EXPECT_EQ(headerU32(img, 32), data.size());
        EXPECT_TRUE(reloadsEqual(img));
    }
}

// Two kinds of refusal are covered: versions 2, 4 and 6, where texture edits do not apply, and
// indices outside the list in version 5. The first group uses index 0, so the version rather than
// a range is what is being tested.
TEST(TextureEdits, FailWithoutChangeOutOfRangeOrOutsideVersion5) {
    TextureInfo n;
    n.compressedSize = 5;
    const ByteStream nData = stream(kTexN);
    const std::vector<std::pair<const char*, std::function<bool(ImgFile&)>>> cases = {
        {"append", [&](ImgFile& i) { return appendTexture(i, n, nData); }},
        {"insert", [&](ImgFile& i) { return insertTexture(i, 0, n, nData); }},
        {"remove", [](ImgFile& i) { return removeTexture(i, 0); }},
        {"replace", [&](ImgFile& i) { return replaceTexture(i, 0, n, nData); }},
    };
    for (const ImgBuilder& b : {test::sampleV2Img(), test::sampleV4Img(), test::sampleV6Img()}) {
        const ImgFile before = loaded(b);
        for (const auto& [name, edit] : cases) {
            SCOPED_TRACE(std::string(name) + " in version " + std::to_string(b.version()));
            ImgFile img = before;
            EXPECT_FALSE(edit(img));
            EXPECT_TRUE(sameImg(img, before));
        }
    }
    // With two textures, insertion accepts 2 as appending, so 3 is the first index past the range
    // and -4 the first below it. Removal already fails at 2 and replacement at -3.
    const std::vector<std::pair<const char*, std::function<bool(ImgFile&)>>> ranges = {
        {"insert at count + 1", [&](ImgFile& i) { return insertTexture(i, 3, n, nData); }},
        {"insert at -4", [&](ImgFile& i) { return insertTexture(i, -4, n, nData); }},
        {"remove at count", [](ImgFile& i) { return removeTexture(i, 2); }},
        {"replace at -3", [&](ImgFile& i) { return replaceTexture(i, -3, n, nData); }},
    };
    const ImgFile before = twoTextures();
    for (const auto& [name, edit] : ranges) {
        SCOPED_TRACE(name);
        ImgFile img = before;
        EXPECT_FALSE(edit(img));
        EXPECT_TRUE(sameImg(img, before));
    }
}

// As with frames, the size recorded is the size received: 500 claimed, five bytes given, 5 stored.
// A larger value would make the new texture claim the bytes of the textures behind it.
TEST(TextureEdits, ShortDataCutsCompressedSize) {
    ImgFile img = twoTextures();
    TextureInfo t;
    t.compressedSize = 500;
    ASSERT_TRUE(insertTexture(img, 0, t, stream(kTexN)));
    EXPECT_EQ(img.textures[0].compressedSize, 5u);
    EXPECT_EQ(textureData(img), (std::vector<Bytes>{kTexN, kTex0, kTex1}));
    EXPECT_TRUE(reloadsEqual(img));  // the frame data still starts after the textures
}

// ---- Palettes ----

const Argb kRed(255, 255, 0, 0);
// The alpha of 128 is deliberate input for the round trips: a path that drops or forces alpha
// changes this colour, which an opaque one would not show.
const Argb kGrey(128, 9, 9, 9);

// An empty palette list can stand for failure because the successful cases leave at least one
// palette, even if that palette itself holds no colours.
struct PaletteCase {
    const char* name;
    ImgBuilder sample;
    std::function<bool(ImgFile&)> edit;
    std::vector<Palette> palettes;  // afterwards; none: the call fails
};

TEST(PaletteEdits, RewriteThePaletteBlock) {
    const Palette& p4 = test::kSampleV4Palette;
    const std::vector<Palette>& p6 = test::kSampleV6Palettes;
    ImgBuilder v5 = test::sampleV5Img();
    v5.palette({kGrey});
    // Insertion and removal accept negative positions, setColor() does not. With three colours,
    // inserting at -1 appends and removing at -1 drops the last, yet setting at -1 is refused. The
    // row selects a scheme only in version 6, where a row outside the two schemes fails; versions
    // 4 and 5 accept 7 or 3 and use their single palette.
    const std::vector<PaletteCase> cases = {
        {"append, version 4 ignores the row",
         test::sampleV4Img(),
         [](ImgFile& i) { return appendColor(i, 7, kRed); },
         {{p4[0], p4[1], p4[2], kRed}}},
        {"insert at 0",
         test::sampleV4Img(),
         [](ImgFile& i) { return insertColor(i, 0, 0, kRed); },
         {{kRed, p4[0], p4[1], p4[2]}}},
        {"insert at -1 appends",
         test::sampleV4Img(),
         [](ImgFile& i) { return insertColor(i, 0, -1, kRed); },
         {{p4[0], p4[1], p4[2], kRed}}},
        {"insert at the size appends",
         test::sampleV4Img(),
         [](ImgFile& i) { return insertColor(i, 0, 3, kRed); },
         {{p4[0], p4[1], p4[2], kRed}}},
        {"insert past the size",
         test::sampleV4Img(),
         [](ImgFile& i) { return insertColor(i, 0, 4, kRed); },
         {}},
        {"remove -1",
         test::sampleV4Img(),
         [](ImgFile& i) { return removeColor(i, 0, -1); },
         {{p4[0], p4[1]}}},
        {"remove at the size",
         test::sampleV4Img(),
         [](ImgFile& i) { return removeColor(i, 0, 3); },
         {}},
        {"remove at -4", test::sampleV4Img(), [](ImgFile& i) { return removeColor(i, 0, -4); }, {}},
        {"set",
         test::sampleV4Img(),
         [](ImgFile& i) { return setColor(i, 0, 1, kRed); },
         {{p4[0], kRed, p4[2]}}},
        {"set at -1", test::sampleV4Img(), [](ImgFile& i) { return setColor(i, 0, -1, kRed); }, {}},
        {"set at the size",
         test::sampleV4Img(),
         [](ImgFile& i) { return setColor(i, 0, 3, kRed); },
         {}},
        {"set in version 5", v5, [](ImgFile& i) { return setColor(i, 0, 0, kRed); }, {{kRed}}},
        {"append in version 5",
         v5,
         [](ImgFile& i) { return appendColor(i, 3, kRed); },
         {{kGrey, kRed}}},
        {"append to the second scheme",
         test::sampleV6Img(),
         [](ImgFile& i) { return appendColor(i, 1, kRed); },
         {p6[0], {p6[1][0], p6[1][1], kRed}}},
        {"remove from the first scheme",
         test::sampleV6Img(),
         [](ImgFile& i) { return removeColor(i, 0, 0); },
         {{p6[0][1]}, p6[1]}},
        {"scheme past the count",
         test::sampleV6Img(),
         [](ImgFile& i) { return appendColor(i, 2, kRed); },
         {}},
        {"negative scheme",
         test::sampleV6Img(),
         [](ImgFile& i) { return appendColor(i, -1, kRed); },
         {}},
        {"add a scheme",
         test::sampleV6Img(),
         [](ImgFile& i) { return addPalette(i); },
         {p6[0], p6[1], {}}},
        {"add a scheme in version 4",
         test::sampleV4Img(),
         [](ImgFile& i) { return addPalette(i); },
         {}},
        {"version 2 has no palette",
         test::sampleV2Img(),
         [](ImgFile& i) { return appendColor(i, 0, kRed); },
         {}},
    };
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ImgFile before = loaded(c.sample);
        ImgFile img = before;
        const bool ok = c.edit(img);
        if (c.palettes.empty()) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(sameImg(img, before));
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(img.palettes, c.palettes);
        EXPECT_TRUE(reloadsEqual(img));  // section 2 and (version 5) totalSize rewritten
    }
}

// ---- Frame builders ----

PixelMatrix picture(std::uint32_t width, std::uint32_t height, const std::vector<Argb>& pixels) {
    // The size is allocated first and the pixels are pushed after it. Callers pass exactly width ×
    // height colours.
    PixelMatrix m;
    m.allocate(width, height);
    for (Argb c : pixels)
        m.push(c);
    return m;
}

bool samePixels(const PixelMatrix& a, const PixelMatrix& b) {
    // The sizes come first because this form of std::equal takes its length from the first range
    // alone and would read past a shorter second one.
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin());
}

// makeFrame() only prepares the record and its bytes; the frame joins the IMG through the
// appendFrame() call below. Placement fields set by the caller, here baseX and frameHeight, must
// survive, while format, compression, sizes and link target are filled in.
TEST(MakeFrame, Version2StoresCompressedTrueColour) {
    ImgFile img = loaded(test::sampleV2Img());
    const PixelMatrix pic = picture(3, 2, {kRed, kGrey, {}, kGrey, kRed, Argb(1, 2, 3, 4)});
    FrameInfo info;
    info.baseX = -7;
    info.frameHeight = 50;
    ByteStream data;
    ASSERT_TRUE(makeFrame(img, pic, info, data));

    EXPECT_EQ(info.format, kArgb8888);
    EXPECT_EQ(info.compression, kCompressionZlib);
    // The recorded size is that of the compressed bytes, not the 24 bytes that six pixels of four
    // bytes take up.
    EXPECT_EQ(info.dataSize, data.length());
    EXPECT_EQ(info.linkTarget, -1);
    EXPECT_EQ(info.width, 3u);
    EXPECT_EQ(info.height, 2u);
    EXPECT_EQ(info.baseX, -7);
    EXPECT_EQ(info.frameHeight, 50u);

    ASSERT_TRUE(appendFrame(img, info, data));
    PixelMatrix back;
    ASSERT_TRUE(framePixels(img, -1, 0, back));
    EXPECT_TRUE(samePixels(back, pic));
    EXPECT_TRUE(reloadsEqual(img));
}

// A version-4 IMG whose palette holds 250 colours; colour 3 is repeated at 200.
ImgBuilder palette250() {
    Palette p;
    // Entry k is (255, k, 1, 2), so positions can be read off the colour. With 250 entries there
    // is room for six more before the limit of 256, and the tests sit on both sides of that edge.
    for (int k = 0; k < 250; ++k)
        p.emplace_back(255, static_cast<std::uint8_t>(k), 1, 2);
    p[200] = p[3];
    ImgBuilder b(4);
    b.palette(p);
    return b;
}

// A picture of `fresh` colours absent from palette250(), then palette colours 3 and 0.
PixelMatrix pictureWithNewColours(std::uint32_t fresh) {
    std::vector<Argb> pixels;
    // The fresh colours end in 9, 9 while the palette's end in 1, 2, so none of them can already
    // be present.
    for (std::uint32_t k = 0; k < fresh; ++k)
        pixels.emplace_back(255, static_cast<std::uint8_t>(k), 9, 9);
    pixels.emplace_back(255, 3, 1, 2);
    pixels.emplace_back(255, 0, 1, 2);
    // Repeats the first fresh colour: a colour added once must be found again, not added a second
    // time. With six fresh colours the picture is nine pixels wide, and the palette still grows by
    // only six.
    pixels.push_back(pixels.front());
    return picture(static_cast<std::uint32_t>(pixels.size()), 1, pixels);
}

TEST(MakeFrame, Version4FillsThePaletteUpTo256Colours) {
    ImgFile img = loaded(palette250());
    const PixelMatrix pic = pictureWithNewColours(6);
    FrameInfo info;
    ByteStream data;
    ASSERT_TRUE(makeFrame(img, pic, info, data));

    // 250 existing colours plus 6 fresh ones fill the palette exactly. New colours go to the end
    // in order of appearance, so the first pixel's colour is at 250 and positions used by older
    // frames keep their meaning.
    EXPECT_EQ(img.palettes[0].size(), 256u);
    EXPECT_EQ(img.palettes[0][250], pic.pixels()[0]);
    EXPECT_EQ(info.format, kArgb1555);
    EXPECT_EQ(info.compression, kCompressionZlib);
    EXPECT_EQ(info.dataSize, data.length());
    ByteStream positions;
    // decompressTo() returns 0 on success. What comes out is one byte per pixel, a palette
    // position, which is why the palette cannot exceed 256 entries.
    ASSERT_EQ(data.decompressTo(kCompressionZlib, positions), 0);
    // Each pixel's colour at its first position in the palette.
    EXPECT_EQ(toVector(positions), (Bytes{250, 251, 252, 253, 254, 255, 3, 0, 250}));

    ASSERT_TRUE(appendFrame(img, info, data));
    PixelMatrix back;
    ASSERT_TRUE(framePixels(img, -1, 0, back));
    EXPECT_TRUE(samePixels(back, pic));
    EXPECT_TRUE(reloadsEqual(img));
}

// One fresh colour more than in the previous test would need 257 entries. The record and data are
// filled in beforehand, so the test sees not only an unchanged palette but also output arguments
// left as they were.
TEST(MakeFrame, Version4FailsWithoutChangeWhenThePaletteWouldOverflow) {
    const ImgFile before = loaded(palette250());
    ImgFile img = before;
    FrameInfo info = plainInfo(1, 1, 4);
    ByteStream data = stream(kDataA);
    EXPECT_FALSE(makeFrame(img, pictureWithNewColours(7), info, data));
    EXPECT_TRUE(sameImg(img, before));
    EXPECT_EQ(info, plainInfo(1, 1, 4));
    EXPECT_EQ(toVector(data), kDataA);
}

TEST(MakeFrame, Version5AddsATextureRoundedToMultiplesOf4) {
    ImgFile img = loaded(test::sampleV5Img());
    std::vector<Argb> pixels(15, kRed);
    const PixelMatrix pic = picture(5, 3, pixels);
    FrameInfo info;
    info.baseY = 9;
    ByteStream data = stream(kDataA);
    // In version 5 the picture goes into a new texture, so this call already changes the IMG
    // before a frame is appended. The data stream starts with four bytes to show that it is
    // emptied, as a texture reference has no frame data.
    ASSERT_TRUE(makeFrame(img, pic, info, data));

    ASSERT_EQ(img.textures.size(), 2u);
    const TextureInfo& tex = img.textures[1];
    EXPECT_EQ(tex.index, 1u);
    EXPECT_EQ(tex.format, kDxt5);
    EXPECT_EQ(tex.reserved, 1u);
    // 5 rounds up to 8 and 3 to 4. That makes 2 × 1 blocks of 4 × 4 pixels at 16 bytes each, which
    // with the 128-byte header gives a rawSize of 160. The frame takes the rounded size too, so
    // the padding belongs to it.
    EXPECT_EQ(tex.width, 8u);
    EXPECT_EQ(tex.height, 4u);
    EXPECT_EQ(tex.rawSize, 128u + 2 * 16);  // the DDS header and two blocks
    FrameInfo expected;
    expected.format = kDxt5;
    expected.compression = kCompressionZlibTexture;
    expected.baseY = 9;
    expected.width = 8;
    expected.height = 4;
    expected.textureIndex = 1;
    expected.right = 8;
    expected.bottom = 4;
    EXPECT_EQ(info, expected);
    EXPECT_EQ(data.length(), 0u);
    EXPECT_TRUE(reloadsEqual(img));

    ASSERT_TRUE(appendFrame(img, info, data));
    PixelMatrix back;
    ASSERT_TRUE(framePixels(img, -1, 0, back));
    ASSERT_EQ(back.width(), 8u);
    ASSERT_EQ(back.height(), 4u);
    // Arguments are row, then column: (2, 4) is the last pixel of the 5 × 3 picture, (3, 0) lies
    // in the added row and (0, 7) in the added columns. Only alpha is compared, because DXT5
    // compression is lossy for colour.
    EXPECT_EQ(back.at(2, 4).alpha, 255);
    EXPECT_EQ(back.at(3, 0).alpha, 0);  // padding
    EXPECT_EQ(back.at(0, 7).alpha, 0);
    EXPECT_TRUE(reloadsEqual(img));
}

// The second IMG is default-constructed and never loaded or created, so the call must also refuse
// one that holds nothing.
TEST(MakeFrame, OtherVersionsFailWithoutChange) {
    ImgFile none;
    for (const ImgFile& before : {loaded(test::sampleV6Img()), none}) {
        ImgFile img = before;
        FrameInfo info;
        ByteStream data;
        EXPECT_FALSE(makeFrame(img, picture(1, 1, {kRed}), info, data));
        EXPECT_TRUE(sameImg(img, before));
    }
}

// The expected record is the input with the change applied; without a change function it is the
// input itself. The data field gives the stream's contents afterwards, for failures too.
struct BlankCase {
    const char* name;
    std::uint32_t version;
    FrameInfo in;
    bool ok;
    std::function<void(FrameInfo&)> change;
    Bytes data;
};

// The plain input is 9 × 9 and neither of the output formats, so a field left unset would show.
// True colour needs four zero bytes for its pixel, while versions 4 and 6 need a single zero, a
// palette position.
TEST(MakeBlankFrame, BuildsTheOnePixelPlaceholder) {
    const FrameInfo plain = test::samplePlainFrame(kArgb4444, 9, 9);
    FrameInfo withData = plain;
    withData.dataSize = 100;
    const FrameInfo reference = loaded(test::sampleV5Img()).frames[0];
    // Only format, compression, dataSize and size are replaced. Fields not listed here, such as
    // the placement, must come through unchanged, because the comparison covers the whole record.
    const auto trueColour = [](FrameInfo& f) {
        f.format = kArgb8888, f.compression = kCompressionNone, f.dataSize = 4;
        f.width = f.height = 1;
    };
    const auto indexed = [](FrameInfo& f) {
        f.format = kArgb1555, f.compression = kCompressionNone, f.dataSize = 1;
        f.width = f.height = 1;
    };
    // A version 5 reference stays one and gets no data: its rectangle begins at (1, 0), so a
    // single pixel ends at right 2, bottom 1. A link has no picture of its own, so it is reset
    // completely before becoming a true-colour frame, which also drops its target.
    const std::vector<BlankCase> cases = {
        {"version 2", 2, plain, true, trueColour, {0, 0, 0, 0}},
        {"version 4", 4, plain, true, indexed, {0}},
        {"version 6", 6, plain, true, indexed, {0}},
        {"version 5 reference",
         5,
         reference,
         true,
         [](FrameInfo& f) { f.width = f.height = 1, f.right = 2, f.bottom = 1; },
         {}},
        {"version 5 plain frame", 5, withData, true, trueColour, {0, 0, 0, 0}},
        {"version 5 link",
         5,
         linkInfo(0),
         true,
         [&](FrameInfo& f) { f = FrameInfo{}, trueColour(f); },
         {0, 0, 0, 0}},
        {"version 3", 3, plain, false, nullptr, {7}},
        {"version 1", 1, plain, false, nullptr, {7}},
        {"version 7", 7, plain, false, nullptr, {7}},
    };
    for (const BlankCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameInfo info = c.in;
        // The stream holds one byte beforehand. On success it must be replaced rather than
        // appended to, and for the refused versions 1, 3 and 7 it must still be there.
        ByteStream data = stream({7});
        EXPECT_EQ(makeBlankFrame(c.version, data, info), c.ok);
        FrameInfo expected = c.in;
        if (c.change) c.change(expected);
        EXPECT_EQ(info, expected);
        EXPECT_EQ(toVector(data), c.data);
    }
}

TEST(MakeBlankFrame, HidingAFrameKeepsTheOthersIntact) {
    ImgBuilder v5 = test::sampleV5Img();
    v5.plainFrame(plainInfo(1, 1, 0), kDataA).plainFrame(plainInfo(2, 1, 0), kDataB);
    for (const ImgBuilder& b :
         {test::sampleV2Img(), test::sampleV4Img(), test::sampleV6Img(), v5}) {
        // -2 tries counting from the end. In the extended version 5 sample it means the first
        // added plain frame, whose data has another frame's data behind it.
        for (const std::int32_t frame : {0, -2}) {
            SCOPED_TRACE("version " + std::to_string(b.version()) + " frame " +
                         std::to_string(frame));
            ImgFile img = loaded(b);
            if (b.version() == 6 && frame == -2) continue;  // one frame only
            std::vector<Bytes> expected = frameData(img);
            // The vector needs a plain index, while replaceFrame() and framePixels() take the
            // negative one directly. Both must mean the same frame for the comparison below to
            // hold.
            const std::size_t at = frame < 0 ? img.frames.size() - 2 : 0;
            FrameInfo info = img.frames[at];
            ByteStream data;
            ASSERT_TRUE(makeBlankFrame(b.version(), data, info));
            ASSERT_TRUE(replaceFrame(img, frame, info, data));

            // Only this entry may differ. The placeholder's data can be shorter than what it
            // replaces, so the other entries confirm that the data behind it is still found.
            expected[at] = toVector(data);
            EXPECT_EQ(frameData(img), expected);
            PixelMatrix hidden;
            ASSERT_TRUE(framePixels(img, frame, 0, hidden));
            EXPECT_EQ(hidden.width(), 1u);
            EXPECT_EQ(hidden.height(), 1u);
            EXPECT_TRUE(reloadsEqual(img));
        }
    }
}

// ---- Header upkeep ----

TEST(HeaderUpkeep, OlderMagicIsRewrittenOnTheFirstEdit) {
    TextureInfo t;
    t.compressedSize = 2;
    const std::vector<std::tuple<const char*, ImgBuilder, std::function<bool(ImgFile&)>>> cases = {
        {"frame edit", test::sampleV2Img(),
         [](ImgFile& i) { return appendFrame(i, plainInfo(1, 1, 4), stream(kDataN)); }},
        {"frame parameter", test::sampleV2Img(),
         [](ImgFile& i) { return setFrameParameter(i, 0, kBasePoint, 1, 1); }},
        {"palette edit", test::sampleV4Img(), [](ImgFile& i) { return appendColor(i, 0, kRed); }},
        {"texture edit", test::sampleV5Img(),
         [&](ImgFile& i) {
             return appendTexture(i, t, stream({1, 2}));
         }},
    };
    // Bound by value, so that olderMagic() below works on a copy of the builder while the table
    // stays const.
    for (auto [name, b, edit] : cases) {
        SCOPED_TRACE(name);
        // The same IMG under the current magic, edited alike, is what the edit must give:
        // the older file's data sections are found and kept.
        ImgFile current = loaded(b);
        // This edit has to happen before olderMagic() is applied to the builder, as this IMG is
        // the reference written under the current magic.
        ASSERT_TRUE(edit(current));
        // Offsets 18-23, which the older header ignores, hold junk.
        Bytes file = b.olderMagic().build();
        std::fill(file.begin() + 18, file.begin() + 24, 0xAB);
        ImgFile img;
        ASSERT_TRUE(loadImg(stream(file), img));
        // Confirms the starting point: the older header yields no usable index size, so the edit
        // has to supply it while rewriting the header.
        ASSERT_EQ(img.indexSize, kIndexSizeUnknown);
        ASSERT_TRUE(edit(img));

        // sizeof counts the terminating zero, so 16 bytes are compared: 15 characters and the zero
        // that ends the field just before the index length at offset 16. The words checked after
        // it show that the junk at 18 to 23 is gone.
        const char magic[] = "Neople Img File";
        EXPECT_EQ(std::memcmp(img.header.bytes().data(), magic, sizeof magic), 0);
        EXPECT_EQ(headerU32(img, 16), img.frameIndex.length());
        EXPECT_EQ(headerU32(img, 20), 0u);
        EXPECT_EQ(headerU32(img, 24), b.version());
        EXPECT_TRUE(reloadsEqual(img));
        EXPECT_TRUE(sameImg(img, current));
    }
}

// ---- Bytes a load could not place ----

Bytes prefix(const ImgBuilder& b, std::size_t n) {
    // Cuts a valid file short at byte n, which must not exceed the built length because the
    // iterator is not checked against the end.
    const Bytes all = b.build();
    return Bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
}

// Every kind of edit, each applicable to some version; true when it changed the IMG.
const std::vector<std::pair<const char*, std::function<bool(ImgFile&)>>>& everyEdit() {
    // Static, so the returned reference stays valid and the table is built once. The lambdas
    // capture nothing and create their input on each call, which lets different tests reuse them.
    static const std::vector<std::pair<const char*, std::function<bool(ImgFile&)>>> edits = {
        {"append frame",
         [](ImgFile& i) { return appendFrame(i, plainInfo(1, 1, 4), stream(kDataN)); }},
        {"insert link", [](ImgFile& i) { return insertFrame(i, 0, linkInfo(0), ByteStream()); }},
        {"remove frame", [](ImgFile& i) { return removeFrame(i, 0); }},
        {"replace frame",
         [](ImgFile& i) { return replaceFrame(i, 0, plainInfo(1, 1, 4), stream(kDataN)); }},
        {"base point", [](ImgFile& i) { return setFrameParameter(i, 0, kBasePoint, 1, 1); }},
        {"append colour", [](ImgFile& i) { return appendColor(i, 0, kRed); }},
        {"add palette", [](ImgFile& i) { return addPalette(i); }},
        {"append texture",
         [](ImgFile& i) {
             TextureInfo t;
             t.compressedSize = 2;
             return appendTexture(i, t, stream({1, 2}));
         }},
        {"make frame",
         [](ImgFile& i) {
             FrameInfo info;
             ByteStream data;
             return makeFrame(i, picture(1, 1, {kRed}), info, data);
         }},
        {"convert",
         [](ImgFile& i) {
             ImgFile out;
             // The target is 4 for a version 2 source and 2 otherwise, so source and target
             // differ. The result goes to a separate IMG and is moved over only on kDone, which
             // leaves the source untouched when the conversion is refused.
             if (convertImgDetailed(i, out, i.version == 2 ? 4 : 2, 0) != ConversionResult::kDone)
                 return false;
             i = std::move(out);
             return true;
         }},
    };
    return edits;
}

TEST(DamagedImgs, EveryEditIsRefusedAndChangesNothing) {
    // Laid out by hand as a 32-byte version 4 header without frames, followed by the colour count.
    // 300 colours would need 1200 bytes, but only 8 follow.
    test::ByteWriter colours;  // the count claims 300 colours, 2 are present
    colours.text("Neople Img File").zeros(1).u32(0).u32(0).u32(4).u32(0);
    colours.u32(300).colour(kRed).colour(kGrey);
    // The cut positions follow from the layout. In version 4 the header takes 32 bytes and the
    // colour count 4, so 42 falls two bytes into the second colour. In version 2 the records start
    // at 32, so 52 is 20 bytes into the first 36-byte record. An index size of 40 is less than the
    // 36 + 8 bytes its two records need.
    struct Case {
        const char* name;
        ImgBuilder sound;  // the same IMG whole, on which the edits work
        Bytes damaged;
        ImgDefect defect;
    } cases[] = {
        {"v2 cut inside the header", test::sampleV2Img(), prefix(test::sampleV2Img(), 30),
         ImgDefect::kHeaderCut},
        {"v4 cut inside a colour", test::sampleV4Img(), prefix(test::sampleV4Img(), 42),
         ImgDefect::kPalettesCut},
        {"v4 colour count beyond the file", test::sampleV4Img(), colours.bytes(),
         ImgDefect::kPalettesCut},
        {"v6 cut inside the second palette", test::sampleV6Img(), prefix(test::sampleV6Img(), 56),
         ImgDefect::kPalettesCut},
        {"v5 cut inside the texture data", test::sampleV5Img(),
         prefix(test::sampleV5Img(), 40 + 4 + 28 + 72 + 5), ImgDefect::kTexturesCut},
        {"v2 cut inside a frame record", test::sampleV2Img(), prefix(test::sampleV2Img(), 52),
         ImgDefect::kFramesCut},
        {"v2 index smaller than its records", test::sampleV2Img(),
         test::sampleV2Img().indexSize(40).build(), ImgDefect::kFramesCut},
        {"v2 frame count beyond the index", test::sampleV2Img(),
         test::sampleV2Img().frameCount(9).indexPadding(8).build(), ImgDefect::kFramesCut},
        {"v2 cut inside the frame data", test::sampleV2Img(),
         prefix(test::sampleV2Img(), test::sampleV2Img().build().size() - 1),
         ImgDefect::kFrameDataCut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImgFile before;
        // Loading a damaged file succeeds; the damage is reported by imgDefect() and
        // editableInPlace(). Edits have to consult that state themselves, which is what the loop
        // below checks.
        ASSERT_TRUE(loadImg(stream(c.damaged), before));
        ASSERT_EQ(imgDefect(before), c.defect);
        ASSERT_FALSE(editableInPlace(before));
        int worksWhenSound = 0;
        for (const auto& [name, edit] : everyEdit()) {
            SCOPED_TRACE(name);
            ImgFile sound = loaded(c.sound);
            // An edit that fails on the whole IMG does not apply to this version and would prove
            // nothing about damage. The rest are counted, and the minimum of five keeps the test
            // from passing with hardly any edit tried.
            if (!edit(sound)) continue;
            ++worksWhenSound;
            ImgFile img = before;
            EXPECT_FALSE(edit(img));
            EXPECT_TRUE(sameImg(img, before));
        }
        EXPECT_GE(worksWhenSound, 5);
    }
}

TEST(DamagedImgs, EditsKeepIndexGapBytesBehindTheRecords) {
    // Records: plain (36 bytes) and link (8), then 12 gap bytes the header's indexSize counts.
    Bytes file = test::sampleV2Img().indexPadding(12).build();
    const Bytes gap = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The records start after the 32-byte header and take 44 bytes, so the gap begins at 76.
    // Numbered bytes replace the builder's padding to make the gap recognisable wherever it ends
    // up.
    std::copy(gap.begin(), gap.end(), file.begin() + 32 + 44);
    ImgFile before;
    ASSERT_TRUE(loadImg(stream(file), before));
    // Unlike the cuts in the previous test, this defect leaves in-place edits possible, on
    // condition that the bytes without a meaning are kept.
    ASSERT_EQ(imgDefect(before), ImgDefect::kIndexGap);
    const Bytes frame0 = frameData(before)[0];

    for (const auto& [name, edit] : everyEdit()) {
        SCOPED_TRACE(name);
        ImgFile img = before;
        const bool ok = edit(img);
        // The name is a C string, so it is wrapped in std::string to compare the text instead of
        // the pointer.
        if (std::string(name) == "convert") {
            // A rebuild from the pictures has no place for them: refused.
            EXPECT_FALSE(ok);
            ImgFile out;
            EXPECT_EQ(convertImgDetailed(before, out, 4, 0), ConversionResult::kDamagedSource);
            continue;
        }
        if (!ok) continue;  // not an edit of a version-2 IMG
        EXPECT_TRUE(reloadsEqual(img));
        const Bytes index = toVector(img.frameIndex);
        ASSERT_GE(index.size(), gap.size());
        // The gap must remain the last 12 bytes of the index. A record appended behind it would be
        // parsed from gap bytes on reload, so new records have to go in front of it.
        EXPECT_TRUE(std::equal(gap.begin(), gap.end(), index.end() - 12));
        EXPECT_EQ(imgDefect(img), ImgDefect::kIndexGap);
        // Removing and replacing act on frame 0 itself, so its old data is gone in those cases.
        // Inserting a link at 0 pushes that frame to 1; the remaining edits leave it in place.
        if (std::string(name) != "remove frame" && std::string(name) != "replace frame") {
            const std::size_t at = std::string(name) == "insert link" ? 1 : 0;
            EXPECT_EQ(frameData(img)[at], frame0);
        }
        if (std::string(name) == "append frame") {
            // The sample has two frames, so the appended one is number 2. Its bytes are located
            // past the index, gap included, which shows that the gap is still counted in the index
            // size.
            EXPECT_EQ(frameData(img)[2], kDataN);
        }
    }
}

}  // namespace
}  // namespace vantor
