#pragma once
// Tests: frames built from pictures drawn by a function, and link frames, appended to an IMG.

#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "containers/img_editing.h"
#include "containers/img_file.h"
#include "pixels/pixel_matrix.h"

namespace vantor::test {

// A width × height picture whose pixel (row, column) is colour(row, column).
inline PixelMatrix pictureOf(std::uint32_t width, std::uint32_t height,
                             const std::function<Argb(std::uint32_t, std::uint32_t)>& colour) {
    PixelMatrix m;
    m.allocate(width, height);
    for (std::uint32_t r = 0; r < height; ++r) {
        for (std::uint32_t c = 0; c < width; ++c)
            m.at(r, c) = colour(r, c);
    }
    return m;
}

// Appends `picture` as a frame of the IMG's version with base point (x, y).
inline void appendPicture(ImgFile& img, const PixelMatrix& picture, std::int32_t x,
                          std::int32_t y) {
    FrameInfo info;
    ByteStream data;
    ASSERT_TRUE(makeFrame(img, picture, info, data));
    info.baseX = x;
    info.baseY = y;
    ASSERT_TRUE(appendFrame(img, info, data));
}

// Appends a link to frame `target`.
inline void appendLink(ImgFile& img, std::int32_t target) {
    FrameInfo link;
    link.format = kLink;
    link.linkTarget = target;
    ASSERT_TRUE(appendFrame(img, link, ByteStream()));
}

}  // namespace vantor::test
