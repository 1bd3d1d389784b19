#include "containers/frame_access.h"

#include <libdeflate.h>
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "codecs/dds.h"

namespace vantor {

namespace {

// Steps framePixels gives a chain of links.
constexpr int kLinkSteps = 5;

bool inflates(std::uint32_t compression) {
    return compression == kCompressionZlib || compression == kCompressionZlibTexture;
}

// Codes 6 and 7 read a texture alike, and so do all the others: one cache entry each.
std::pair<std::uint32_t, std::uint32_t> cacheKey(std::uint32_t index, std::uint32_t compression) {
    return {index, inflates(compression) ? kCompressionZlibTexture : kCompressionNone};
}

// The lists are the truth; the counts only narrow them.
std::int64_t frameTotal(const ImgFile& img) {
    return static_cast<std::int64_t>(std::min<std::uint64_t>(img.frameCount, img.frames.size()));
}
std::int64_t textureTotal(const ImgFile& img) {
    return static_cast<std::int64_t>(
        std::min<std::uint64_t>(img.textureCount, img.textures.size()));
}
bool validFrame(const ImgFile& img, std::int64_t i) {
    return i >= 0 && i < frameTotal(img);
}
bool validTexture(const ImgFile& img, std::int64_t i) {
    return i >= 0 && i < textureTotal(img);
}

std::uint32_t recordSize(std::uint32_t format) {
    if (format == kLink) return kLinkRecordSize;
    return format < kLink ? kPlainRecordSize : kTextureRefRecordSize;
}

// Bytes [offset, offset + n) of a section, cut where the section ends.
std::span<const std::uint8_t> sliceOf(const ByteStream& section, std::uint64_t offset,
                                      std::uint64_t n) {
    const std::span<const std::uint8_t> bytes = section.bytes();
    offset = std::min<std::uint64_t>(offset, bytes.size());
    n = std::min<std::uint64_t>(n, bytes.size() - offset);
    return bytes.subspan(offset, n);
}

std::uint64_t dataOffsetOf(const ImgFile& img, std::int64_t i) {
    std::uint64_t offset = 0;
    for (std::int64_t k = 0; k < i; ++k) {
        const FrameInfo& f = img.frames[static_cast<std::size_t>(k)];
        if (f.format < kLink) offset += f.dataSize;
    }
    return offset;
}

std::uint64_t textureOffsetOf(const ImgFile& img, std::int64_t i) {
    std::uint64_t offset = 0;
    for (std::int64_t k = 0; k < i; ++k)
        offset += img.textures[static_cast<std::size_t>(k)].compressedSize;
    return offset;
}

std::span<const std::uint8_t> storedFrameBytes(const ImgFile& img, std::int64_t i) {
    return sliceOf(img.frameData, dataOffsetOf(img, i),
                   img.frames[static_cast<std::size_t>(i)].dataSize);
}

std::span<const std::uint8_t> storedTextureBytes(const ImgFile& img, std::int64_t i) {
    return sliceOf(img.textureData, textureOffsetOf(img, i),
                   img.textures[static_cast<std::size_t>(i)].compressedSize);
}

// Replaces the content of `dest` with the bytes, as readInto does.
void copyInto(ByteStream& dest, std::span<const std::uint8_t> bytes) {
    if (!dest.isAllocated() || dest.capacity() < bytes.size()) dest.reserve(bytes.size());
    dest.clear();
    dest.appendBytes(bytes);
}

struct Inflated {
    enum Status { kEnded, kFilled, kFailed } status;
    std::size_t size;  // bytes written to the output
};

// Output beyond the buffer that inflateInto inflates (and drops) in one go.
constexpr std::size_t kSurplusChunk = 32 * 1024;

// Inflates one zlib stream into `out`. When `out` fills before the stream ends, up to
// `surplusLimit` further bytes are inflated and dropped, so that a sound stream that is merely
// longer still ends (kEnded) and a damaged one still fails. kFilled: the stream goes on past
// `out` and the limit.
Inflated inflateInto(std::span<const std::uint8_t> in, std::span<std::uint8_t> out,
                     std::uint64_t surplusLimit) {
    z_stream z{};
    const int init = inflateInit(&z);
    if (init == Z_MEM_ERROR) throw std::bad_alloc();
    if (init != Z_OK) return {Inflated::kFailed, 0};
    std::uint8_t none = 0;  // zlib wants an output pointer even for no room
    z.next_in = in.data();
    z.avail_in = static_cast<uInt>(in.size());  // sizes come from 32-bit fields
    z.next_out = out.empty() ? &none : out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&z, Z_FINISH);
    const std::size_t written = out.size() - z.avail_out;

