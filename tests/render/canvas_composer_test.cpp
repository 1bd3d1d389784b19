// The canvas picture: placement, palette strip, index mode, DDS reference and compare modes.

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

#include "render/canvas_composer.h"
#include "test_support/img_builder.h"

namespace vantor {
namespace {

using test::ByteWriter;
using test::ImgBuilder;
using test::Loaded;
using test::zlibBytes;

constexpr std::uint32_t kWc = 620;
constexpr std::uint32_t kHc = 360;

// A true-colour frame of `pixels` (one row) at base point (bx, by).
FrameInfo RowFrame(std::uint32_t width, std::int32_t bx, std::int32_t by,
                   std::uint32_t format = kArgb8888) {
    FrameInfo f = test::samplePlainFrame(format, width, 1);
    f.baseX = bx;
    f.baseY = by;
    return f;
}

ImgFile TrueColourImg(const std::vector<Argb>& pixels, std::int32_t bx, std::int32_t by) {
    ByteWriter w;
    for (Argb c : pixels)
        w.pixel8888(c);
    ImgBuilder b(2);
    b.plainFrame(RowFrame(static_cast<std::uint32_t>(pixels.size()), bx, by), zlibBytes(w.bytes()));
    return Loaded(b);
}

// A version-4 IMG with a palette of `colours` distinct opaque colours (never grey) and one
// frame of one row showing the first `shown` indices in order.
ImgFile IndexedImg(std::size_t colours, std::size_t shown) {
    Palette palette;
    for (std::size_t c = 0; c < colours; ++c)
        palette.push_back(Argb(255, static_cast<std::uint8_t>(c), 0, 7));
    std::vector<std::uint8_t> indices;
    for (std::size_t i = 0; i < shown; ++i)
        indices.push_back(static_cast<std::uint8_t>(i));
    ImgBuilder b(4);
    b.palette(palette).plainFrame(RowFrame(static_cast<std::uint32_t>(shown), 0, 0, kArgb1555),
                                  zlibBytes(indices));
    return Loaded(b);
}

CanvasSnapshot FrameSnapshot(ImgFile img) {
    CanvasSnapshot s;
    s.width = kWc;
    s.height = kHc;
    s.frame = 0;
    s.img = std::make_shared<const ImgFile>(std::move(img));
    return s;
}

PixelMatrix Composed(const CanvasSnapshot& s) {
    PixelMatrix out;
    EXPECT_TRUE(composeCanvas(s, out));
    EXPECT_EQ(out.width(), kWc);
    EXPECT_EQ(out.height(), kHc);
    return out;
}

constexpr Argb kRed{255, 200, 10, 20};

TEST(CanvasComposer, PlacesTheFrameAtOriginPlusBasePointOnlyInRelativeDisplay) {
    struct Case {
        bool relative;
        std::int32_t originX, originY, baseX, baseY;
        std::uint32_t column, row;  // where the top-left pixel lands
    };
    const Case cases[] = {
        {true, 100, 50, -20, 10, 80, 60},
        {true, 0, 0, 120, 300, 120, 300},
        {true, 120, 300, -120, -300, 0, 0},
        {false, 100, 50, -20, 10, 0, 0},
    };
    for (const Case& c : cases) {
        CanvasSnapshot s = FrameSnapshot(TrueColourImg({kRed, kRed}, c.baseX, c.baseY));
        s.relativeDisplay = c.relative;
        s.originX = c.originX;
        s.originY = c.originY;
        const PixelMatrix out = Composed(s);
        EXPECT_EQ(out.at(c.row, c.column), kRed) << c.column << ',' << c.row;
        EXPECT_EQ(out.at(c.row, c.column + 1), kRed);
        EXPECT_EQ(out.at(c.row, c.column + 2), kCanvasBackground);
        if (c.column > 0) {
            EXPECT_EQ(out.at(c.row, c.column - 1), kCanvasBackground);
        }
    }
}

TEST(CanvasComposer, ClipsAFramePartlyOffTheCanvas) {
    CanvasSnapshot s = FrameSnapshot(TrueColourImg({kRed, Argb(255, 1, 2, 3)}, -1, 0));
    s.relativeDisplay = true;
    const PixelMatrix out = Composed(s);
    EXPECT_EQ(out.at(0, 0), Argb(255, 1, 2, 3));
    s.originX = -2;  // wholly off to the left
    EXPECT_EQ(Composed(s).at(0, 0), kCanvasBackground);
    // Off to the right the picture grows to hold the frame, so the view can scroll to it.
    s.originX = static_cast<std::int32_t>(kWc) + 1;
    PixelMatrix grown;
    ASSERT_TRUE(composeCanvas(s, grown));
    EXPECT_EQ(grown.width(), kWc + 2);
    EXPECT_EQ(grown.height(), kHc);
    EXPECT_EQ(grown.at(0, kWc - 1), kCanvasBackground);
    EXPECT_EQ(grown.at(0, kWc + 1), Argb(255, 1, 2, 3));
}

TEST(CanvasComposer, NothingIsPaintedWithoutASelection) {
    CanvasSnapshot s = FrameSnapshot(TrueColourImg({kRed}, 0, 0));
    s.frame = -1;
    PixelMatrix out;
    EXPECT_FALSE(composeCanvas(s, out));
    s.content = 1;  // texture draw without a texture selected
    EXPECT_FALSE(composeCanvas(s, out));
    EXPECT_TRUE(out.isEmpty());
}

TEST(CanvasComposer, FollowsALinkFrameForPictureAndBasePoint) {
    ImgFile img = Loaded(test::sampleV2Img());  // frame 1 links to frame 0 at (-3, 5)
    CanvasSnapshot s = FrameSnapshot(std::move(img));
    s.frame = 1;
    s.relativeDisplay = true;
    s.originX = 10;
    s.originY = 10;
    EXPECT_EQ(Composed(s).at(15, 7), test::kSampleV2Pixels[0]);
}

TEST(CanvasComposer, IndexModeShowsGreysAndSelectedColoursBlue) {
    CanvasSnapshot s = FrameSnapshot(IndexedImg(16, 16));
    s.indexDisplay = true;
    s.selectedColors.assign(16, false);
    s.selectedColors[3] = true;
    const PixelMatrix out = Composed(s);
    int grey = 255;
    for (std::uint32_t c = 0; c < 16; ++c, grey -= 9) {
        const auto g = static_cast<std::uint8_t>(grey);
        EXPECT_EQ(out.at(0, c), c == 3 ? Argb(255, 0, 0, 255) : Argb(255, g, g, g)) << c;
    }

    // 155 / 256 is 0: every unselected colour of a full palette is white.
    CanvasSnapshot full = FrameSnapshot(IndexedImg(256, 4));
    full.indexDisplay = true;
    const PixelMatrix white = Composed(full);
    for (std::uint32_t c = 0; c < 4; ++c)
        EXPECT_EQ(white.at(0, c), Argb(255, 255, 255, 255));

    // A palette holding a grey: a pixel already shown grey is not matched again.
    ImgBuilder b(4);
    b.palette({Argb(255, 1, 2, 3), Argb(255, 255, 255, 255)})
        .plainFrame(RowFrame(2, 0, 0, kArgb1555), zlibBytes(std::vector<std::uint8_t>{0, 1}));
    CanvasSnapshot withGrey = FrameSnapshot(Loaded(b));
    withGrey.indexDisplay = true;
    const PixelMatrix greys = Composed(withGrey);
    EXPECT_EQ(greys.at(0, 0), Argb(255, 255, 255, 255));
    EXPECT_EQ(greys.at(0, 1), Argb(255, 178, 178, 178));

    s.indexDisplay = false;  // off: the palette's own colours
    EXPECT_EQ(Composed(s).at(0, 5), Argb(255, 5, 0, 7));
}

TEST(CanvasComposer, PaletteStripSwatchesAndTheOutlinedColour) {
    EXPECT_EQ(paletteSwatchSize(620, 64), 9u);
    EXPECT_EQ(paletteSwatchSize(620, 32), 10u);
    EXPECT_EQ(paletteSwatchSize(620, 256), 2u);
    EXPECT_EQ(paletteSwatchSize(620, 0), 10u);

    CanvasSnapshot s = FrameSnapshot(IndexedImg(32, 1));
    s.colorMark = 2;
    const PixelMatrix out = Composed(s);
    // Colour c of 32 fills the 10 × 10 square at column 620 − 10·(32 − c), row 350.
    EXPECT_EQ(out.at(355, 305), Argb(255, 0, 0, 7));
    EXPECT_EQ(out.at(359, 619), Argb(255, 31, 0, 7));
    EXPECT_EQ(out.at(349, 619), kCanvasBackground);
    EXPECT_EQ(out.at(355, 299), kCanvasBackground);
    // Colour 2 is outlined in white, its inside keeps the colour.
    const Argb white(255, 255, 255, 255);
    EXPECT_EQ(out.at(350, 320), white);
    EXPECT_EQ(out.at(359, 329), white);
    EXPECT_EQ(out.at(355, 325), Argb(255, 2, 0, 7));

    // Version 6: palette p in the e rows from Hc − e·(g − p).
    CanvasSnapshot v6 = FrameSnapshot(Loaded(test::sampleV6Img()));
    const PixelMatrix strip = Composed(v6);
    EXPECT_EQ(strip.at(kHc - 20, kWc - 20), test::kSampleV6Palettes[0][0]);
    EXPECT_EQ(strip.at(kHc - 1, kWc - 1), test::kSampleV6Palettes[1][1]);  // filled, not blended
    EXPECT_EQ(strip.at(kHc - 21, kWc - 1), kCanvasBackground);
}

TEST(CanvasComposer, DdsReferenceModeShowsTheTextureFaintOutsideTheRectangle) {
    CanvasSnapshot s = FrameSnapshot(Loaded(test::sampleV5Img()));  // rectangle [1,3) × [0,2)
    s.ddsRefDisplay = true;
    const PixelMatrix out = Composed(s);
    const Argb full = test::kSampleTextureColour;
    Argb faint = full;
    faint.alpha = 255 / 4;
    const Argb outside = blendPixel(faint, kCanvasBackground, 0);
    for (std::uint32_t y = 0; y < 4; ++y) {
        for (std::uint32_t x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x < 3 && y < 2;
            EXPECT_EQ(out.at(y, x), inside ? full : outside) << x << ',' << y;
        }
    }
    EXPECT_EQ(out.at(0, 4), kCanvasBackground);

    s.ddsRefDisplay = false;  // off: only the frame's own picture
    EXPECT_EQ(Composed(s).at(0, 2), kCanvasBackground);
    EXPECT_EQ(Composed(s).at(0, 0), full);
}

TEST(CanvasComposer, CompareModeDrawsTheComparisonFrameFaintBehind) {
    const Argb half(100, 0, 255, 0);
    CanvasSnapshot s = FrameSnapshot(TrueColourImg({kRed}, 50, 50));
    s.compareImg = std::make_shared<const ImgFile>(TrueColourImg({kRed, half}, 0, 0));
    s.compareDisplay = true;
    s.relativeDisplay = true;
    Argb faint = kRed;
    faint.alpha = 79;
    PixelMatrix out = Composed(s);
    EXPECT_EQ(out.at(0, 0), blendPixel(faint, kCanvasBackground, 0));
    EXPECT_EQ(out.at(0, 1), blendPixel(half, kCanvasBackground, 0));  // alpha ≤ 127 kept
    EXPECT_EQ(out.at(50, 50), kRed);

    // The current frame is blended over the comparison frame in the chosen mode.
    s.blendMode = 16;
    s.img = std::make_shared<const ImgFile>(TrueColourImg({kRed}, 0, 0));
    EXPECT_EQ(Composed(s).at(0, 0), blendPixel(kRed, blendPixel(faint, kCanvasBackground, 16), 16));

    s.relativeDisplay = false;  // compare mode needs relative display
    EXPECT_EQ(Composed(s).at(0, 1), kCanvasBackground);
    s.relativeDisplay = true;
    s.frame = 0;
    s.compareImg = std::make_shared<const ImgFile>(Loaded(ImgBuilder(2)));  // no frame 0 there
    EXPECT_EQ(Composed(s).at(0, 1), kCanvasBackground);
}

TEST(CanvasComposer, TextureDrawShowsTheWholeTexture) {
    CanvasSnapshot s = FrameSnapshot(Loaded(test::sampleV5Img()));
    s.content = 1;
    s.texture = 0;
    s.relativeDisplay = true;
    s.originX = 5;
    s.originY = 6;
    const PixelMatrix out = Composed(s);
    EXPECT_EQ(out.at(6, 5), test::kSampleTextureColour);
    EXPECT_EQ(out.at(9, 8), test::kSampleTextureColour);
    EXPECT_EQ(out.at(10, 9), kCanvasBackground);
}

TEST(CanvasComposer, WithACacheRedrawsDecodeNothingAndMatchTheUncachedDraw) {
    CanvasSnapshot compare = FrameSnapshot(TrueColourImg({kRed, Argb(200, 1, 2, 3)}, 0, 0));
    compare.compareImg = std::make_shared<const ImgFile>(TrueColourImg({Argb(255, 9, 8, 7)}, 1, 0));
    compare.compareDisplay = true;
    compare.relativeDisplay = true;
    CanvasSnapshot indexed = FrameSnapshot(IndexedImg(16, 16));
    indexed.selectedColors.assign(16, true);
    CanvasSnapshot ddsReference = FrameSnapshot(Loaded(test::sampleV5Img()));
    ddsReference.ddsRefDisplay = true;
    CanvasSnapshot texture = FrameSnapshot(Loaded(test::sampleV5Img()));
    texture.content = 1;
    texture.texture = 0;

    for (CanvasSnapshot s : {compare, indexed, ddsReference, texture}) {
        DecodedFrameCache cache;
        s.imgRef = cache.current(1);
        s.compareRef = cache.current(2);
        PixelMatrix out;
        std::size_t decodes = 0;
        // A first draw, then redraws in another blend mode and with index mode flipped both ways:
        // the cached pictures are never changed by a draw that recolours or fades them.
        for (const auto& [mode, index] : {std::pair{0, false}, std::pair{16, false},
                                          std::pair{16, true}, std::pair{2, false}}) {
            s.blendMode = mode;
            s.indexDisplay = index;
            ASSERT_TRUE(composeCanvas(s, out, &cache));
            EXPECT_TRUE(std::ranges::equal(out.pixels(), Composed(s).pixels()))
                << s.content << ' ' << mode << ' ' << index;
            if (decodes == 0) decodes = cache.decodes();
            EXPECT_EQ(cache.decodes(), decodes);
        }
        EXPECT_GT(decodes, 0u);
    }
}

TEST(CanvasComposer, MixViewLaysTheLayersInArchiveOrder) {
    MixSnapshot s;
    s.width = kWc;
    s.height = kHc;
    s.frame = 0;
    s.layers.push_back(TrueColourImg({kRed, kRed}, 0, 0));
    s.layers.push_back(TrueColourImg({Argb(255, 1, 2, 3)}, 0, 0));
    PixelMatrix out;
    composeMixCanvas(s, out);
    EXPECT_EQ(out.at(0, 0), Argb(255, 1, 2, 3));
    EXPECT_EQ(out.at(0, 1), kRed);

    s.frame = -1;  // no frame: only the background
    PixelMatrix empty;
    composeMixCanvas(s, empty);
    EXPECT_EQ(empty.at(0, 0), kCanvasBackground);
}

TEST(CanvasComposer, BlendModeStatusTexts) {
    EXPECT_EQ(blendModeStatusText(0), "覆盖");
    EXPECT_EQ(blendModeStatusText(9), "重叠");
    EXPECT_EQ(blendModeStatusText(16), "差值");
    EXPECT_EQ(blendModeStatusText(17), "");
}

}  // namespace
}  // namespace vantor
