/*
 * Runs the merge and sort-avatar commands on a small plan archive and reads the results back. The
 * fixture writes the same five single-frame layers before each test, so a test may freely change
 * the plan. Both commands rewrite the plan in place unless --out is given; tests that try both
 * forms use --out first, while the plan still has its initial content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive_names.h"
#include "containers/img_editing.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "pixels/pixel_matrix.h"
#include "test_support/img_builder.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using test::runCli;
const std::string kCli = VANTOR_CLI;

// A version-2 layer with one opaque w × h frame at (x, y).
ImgFile layerAt(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h) {
    ImgFile img;
    createImg(img, 2);
    PixelMatrix m;
    m.allocate(w, h);
    // Filling every pixel leaves no transparent border, so the extent of the layer is exactly w ×
    // h.
    for (Argb& p : m.pixels())
        p = Argb(10, 20, 30);
    FrameInfo info;
    info.baseX = x;
    info.baseY = y;
    ByteStream data;
    // The position is set in info beforehand, and the frame's bytes are produced here, so this
    // call must come before appendFrame.
    EXPECT_TRUE(makeFrame(img, m, info, data));
    appendFrame(img, info, data);
    return img;
}

using test::namesIn;

class CliMix : public ::testing::Test {
  protected:
    // The entries are not stored in the order of the priorities noted beside them, so sorting has
    // to move some of them. A failed save ends SetUp fatally, and the test body is then not run.
    void SetUp() override {
        NpkPack pack;
        pack.create();
        pack.appendImg(layerAt(0, 0, 10, 10), "sprite/sm_coat0001a.img");  // 1800
        pack.appendImg(layerAt(5, 5, 10, 10), "sprite/sm_body0001.img");   // 50
        pack.appendImg(layerAt(-3, 2, 2, 2), "sprite/weapon.img");         // no avatar name
        pack.appendImg(layerAt(0, 0, 2, 2), "sprite/sm_belt0001g.img");    // 1951
        pack.appendImg(layerAt(0, 0, 2, 2), "sprite/sm_belt0001c.img");    // 1950
        ASSERT_TRUE(saveFile(pack, plan));
    }
    // Must stay declared before plan: members are initialised in order of declaration, and plan's
    // initialiser calls dir.file().
    test::TempDir dir;
    const std::string plan = dir.file("x.mpl");
};

TEST_F(CliMix, MergeAppendsMixedImg) {
    const std::string before = test::readWhole(plan);
    // With --out the source must stay byte for byte the same. Merging in place first would add a
    // sixth entry to the plan, and y.mpl would then start from the wrong input.
    const auto r = runCli(kCli, {"merge", plan, "--out", dir.file("y.mpl")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::readWhole(plan), before);

    ASSERT_EQ(runCli(kCli, {"merge", plan}).status, 0);
    for (const std::string& path : {plan, dir.file("y.mpl")}) {
        NpkPack p;
        ASSERT_TRUE(openFile(p, path));
        ASSERT_EQ(p.count(), 6u);
        EXPECT_EQ(p.entry(5).name, "mixed.img");
        ImgFile mixed;
        ASSERT_TRUE(p.loadEntryImg(5, mixed));
        EXPECT_EQ(mixed.version, 2u);
        ASSERT_EQ(mixed.frames.size(), 1u);
        const FrameInfo& f = mixed.frames[0];
        // The merged frame is the smallest box around all the layers. Horizontally they run from
        // -3 (the weapon) to 5 + 10 = 15 (the body), which makes the width 18. Vertically they run
        // from 0 to 15, which makes the height 15.
        EXPECT_EQ(f.baseX, -3);
        EXPECT_EQ(f.baseY, 0);
        EXPECT_EQ(f.width, 18u);
        EXPECT_EQ(f.height, 15u);
    }
}

TEST_F(CliMix, MergeNamesEachLayerFrameItLeftOutAndEndsWithStatus1) {
    // A layer whose frame 0 claims a size no picture can have, frame 1 a link to nothing, and
    // frame 2 8192 × 8192 pixels from 8 bytes (damaged: it takes no room in the merged frame).
    test::ImgBuilder huge(2);
    huge.plainFrame(test::samplePlainFrame(kArgb8888, 100000, 100000),
                    test::zlibBytes(std::vector<std::uint8_t>(8, 0xFF)));
    // This is frame 1 itself, so following the link never reaches a picture.
    huge.linkFrame(1);
    // The claimed picture needs 8192 × 8192 × 4 = 268,435,456 bytes, while the stored data
    // inflates to 8.
    huge.plainFrame(test::samplePlainFrame(kArgb8888, 8192, 8192),
                    test::zlibBytes(std::vector<std::uint8_t>(8, 0xFF)));
    NpkPack pack;
    ASSERT_TRUE(openFile(pack, plan));
    // Inserting at index 1 moves the later layers up by one and makes this the "entry 1" of the
    // messages.
    pack.insertBytes(1, huge.stream(), "sprite/huge.img");
    ASSERT_TRUE(saveFile(pack, plan));

    const auto r = runCli(kCli, {"merge", plan});
    EXPECT_EQ(r.status, 1) << r.err;
    // The whole of stderr is compared, so the messages must come in frame order with nothing else
    // between them. Layers that simply have no frame 1 or 2 are not reported.
    EXPECT_EQ(r.err, "vantor-cli: " + plan +
                         ": frame 0 of entry 1 (sprite/huge.img) merged as a 1x1 placeholder: its "
                         "size is beyond what a picture can have\n" +
                         "vantor-cli: " + plan +
                         ": frame 1 of entry 1 (sprite/huge.img) merged as a 1x1 placeholder: it "
                         "links to no picture\n" +
                         "vantor-cli: " + plan +
                         ": frame 2 of entry 1 (sprite/huge.img) merged as a 1x1 placeholder: its "
                         "picture cannot be decoded\n");
    // The merge is written all the same, frame 2 an empty placeholder.
    ASSERT_EQ(namesIn(plan).back(), "mixed.img");
    NpkPack merged;
    ASSERT_TRUE(openFile(merged, plan));
    ImgFile mixed;
    ASSERT_TRUE(merged.loadEntryImg(merged.count() - 1, mixed));
    // The merge has as many frames as its longest layer: three here, although the other layers
    // have one each.
    ASSERT_EQ(mixed.frames.size(), 3u);
    EXPECT_EQ(mixed.frames[2].width, 1u);
}

TEST_F(CliMix, SortAvatarOrdersEntriesByPriority) {
    // Sorting to another file comes first, while the plan is still unsorted; the other way round,
    // this run would only copy an order that is already right.
    ASSERT_EQ(runCli(kCli, {"sort-avatar", plan, "--out", dir.file("y.mpl")}).status, 0);
    ASSERT_EQ(runCli(kCli, {"sort-avatar", plan}).status, 0);
    // By priority this is 50, 1800, 1950, 1951, and then the entry without an avatar name, which
    // goes last.
    const std::vector<std::string> sorted = {"sprite/sm_body0001.img", "sprite/sm_coat0001a.img",
                                             "sprite/sm_belt0001c.img", "sprite/sm_belt0001g.img",
                                             "sprite/weapon.img"};
    EXPECT_EQ(namesIn(plan), sorted);
    EXPECT_EQ(namesIn(dir.file("y.mpl")), sorted);
}

TEST_F(CliMix, FailuresAreOneLineAndChangeNothing) {
    NpkPack empty;
    empty.create();
    ASSERT_TRUE(saveFile(empty, dir.file("empty.mpl")));
    ByteStream::fromText("not an archive").saveToFile(dir.file("bad.mpl"));
    const std::string before = test::readWhole(dir.file("empty.mpl"));
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"merge", dir.file("empty.mpl")}, "no entries"},
        {{"merge", dir.file("bad.mpl")}, "not an NPK archive"},
        {{"merge", dir.file("missing.mpl")}, "cannot open file"},
        {{"sort-avatar", dir.file("bad.mpl")}, "not an NPK archive"},
        {{"merge", plan, "--out", dir.file("no/such/folder/y.mpl")}, "cannot write file"},
    };
    for (const Case& c : cases) {
        const auto r = runCli(kCli, c.args);
        EXPECT_EQ(r.status, 1) << c.args[1];
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        EXPECT_EQ(r.err.rfind("vantor-cli: ", 0), 0u) << r.err;
        // The first newline must also be the last character, which means exactly one line. An
        // empty stderr would pass this comparison, since both sides wrap to the same value, but it
        // fails the prefix check above.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
    EXPECT_EQ(test::readWhole(dir.file("empty.mpl")), before);
}

}  // namespace
}  // namespace vantor