    std::vector<std::uint8_t> scratch;
    for (std::uint64_t surplus = 0;
         rc == Z_BUF_ERROR && z.avail_out == 0 && surplus < surplusLimit;) {
        if (scratch.empty()) scratch.resize(kSurplusChunk);
        const auto room =
            static_cast<uInt>(std::min<std::uint64_t>(scratch.size(), surplusLimit - surplus));
        z.next_out = scratch.data();
        z.avail_out = room;
        rc = inflate(&z, Z_FINISH);
        surplus += room - z.avail_out;
    }
    const Inflated::Status status = rc == Z_STREAM_END                      ? Inflated::kEnded
                                    : rc == Z_BUF_ERROR && z.avail_out == 0 ? Inflated::kFilled
                                                                            : Inflated::kFailed;
    inflateEnd(&z);
    if (rc == Z_MEM_ERROR) throw std::bad_alloc();
    return {status, written};
}

// Inflates one zlib stream into `out` with libdeflate, several times zlib's speed. kFilled when
// the stream holds more than `out` takes (nothing is said of `out` then); kFailed, `out` in an
// unknown state, when the stream is damaged.
Inflated inflateWhole(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
    struct Free {
        void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
    };
    const std::unique_ptr<libdeflate_decompressor, Free> decompressor(
        libdeflate_alloc_decompressor());
    if (decompressor == nullptr) throw std::bad_alloc();
    std::size_t written = 0;
    switch (libdeflate_zlib_decompress(decompressor.get(), in.data(), in.size(), out.data(),
                                       out.size(), &written)) {
        case LIBDEFLATE_SUCCESS:
            return {Inflated::kEnded, written};
        case LIBDEFLATE_INSUFFICIENT_SPACE:
            return {Inflated::kFilled, out.size()};
        default:
            return {Inflated::kFailed, 0};
    }
}

// zlib makes at most about 1032 bytes of one (its longest matches, at the best rate).
constexpr std::uint64_t kZlibMostGrowth = 1032;

// Most bytes of a DDS file with this header that parsing can use: the header, the main image
// and as many bytes again kept after it. 0 when the header's size is beyond withinFileBound.
std::uint64_t ddsFileBound(std::span<const std::uint8_t, kDdsHeaderBytes> header) {
    const auto word = [&header](std::uint32_t w) {
        std::uint32_t v;
        std::memcpy(&v, header.data() + 4 * w, 4);
        return v;
    };
    const std::uint64_t width = word(kDdsWordWidth), height = word(kDdsWordHeight);
    if (!withinFileBound(width, height)) return 0;
    const std::uint32_t blockBytes = dxtBlockBytes(word(kDdsWordFourCc));
    const std::uint64_t blocks = (width + 3) / 4 * ((height + 3) / 4);
    return kDdsHeaderBytes + 2 * blocks * (blockBytes != 0 ? blockBytes : 16);
}

// The DDS file of a texture. Its own header (inflated first) bounds the buffer by the
// texture's size; the record's rawSize sizes it when it lies within that bound, and a stream
// that turns out longer is inflated again into the whole bound. Beyond that it fails.
bool inflateTexture(std::span<const std::uint8_t> in, std::uint32_t rawSize, ByteStream& dds) {
    std::array<std::uint8_t, kDdsHeaderBytes> header{};
    const Inflated head = inflateInto(in, header, 0);
    if (head.status == Inflated::kFailed) return false;
    if (head.status == Inflated::kEnded) {
        dds = ByteStream::fromBytes(std::span(header).first(head.size));
        return true;
    }
    const std::uint64_t bound = ddsFileBound(header);
    if (bound == 0) return false;
    // Nor can the stream give more than zlib's largest growth of its bytes.
    const std::uint64_t most = std::min(bound, (in.size() + 64) * kZlibMostGrowth);
    const bool plausible = rawSize >= kDdsHeaderBytes && rawSize <= most;
    std::uint64_t room = plausible ? rawSize : most;
    for (;;) {
        ByteStream buffer(room);
        const Inflated r = inflateInto(in, buffer.grow(room), 0);
        if (r.status == Inflated::kEnded) {
            buffer.truncate(r.size);
            dds = std::move(buffer);
            return true;
        }
        if (r.status == Inflated::kFailed || room == most) return false;
        room = most;
    }
}

// Texture i read with a compression code; `out` stays empty when it cannot be decoded. False
// when the texture is damaged: its blocks are fewer than its size needs.
bool decodeTexture(const ImgFile& img, std::int64_t i, std::uint32_t compression,
                   PixelMatrix& out) {
    const std::span<const std::uint8_t> stored = storedTextureBytes(img, i);
    ByteStream file;
    if (!inflates(compression)) {
        file = ByteStream::fromBytes(stored);
    } else if (!inflateTexture(stored, img.textures[static_cast<std::size_t>(i)].rawSize, file)) {
        return true;
    }
    DdsImage dds;
    parseDds(file, dds);
    if (dxtBlockBytes(dds.fourCc()) != 0 && !dxtBlocksWhole(dds)) return false;
    decodeDds(dds, out);
    return true;
}

// The decoded texture, from the cache when one is given (and stored there); nullptr when it is
// damaged.
const PixelMatrix* textureFromCache(const ImgFile& img, std::int64_t i, std::uint32_t compression,
                                    DecodeCache* cache, PixelMatrix& local) {
    const auto index = static_cast<std::uint32_t>(i);
    if (cache != nullptr) {
        if (cache->damaged(index, compression)) return nullptr;
        if (const PixelMatrix* found = cache->find(index, compression)) return found;
    }
    if (!decodeTexture(img, i, compression, local)) {
        if (cache != nullptr) cache->storeDamaged(index, compression);
        return nullptr;
    }
    return cache != nullptr ? &cache->store(index, compression, std::move(local)) : &local;
}

// ARGB8888 bytes (blue, green, red, alpha) to Argb (alpha, red, green, blue), in place.
void reverseInPlace(std::uint8_t* bytes, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        std::uint32_t v;
        std::memcpy(&v, bytes + 4 * k, 4);
        v = __builtin_bswap32(v);
        std::memcpy(bytes + 4 * k, &v, 4);
    }
}

