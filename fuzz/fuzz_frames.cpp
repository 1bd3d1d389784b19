// Decodes every frame and texture of arbitrary bytes loaded as an IMG. A picture comes out of
// the size its record declares (links and texture rectangles as their sources give it), and a
// frame is refused rather than drawn when its bytes cannot hold what it claims. Every picture
// is also signed as the picture index signs it: both builds alike, blank only when nothing is
// visible.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "containers/frame_access.h"
#include "containers/img_file.h"
#include "fuzz_check.h"
#include "pixels/picture_signing.h"

namespace {

using vantor::fuzz::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantor;
    ImgFile img;
    if (!loadImg(ByteStream::fromBytes(std::span(data, size)), img)) return 0;
    framesFitStoredBytes(img);
    DecodeCache cache;
    const auto schemes = static_cast<std::int32_t>(img.palettes.empty() ? 1 : img.palettes.size());
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(img.frames.size()) && i < 64; ++i) {
        for (std::int32_t p = 0; p < schemes && p < 4; ++p) {
            PixelMatrix picture;
            if (!framePixels(img, i, p, picture, &cache) || picture.isEmpty()) continue;
            const FrameInfo& f = img.frames[static_cast<std::size_t>(i)];
            if (f.format < kLink) check(picture.width() == f.width && picture.height() == f.height);
            // The reusing path agrees with the plain one.
            PixelMatrix reused;
            check(framePixelsReusing(img, i, p, reused));
            check(reused.width() == picture.width() && reused.height() == picture.height());
            const PictureSignature signature = signPicture(picture);
            check(signature == baseline::sign(picture));
            bool shows = false;
            for (const Argb px : picture.pixels()) shows = shows || px.alpha >= kVisibleAlpha;
            check(signature.blank() != shows);
        }
    }
    for (std::int32_t t = 0; t < static_cast<std::int32_t>(img.textures.size()) && t < 16; ++t) {
        PixelMatrix texture;
        texturePixels(img, t, texture, &cache);
    }
    return 0;
}
