/*
 * Turns GIF or WebP bytes held in memory into one common form, so that tests can compare pixels
 * and delays whatever the format. GIF data is pulled through a read callback and each image is
 * painted onto an empty canvas here, while WebP frames arrive already composed. Both decoders
 * return a result with ok false when the library cannot open the data.
 */
#pragma once
// Reads animation files back with the libraries' own decoders: giflib for GIF, libwebp's
// animation decoder for WebP. Each frame comes back as canvas-sized RGBA bytes.

#include <gif_lib.h>
#include <webp/demux.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vantor::test {

// frames and delaysMs run in parallel, one delay for each frame. Check ok first: a WebP that fails
// midway keeps the frames read before the failure.
struct DecodedAnimation {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<std::vector<std::uint8_t>> frames;  // RGBA
    std::vector<int> delaysMs;
};

// Read position in borrowed bytes, which must outlive the giflib handle that points here.
struct GifSource {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

// Returns a short count at the end of the data: with 10 bytes and at = 8, a request for 5 copies
// 2, and the next one gets 0.
inline int readGifBytes(GifFileType* gif, GifByteType* out, int length) {
    auto* s = static_cast<GifSource*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(length, s->bytes->size() - s->at);
    std::memcpy(out, s->bytes->data() + s->at, n);
    s->at += n;
    return static_cast<int>(n);
}

// Every GIF image as a whole canvas (this writer's images each cover it); transparent index
// → RGBA 0.
inline DecodedAnimation decodeGif(const std::vector<std::uint8_t>& bytes) {
    DecodedAnimation d;
    GifSource source{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, readGifBytes, &error);
    if (gif == nullptr) return d;
    if (DGifSlurp(gif) == GIF_OK) {
        d.ok = true;
        d.width = gif->SWidth;
        d.height = gif->SHeight;
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            GraphicsControlBlock control{};
            // Set before the lookup because an image without a control block leaves this as it is,
            // and a zero here would make colour index 0 transparent.
            control.TransparentColor = NO_TRANSPARENT_COLOR;
            DGifSavedExtensionToGCB(gif, i, &control);
            // GIF delays count hundredths of a second, so 4 becomes 40 ms.
            d.delaysMs.push_back(control.DelayTime * 10);
            const ColorMapObject* map =
                image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(d.width) * d.height * 4, 0);
            const GifImageDesc& desc = image.ImageDesc;
            for (int y = 0; y < desc.Height; ++y) {
                for (int x = 0; x < desc.Width; ++x) {
                    const int index = image.RasterBits[y * desc.Width + x];
                    if (index == control.TransparentColor || map == nullptr) continue;
                    // On a canvas 9 wide, pixel x = 3, y = 0 of an image at Left 2, Top 1 starts
                    // at byte (1 * 9 + 3 + 2) * 4 = 56.
                    std::uint8_t* p =
                        &rgba[(static_cast<std::size_t>(y + desc.Top) * d.width + x + desc.Left) *
                              4];
                    p[0] = map->Colors[index].Red;
                    p[1] = map->Colors[index].Green;
                    p[2] = map->Colors[index].Blue;
                    p[3] = 255;
                }
            }
            d.frames.push_back(std::move(rgba));
        }
    }
    DGifCloseFile(gif, &error);
    return d;
}

inline DecodedAnimation decodeWebp(const std::vector<std::uint8_t>& bytes) {
    DecodedAnimation d;
    WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return d;
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (decoder == nullptr) return d;
    WebPAnimInfo info;
    if (WebPAnimDecoderGetInfo(decoder, &info)) {
        d.ok = true;
        d.width = static_cast<int>(info.canvas_width);
        d.height = static_cast<int>(info.canvas_height);
        int previous = 0;
        while (WebPAnimDecoderHasMoreFrames(decoder)) {
            std::uint8_t* pixels = nullptr;
            int timestamp = 0;
            if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
                d.ok = false;
                break;
            }
            // The pixel buffer belongs to the decoder and is reused by the next call, so the frame
            // is copied.
            d.frames.emplace_back(pixels,
                                  pixels + static_cast<std::size_t>(d.width) * d.height * 4);
            // The timestamp is when the frame ends, counted from the start: 40 then 100 gives
            // delays of 40 and 60 ms.
            d.delaysMs.push_back(timestamp - previous);
            previous = timestamp;
        }
    }
    WebPAnimDecoderDelete(decoder);
    return d;
}

}  // namespace vantor::test