// Widens `count` stored units of `unit` bytes (2 or 1) at the start of the pixel array into
// pixels. Going from the last pixel back, each write lands on units already read.
template <std::size_t unit, typename Convert>
void widenInPlace(Argb* pixels, std::size_t count, Convert convert) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels);
    for (std::size_t k = count; k-- > 0;) {
        std::uint32_t v = bytes[unit * k];
        if constexpr (unit == 2) v |= static_cast<std::uint32_t>(bytes[unit * k + 1]) << 8;
        pixels[k] = convert(v);
    }
}

// Colour of each index byte: beyond the palette, colour 0; an empty palette gives empty pixels.
std::array<Argb, 256> paletteTable(const Palette& palette) {
    std::array<Argb, 256> table{};
    if (palette.empty()) return table;
    for (std::size_t k = 0; k < table.size(); ++k)
        table[k] = k < palette.size() ? palette[k] : palette.front();
    return table;
}

// False when a plain frame claims more pixel bytes than its stored bytes could ever inflate to
// (stored ones all the more): a damaged frame, refused before a picture of its claimed size is
// made.
bool sizeFitsStoredBytes(const ImgFile& img, std::int64_t i, const FrameInfo& f) {
    const bool indexed = img.version == 4 || img.version == 6;
    const bool sixteenBit = f.format == kArgb1555 || f.format == kArgb4444;
    const std::uint64_t unit = indexed ? 1 : sixteenBit ? 2 : 4;
    const std::uint64_t needed = std::uint64_t{f.width} * f.height * unit;
    // A few bytes of zlib's own framing come on top of any stream.
    return needed <= (storedFrameBytes(img, i).size() + 64) * kZlibMostGrowth;
}

