#pragma once
// An IMG whose frames stand at different base points, for the animation and sprite-sheet
// exports: three plain frames and a link to the second.

#include <array>
#include <cstdint>
#include <vector>

#include "test_support/img_builder.h"

namespace vantor::test {

struct AnimFrame {
    std::int32_t x, y;
    std::uint32_t width, height;
    Argb colour;  // every pixel but the first, which is transparent in frame 0
};

inline const std::array<AnimFrame, 3> kAnimFrames = {{
    {-4, -6, 5, 3, Argb(255, 220, 30, 40)},
    {2, 1, 3, 4, Argb(255, 20, 200, 60)},
    {-1, 3, 2, 2, Argb(128, 30, 40, 230)},
}};
// The union of the boxes: x from -4 to 5 (exclusive), y from -6 to 5.
inline constexpr std::int32_t kAnimLeft = -4, kAnimTop = -6;
inline constexpr std::uint32_t kAnimWidth = 9, kAnimHeight = 11;

// The colour of frame k's pixel (row, column) as stored.
inline Argb animPixel(std::size_t k, std::uint32_t row, std::uint32_t column) {
    if (k == 0 && row == 0 && column == 0) return Argb();
    return kAnimFrames[k].colour;
}

// Version 2: frames 0–2 as above (ARGB8888, zlib), frame 3 a link to frame 1.
inline ImgBuilder animImg() {
    ImgBuilder b(2);
    for (std::size_t k = 0; k < kAnimFrames.size(); ++k) {
        const AnimFrame& a = kAnimFrames[k];
        ByteWriter pixels;
        for (std::uint32_t r = 0; r < a.height; ++r) {
            for (std::uint32_t c = 0; c < a.width; ++c)
                pixels.pixel8888(animPixel(k, r, c));
        }
        FrameInfo f;
        f.format = kArgb8888;
        f.compression = kCompressionZlib;
        f.width = a.width;
        f.height = a.height;
        f.baseX = a.x;
        f.baseY = a.y;
        f.frameWidth = 20;
        f.frameHeight = 20;
        b.plainFrame(f, zlibBytes(pixels.bytes()));
    }
    b.linkFrame(1);
    return b;
}

// The expected canvas pixel (row, column) of the animation frame that shows IMG frame k.
inline Argb animCanvasPixel(std::size_t k, std::uint32_t row, std::uint32_t column) {
    const AnimFrame& a = kAnimFrames[k];
    const std::int64_t r = std::int64_t{row} + kAnimTop - a.y;
    const std::int64_t c = std::int64_t{column} + kAnimLeft - a.x;
    if (r < 0 || c < 0 || r >= a.height || c >= a.width) return Argb();
    return animPixel(k, static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c));
}

}  // namespace vantor::test
