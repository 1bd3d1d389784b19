#include "avatar/avatar_compose.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "containers/frame_access.h"
#include "pixels/blend_mode.h"
#include "test_support/avatar_archives.h"
#include "test_support/img_builder.h"

namespace vantor {
namespace {

using test::avatarArchive;
using test::avatarLayerImg;

std::shared_ptr<const NpkPack> shared(NpkPack pack) {
    return std::make_shared<const NpkPack>(std::move(pack));
}

// The preview of `layers` (top first) at `frame` computed the plain way: every canvas pixel of
// the drawing area blended with blendPixel, one layer after the other from the bottom.
PixelMatrix expectedPreview(const std::vector<AvatarLayer>& layers, std::int32_t frame) {
    PixelMatrix canvas;
    canvas.allocate(220, 220);
    for (Argb& p : canvas.pixels())
        p = Argb(255, 0x33, 0x33, 0x33);
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const ImgFile& img = *layer->img;
        std::int32_t f = frame;
        FrameInfo info;
        if (!frameInfo(img, f, info)) continue;
        if (info.format == kLink) {
            f = resolveLink(img, f, 5);
            if (!frameInfo(img, f, info)) continue;
        }
        PixelMatrix picture;
        if (!framePixels(img, f, img.version == 6 ? layer->palette : 0, picture)) continue;
        for (std::int32_t y = 0; y < 200; ++y) {
            for (std::int32_t x = 0; x < 200; ++x) {
                const std::int32_t u = x - info.baseX, v = y - info.baseY;
                if (u < 0 || v < 0 || u >= static_cast<std::int32_t>(picture.width()) ||
                    v >= static_cast<std::int32_t>(picture.height()))
                    continue;
                canvas.at(y, x) = blendPixel(picture.at(v, u), canvas.at(y, x), 0);
            }
        }
    }
    return canvas;
}

std::vector<std::string> namesOf(const std::vector<AvatarLayer>& layers) {
    std::vector<std::string> names;
    for (const AvatarLayer& l : layers)
        names.push_back(l.entryName);
    return names;
}

// Type 1 (sm): coat items 12 and 13, a cap item whose plain and "(tn)" entries share a number,
// and a skin.
class AvatarCompose : public ::testing::Test {
  protected:
    void SetUp() override {
        const ImgFile v6 = [] {
            ImgFile img;
            loadImg(test::sampleV6Img().stream(), img);
            setFrameParameter(img, 0, kBasePoint, 2, 3);
            return img;
        }();
        coat12a = avatarLayerImg(Argb(128, 200, 0, 0), 30, 40, 10, 20);
        coat12c = avatarLayerImg(Argb(200, 0, 200, 0), 30, 10, 15, 25);
        coat12d = avatarLayerImg(Argb(90, 0, 0, 200), 50, 50, -10, 180);  // clipped on 2 sides
        ImgFile coat13a = avatarLayerImg(Argb(255, 9, 9, 9), 4, 4, 0, 0);
        skin = avatarLayerImg(Argb(255, 250, 220, 180), 60, 120, 5, 5, 2);
        // Frame 2 of the skin links to frame 0.
        ImgFile linked = skin;
        FrameInfo link;
        link.format = kLink;
        link.linkTarget = 0;
        appendFrame(linked, link, ByteStream());
        skin = linked;
        choice.archives[4] = shared(avatarArchive({{"sprite/sm_coat0012a.img", coat12a},
                                                   {"sprite/sm_coat0012c.img", coat12c},
                                                   {"sprite/sm_coat0012d.img", coat12d},
                                                   {"sprite/sm_coat0013a.img", coat13a}}));
        choice.archives[0] = shared(avatarArchive({{"(tn)sm_cap0007a.img", v6},
                                                   {"sm_cap0007a.img", coat13a},
                                                   {"(tn)sm_cap0007b.img", coat13a}}));
        choice.archives[8] = shared(avatarArchive({{"sm_body0000.img", skin}}));
        choice.labels[4] = "sm_coat0012";
        choice.labels[8] = "sm_body0000";
    }