// A plain frame's picture. The stored pixels are inflated (or copied) straight into the
// picture's own array and widened there, so the data is touched once. Data that does not
// inflate leaves the picture empty.
void plainFramePixels(const ImgFile& img, std::int64_t i, const FrameInfo& f,
                      const Palette* palette, PixelMatrix& picture) {
    const bool indexed = img.version == 4 || img.version == 6;
    if (!indexed && img.version != 2 && img.version != 5) {
        picture.allocate(f.width, f.height);
        return;
    }
    // Every pixel is written below: by the data, or zero past it.
    picture.allocateForOverwrite(f.width, f.height);

    const bool sixteenBit = f.format == kArgb1555 || f.format == kArgb4444;
    const std::size_t unit = indexed ? 1 : sixteenBit ? 2 : 4;
    const std::size_t count = std::size_t{f.width} * f.height;
    Argb* pixels = picture.pixels().data();
    auto* raw = reinterpret_cast<std::uint8_t*>(pixels);
    const std::span<std::uint8_t> room(raw, count * unit);

    const std::span<const std::uint8_t> stored = storedFrameBytes(img, i);
    std::size_t got = 0;
    if (inflates(f.compression)) {
        Inflated r = inflateWhole(stored, room);
        // A sound stream that holds more than the picture fills it; zlib drops the surplus.
        if (r.status == Inflated::kFilled) r = inflateInto(stored, room, kMaxInflatedSize);
        if (r.status != Inflated::kEnded) {
            std::memset(raw, 0, count * sizeof(Argb));
            return;
        }
        got = r.size;
    } else {
        got = std::min(stored.size(), room.size());
        if (got > 0) std::memcpy(raw, stored.data(), got);
    }
    const std::size_t units = got / unit;
    // A trailing partial unit is not a pixel; pixels past the data are zero. Widening writes
    // only the first `units` pixels, so the rest can be cleared first.
    std::memset(raw + units * sizeof(Argb), 0, (count - units) * sizeof(Argb));

    if (indexed) {
        const std::array<Argb, 256> table = paletteTable(*palette);
        widenInPlace<1>(pixels, units, [&table](std::uint32_t v) { return table[v]; });
    } else if (sixteenBit) {
        widenInPlace<2>(pixels, units,
                        [format = f.format](std::uint32_t v) { return fromPacked(v, format); });
    } else {
        reverseInPlace(raw, units);
    }
}

// A texture-reference frame's picture: its rectangle of the decoded texture. A texture that
// cannot be decoded gives the rectangle all empty. False for a damaged frame: a rectangle
// reaching outside its texture, or a damaged texture.
bool textureFramePixels(const ImgFile& img, const FrameInfo& f, DecodeCache* cache,
                        PixelMatrix& picture) {
    if (!validTexture(img, f.textureIndex)) return false;
    const TextureInfo& t = img.textures[f.textureIndex];
    if (f.left > f.right || f.top > f.bottom || f.right > t.width || f.bottom > t.height)
        return false;
    PixelMatrix local;
    const PixelMatrix* texture = textureFromCache(img, f.textureIndex, f.compression, cache, local);
    if (texture == nullptr) return false;
    if (!texture->isEmpty()) {
        crop(picture, *texture, f.top, f.left, f.bottom, f.right);
        return true;
    }
    if (!withinFileBound(f.right - f.left, f.bottom - f.top)) return false;
    picture.allocate(f.right - f.left, f.bottom - f.top);
    return true;
}

// Hands a finished picture to the caller's matrix: moved into an empty one, pushed at the
// cursor of one that already holds data (which keeps its size).
void deliver(PixelMatrix& out, PixelMatrix& picture) {
    if (out.isEmpty()) {
        out = std::move(picture);
    } else {
        crop(out, picture, 0, 0, picture.height(), picture.width());
    }
}

}  // namespace

const PixelMatrix* DecodeCache::find(std::uint32_t index, std::uint32_t compression) const {
    const auto it = textures_.find(cacheKey(index, compression));
    return it == textures_.end() ? nullptr : &it->second;
}

