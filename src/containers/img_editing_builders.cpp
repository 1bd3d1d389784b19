/*
 * Turns pictures into the record fields and data bytes of frames and textures, which a caller then
 * hands to the insert or replace operations. makeFrame dispatches on the IMG's version: version 2
 * leaves the IMG alone, version 4 may extend its palette, and version 5 goes through makeTexture
 * and appends the result as a texture. In all three, compression runs before the IMG or the
 * outputs are touched, so a failed compression leaves them as they were.
 */
#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

#include "codecs/dds.h"
#include "containers/img_editing.h"
#include "containers/img_editing_internal.h"
#include "pixels/palette_ops.h"

namespace vantor {
namespace {

// One integer per colour, usable as a map key: alpha 255, red 16, green 0, blue 1 gives
// 0xFF100001. Transparent pixels that differ in red, green or blue keep different keys.
std::uint32_t colourKey(Argb c) {
    return static_cast<std::uint32_t>(c.alpha) << 24 | static_cast<std::uint32_t>(c.red) << 16 |
           static_cast<std::uint32_t>(c.green) << 8 | c.blue;
}

// Sets the fields that makeFrame builds for a plain frame of the picture.
void setPlainFields(FrameInfo& info, std::uint32_t format, const PixelMatrix& picture,
                    std::uint64_t dataSize) {
    info.format = format;
    info.compression = kCompressionZlib;
    info.dataSize = static_cast<std::uint32_t>(dataSize);
    info.linkTarget = -1;
    info.width = picture.isEmpty() ? 0 : picture.width();
    info.height = picture.isEmpty() ? 0 : picture.height();
    info.textureIndex = info.left = info.top = info.right = info.bottom = 0;
}

bool makeTrueColourFrame(const PixelMatrix& picture, FrameInfo& info, ByteStream& data) {
    ByteStream raw;
    picture.toArgb8888Bytes(raw);
    ByteStream packed;
    if (raw.compressTo(packed) != 0) return false;
    setPlainFields(info, kArgb8888, picture, packed.length());
    data = std::move(packed);
    return true;
}

// Palette positions of the picture's pixels, its new colours merged into the first palette.
bool makeIndexedFrame(ImgFile& img, const PixelMatrix& picture, FrameInfo& info, ByteStream& data) {
    std::vector<Argb> colours;
    picture.distinctColors(colours);
    // The merge works on a copy, because compression can still fail further down and the IMG's
    // palettes must then be unchanged.
    std::vector<Palette> palettes = img.palettes;
    if (!mergeColors(palettes, colours)) return false;

    // First position of each colour; a merged palette holds at most 256.
    std::unordered_map<std::uint32_t, std::uint8_t> position;
    const Palette& first = palettes.front();
    // try_emplace keeps the first entry, so a colour at positions 3 and 9 is encoded as 3. With at
    // most 256 entries the last position is 255, which still fits the byte.
    for (std::size_t k = 0; k < first.size(); ++k)
        position.try_emplace(colourKey(first[k]), static_cast<std::uint8_t>(k));
    const std::span<const Argb> pixels = picture.pixels();
    ByteStream raw(pixels.size());
    std::uint8_t* out = raw.grow(pixels.size()).data();
    for (const Argb c : pixels)
        *out++ = position.find(colourKey(c))->second;

    ByteStream packed;
    if (raw.compressTo(packed) != 0) return false;
    // The positions in the data refer to the merged palette, so it is committed once the
    // compressed data exist and not before.
    editing::commitPalettes(img, std::move(palettes));
    setPlainFields(info, kArgb1555, picture, packed.length());
    data = std::move(packed);
    return true;
}

bool makeTextureFrame(ImgFile& img, const PixelMatrix& picture, FrameInfo& info, ByteStream& data,
                      Dxt5Quality quality) {
    TextureInfo tex;
    ByteStream texData;
    if (!makeTexture(picture, texData, tex, quality)) return false;
    // The list size before the append is the new texture's position: with three textures present
    // it gets index 3, which the frame then uses as well.
    tex.index = static_cast<std::uint32_t>(img.textures.size());
    appendTexture(img, tex, texData);

    info.format = kDxt5;
    info.compression = kCompressionZlibTexture;
    info.dataSize = 0;
    info.linkTarget = -1;
    // Size and rectangle come from the texture, not the picture, so they include the rounding to
    // multiples of 4: a 5 × 3 picture gives an 8 × 4 frame.
    info.width = tex.width;
    info.height = tex.height;
    info.textureIndex = tex.index;
    info.left = 0;
    info.top = 0;
    info.right = tex.width;
    info.bottom = tex.height;
    data = ByteStream();
    return true;
}

// One empty pixel, uncompressed, as a plain frame of `format` with `bytes` per pixel.
void plainPlaceholder(std::uint32_t format, std::uint32_t bytes, ByteStream& data,
                      FrameInfo& info) {
    // `bytes` may be at most 4, the length of this array.
    static constexpr std::array<std::uint8_t, 4> kZeros{};
    data = ByteStream::fromBytes(std::span(kZeros).first(bytes));
    info.format = format;
    info.compression = kCompressionNone;
    info.dataSize = bytes;
    info.width = 1;
    info.height = 1;
    info.linkTarget = -1;
    info.textureIndex = info.left = info.top = info.right = info.bottom = 0;
}

}  // namespace

bool makeFrame(ImgFile& img, const PixelMatrix& picture, FrameInfo& info, ByteStream& data,
               Dxt5Quality quality) {
    if (!editableInPlace(img)) return false;
    switch (img.version) {
        case 2:
            return makeTrueColourFrame(picture, info, data);
        case 4:
            return makeIndexedFrame(img, picture, info, data);
        case 5:
            return makeTextureFrame(img, picture, info, data, quality);
        default:
            return false;
    }
}

bool makeTexture(const PixelMatrix& picture, ByteStream& data, TextureInfo& tex,
                 Dxt5Quality quality) {
    DdsImage dds;
    encodeDxt5(picture, dds, quality);
    // The complete DDS file, header included, is what gets compressed; rawSize is therefore that
    // file's length and compressedSize its length after zlib.
    ByteStream file;
    writeDds(dds, file);
    ByteStream packed;
    if (file.compressTo(packed) != 0) return false;
    tex.reserved = 1;
    tex.format = kDxt5;
    tex.rawSize = static_cast<std::uint32_t>(file.length());
    tex.compressedSize = static_cast<std::uint32_t>(packed.length());
    tex.width = dds.width();
    tex.height = dds.height();
    data = std::move(packed);
    return true;
}

bool makeBlankFrame(std::uint32_t version, ByteStream& data, FrameInfo& info) {
    switch (version) {
        case 2:
            plainPlaceholder(kArgb8888, 4, data, info);
            return true;
        case 4:
        case 6:
            plainPlaceholder(kArgb1555, 1, data, info);
            return true;
        case 5:
            // The incoming format decides: a value above kLink means a texture reference. A
            // rectangle starting at left 8, top 4 then ends at right 9, bottom 5.
            if (info.format > kLink) {
                // Keeps its texture; the rectangle shrinks to its top-left pixel.
                info.width = 1;
                info.height = 1;
                info.right = info.left + 1;
                info.bottom = info.top + 1;
                info.linkTarget = -1;
                data = ByteStream();
            } else {
                // A plain frame (or a link) has no texture to point at: the true-colour
                // placeholder, which version 5 reads as version 2 does, keeps section 6 in
                // step with the record.
                plainPlaceholder(kArgb8888, 4, data, info);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace vantor