    ImgFile coat12a, coat12c, coat12d, skin;
    AvatarChoice choice;
};

TEST_F(AvatarCompose, LayersFollowTheTableAndTheMarker) {
    // Coat c (2300) over coat a (1800) over coat d (500), the skin last.
    EXPECT_EQ(namesOf(collectAvatarLayers(choice)),
              (std::vector<std::string>{"sprite/sm_coat0012c.img", "sprite/sm_coat0012a.img",
                                        "sprite/sm_coat0012d.img", "sm_body0000.img"}));
    // Without the marker the plain entry; with it the first marked one, and the item's b layer
    // exists only marked.
    choice.labels = {};
    choice.labels[0] = "sm_cap0007";
    EXPECT_EQ(namesOf(collectAvatarLayers(choice)), std::vector<std::string>{"sm_cap0007a.img"});
    choice.labels[0] = "(tn)sm_cap0007";
    choice.palettes[0] = 1;
    const std::vector<AvatarLayer> marked = collectAvatarLayers(choice);
    EXPECT_EQ(namesOf(marked),
              (std::vector<std::string>{"(tn)sm_cap0007a.img", "(tn)sm_cap0007b.img"}));
    EXPECT_EQ(marked[0].palette, 1);
    EXPECT_EQ(marked[0].img->version, 6u);
    // The IMGs of an earlier collection of the same archive are taken again, not read again.
    const std::vector<AvatarLayer> again = collectAvatarLayers(choice, 2, marked);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].img, marked[0].img);
    EXPECT_EQ(again[1].img, marked[1].img);
    AvatarChoice copy = choice;
    copy.archives[0] = std::make_shared<const NpkPack>(*choice.archives[0]);
    EXPECT_NE(collectAvatarLayers(copy, 1, marked)[0].img, marked[0].img);
    // No archive, no label, or an item without any layer: nothing.
    choice.labels[0] = "sm_cap0099";
    choice.labels[2] = "sm_face0001";
    EXPECT_TRUE(collectAvatarLayers(choice).empty());
}

TEST_F(AvatarCompose, PreviewIsTheBottomUpBlendOfEveryLayer) {
    choice.labels[0] = "(tn)sm_cap0007";
    choice.palettes[0] = 1;
    const std::vector<AvatarLayer> layers = collectAvatarLayers(choice);
    ASSERT_EQ(layers.size(), 6u);
    // Frame 2: the skin shows its link target, the V6 cap has no frame 2; frame 5: none has.
    // The draws share their picture buffers, as the tool's do from frame to frame.
    AvatarDrawBuffers buffers;
    for (const std::int32_t frame : {0, 1, 2, 5, 0}) {
        const PixelMatrix expected = expectedPreview(layers, frame);
        for (const unsigned threads : {1u, 2u, 4u}) {
            PixelMatrix canvas;
            composeAvatar(layers, frame, canvas, threads, &buffers);
            ASSERT_EQ(canvas.width(), 220u);
            ASSERT_EQ(canvas.height(), 220u);
            EXPECT_TRUE(std::equal(canvas.pixels().begin(), canvas.pixels().end(),
                                   expected.pixels().begin()))
                << "frame " << frame << ", threads " << threads;
        }
    }
    // Spot checks of what the plain computation must show: the order matters where the
    // translucent coat layers overlap, and the margin keeps the background.
    PixelMatrix canvas;
    composeAvatar(layers, 0, canvas, 2);
    const Argb skinOnly = blendPixel(Argb(255, 250, 220, 180), kAvatarBackground, 0);
    EXPECT_EQ(canvas.at(6, 6), skinOnly);
    const Argb aOverSkin = blendPixel(Argb(128, 200, 0, 0), skinOnly, 0);
    EXPECT_EQ(canvas.at(26, 16), blendPixel(Argb(200, 0, 200, 0), aOverSkin, 0));
    EXPECT_EQ(canvas.at(199, 0), blendPixel(Argb(90, 0, 0, 200), kAvatarBackground, 0));
    EXPECT_EQ(canvas.at(205, 0), kAvatarBackground);
    EXPECT_EQ(canvas.at(0, 219), kAvatarBackground);
}

TEST_F(AvatarCompose, NoLayersShowTheBackground) {
    PixelMatrix canvas;
    composeAvatar({}, 0, canvas, 2);
    ASSERT_EQ(canvas.pixels().size(), 220u * 220u);
    for (const Argb p : canvas.pixels())
        ASSERT_EQ(p, kAvatarBackground);
}

TEST(AvatarScale, RepeatsEveryPixel) {
    PixelMatrix picture;
    picture.allocate(2, 1);
    picture.at(0, 0) = Argb(255, 1, 1, 1);
    picture.at(0, 1) = Argb(255, 2, 2, 2);
    PixelMatrix out;
    scaleNearest(picture, 3, out);
    ASSERT_EQ(out.width(), 6u);
    ASSERT_EQ(out.height(), 3u);
    for (std::uint32_t y = 0; y < 3; ++y) {
        for (std::uint32_t x = 0; x < 6; ++x)
            EXPECT_EQ(out.at(y, x), picture.at(0, x / 3));
    }
}

}  // namespace
}  // namespace vantor