bool framesFitStoredBytes(const ImgFile& img) {
    std::uint64_t declared = 0;
    for (const FrameInfo& f : img.frames) {
        if (f.format <= kLink) continue;
        const std::uint64_t w = f.right - std::min(f.left, f.right);
        const std::uint64_t h = f.bottom - std::min(f.top, f.bottom);
        declared += w * h * sizeof(Argb);
    }
    return declared <= (totalSize(img) + 64) * kZlibMostGrowth;
}

bool DecodeCache::linkTarget(const ImgFile& img, std::int32_t frame) {
    if (!linkTargets_) {
        std::vector<bool> targets(img.frames.size());
        for (std::size_t i = 0; i < img.frames.size(); ++i) {
            if (img.frames[i].format != kLink) continue;
            const std::int32_t target = resolveLink(img, static_cast<std::int32_t>(i), kLinkSteps);
            if (validFrame(img, target)) targets[static_cast<std::size_t>(target)] = true;
        }
        linkTargets_ = std::move(targets);
    }
    return frame >= 0 && static_cast<std::size_t>(frame) < linkTargets_->size() &&
           (*linkTargets_)[static_cast<std::size_t>(frame)];
}

const PixelMatrix* DecodeCache::findFrame(std::int32_t frame, std::int32_t palette) const {
    const auto it = frames_.find({frame, palette});
    return it == frames_.end() ? nullptr : &it->second;
}

void DecodeCache::storeFrame(std::int32_t frame, std::int32_t palette, const PixelMatrix& picture) {
    const std::uint64_t bytes = std::uint64_t{picture.width()} * picture.height() * sizeof(Argb);
    if (frameBytes_ + bytes > kHeldFrameBytes || frames_.contains({frame, palette})) return;
    frameBytes_ += bytes;
    frames_.emplace(std::pair{frame, palette}, picture);
}

bool DecodeCache::damaged(std::uint32_t index, std::uint32_t compression) const {
    return damaged_.contains(cacheKey(index, compression));
}

void DecodeCache::storeDamaged(std::uint32_t index, std::uint32_t compression) {
    damaged_.insert(cacheKey(index, compression));
}

const PixelMatrix& DecodeCache::store(std::uint32_t index, std::uint32_t compression,
                                      PixelMatrix picture) {
    return textures_.insert_or_assign(cacheKey(index, compression), std::move(picture))
        .first->second;
}

bool frameInfo(const ImgFile& img, std::int32_t i, FrameInfo& out) {
    if (!validFrame(img, i)) return false;
    out = img.frames[static_cast<std::size_t>(i)];
    return true;
}

bool textureInfo(const ImgFile& img, std::int32_t i, TextureInfo& out) {
    if (!validTexture(img, i)) return false;
    out = img.textures[static_cast<std::size_t>(i)];
    return true;
}

bool frameRecordOffset(const ImgFile& img, std::int32_t i, std::uint64_t& offset) {
    if (!validFrame(img, i)) return false;
    std::uint64_t sum = 0;
    for (std::int32_t k = 0; k < i; ++k)
        sum += recordSize(img.frames[static_cast<std::size_t>(k)].format);
    offset = sum;
    return true;
}

bool frameDataOffset(const ImgFile& img, std::int32_t i, std::uint64_t& offset) {
    if (!validFrame(img, i)) return false;
    offset = dataOffsetOf(img, i);
    return true;
}

bool frameBytes(const ImgFile& img, std::int32_t i, ByteStream& dest) {
    if (!validFrame(img, i)) return false;
    const FrameInfo& f = img.frames[static_cast<std::size_t>(i)];
    // Only plain frames own bytes; a dataSize stored in another record would reach into the
    // next frame's data.
    if (f.dataSize == 0 || f.format >= kLink) return false;
    copyInto(dest, storedFrameBytes(img, i));
    return true;
}

bool textureRecordOffset(const ImgFile& img, std::int32_t i, std::uint64_t& offset) {
    if (!validTexture(img, i)) return false;
    offset = std::uint64_t{kTextureRecordSize} * static_cast<std::uint64_t>(i);
    return true;
}

bool textureDataOffset(const ImgFile& img, std::int32_t i, std::uint64_t& offset) {
    if (!validTexture(img, i)) return false;
    offset = textureOffsetOf(img, i);
    return true;
}

bool textureBytes(const ImgFile& img, std::int32_t i, ByteStream& dest) {
    if (!validTexture(img, i) || img.textures[static_cast<std::size_t>(i)].compressedSize == 0) {
        return false;
    }
    copyInto(dest, storedTextureBytes(img, i));
    return true;
}

bool textureFile(const ImgFile& img, std::int32_t i, ByteStream& dds) {
    if (!validTexture(img, i)) return false;
    return inflateTexture(storedTextureBytes(img, i),
                          img.textures[static_cast<std::size_t>(i)].rawSize, dds);
}

std::int32_t resolveLink(const ImgFile& img, std::int32_t i, int steps) {
    for (; steps > 0; --steps) {
        if (!validFrame(img, i)) return i;
        const FrameInfo& f = img.frames[static_cast<std::size_t>(i)];
        if (f.format != kLink) return i;
        i = f.linkTarget;
    }
    return -1;
}

namespace {

// framePixels; a plain frame is decoded into `storage` (reshaped) when it is given.
bool decodeFrame(const ImgFile& img, std::int32_t i, std::int32_t p, PixelMatrix& out,
                 DecodeCache* cache, PixelMatrix* storage) {
    const std::int64_t index = i < 0 ? std::int64_t{i} + frameTotal(img) : i;
    if (!validFrame(img, index)) return false;
    const Palette* palette = nullptr;
    if (img.version == 4) {
        if (img.palettes.empty() || img.palettes.front().empty()) return false;
        palette = &img.palettes.front();
    } else if (img.version == 6) {
        if (p < 0 || static_cast<std::size_t>(p) >= img.palettes.size()) return false;
        palette = &img.palettes[static_cast<std::size_t>(p)];
    }

    std::int64_t shown = index;
    if (img.frames[static_cast<std::size_t>(shown)].format == kLink) {
        const std::int32_t target = resolveLink(img, static_cast<std::int32_t>(index), kLinkSteps);
        if (validFrame(img, target)) shown = target;
    }
    const FrameInfo& f = img.frames[static_cast<std::size_t>(shown)];
    // A link that leads nowhere shows nothing.
    if (f.format == kLink) return true;

    PixelMatrix picture;
    if (f.format > kLink) {
        if (!textureFramePixels(img, f, cache, picture)) return false;
    } else {
        if (!withinFileBound(f.width, f.height)) return false;
        if (!sizeFitsStoredBytes(img, shown, f)) return false;
        // A frame that links show is decoded once and copied for each of them.
        const auto frame = static_cast<std::int32_t>(shown);
        const std::int32_t scheme = img.version == 6 ? p : 0;
        const bool shared = cache != nullptr && cache->linkTarget(img, frame);
        if (const PixelMatrix* held = shared ? cache->findFrame(frame, scheme) : nullptr) {
            picture = *held;
        } else {
            if (storage != nullptr) {
                picture = std::move(*storage);
                picture.reshape(f.width, f.height);
            }
            plainFramePixels(img, shown, f, palette, picture);
            if (shared) cache->storeFrame(frame, scheme, picture);
        }
    }
    deliver(out, picture);
    return true;
}

}  // namespace

bool framePixels(const ImgFile& img, std::int32_t i, std::int32_t p, PixelMatrix& out,
                 DecodeCache* cache) {
    return decodeFrame(img, i, p, out, cache, nullptr);
}

bool framePixelsReusing(const ImgFile& img, std::int32_t i, std::int32_t p, PixelMatrix& out) {
    PixelMatrix storage = std::move(out);
    return decodeFrame(img, i, p, out, nullptr, &storage);
}

bool texturePixels(const ImgFile& img, std::int32_t i, PixelMatrix& out, DecodeCache* cache) {
    if (img.version != 5) return false;
    const std::int64_t index = i < 0 ? std::int64_t{i} + textureTotal(img) : i;
    if (!validTexture(img, index)) return false;
    // The texture data is zlib whatever the frames' codes say.
    PixelMatrix local;
    const PixelMatrix* texture =
        textureFromCache(img, index, kCompressionZlibTexture, cache, local);
    if (texture == nullptr || texture->isEmpty()) return false;
    if (texture == &local) {
        out = std::move(local);
    } else {
        out = *texture;
    }
    return true;
}

}  // namespace vantor
