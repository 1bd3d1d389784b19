#pragma once
// Builds IMG files byte by byte from their record layout, independently of the loader, and
// provides one small sample IMG of each version with known pixels.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "containers/img_file.h"
#include "io/byte_stream.h"
#include "pixels/argb.h"

namespace vantor::test {

// Little-endian byte writer.
class ByteWriter {
  public:
    ByteWriter& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    ByteWriter& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    ByteWriter& text(std::string_view s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        return *this;
    }
    ByteWriter& zeros(std::size_t n) {
        bytes_.insert(bytes_.end(), n, 0);
        return *this;
    }
    ByteWriter& raw(std::span<const std::uint8_t> b) {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
        return *this;
    }
    // A palette colour as the IMG stores it: R, G, B, A.
    ByteWriter& colour(Argb c) {
        bytes_.insert(bytes_.end(), {c.red, c.green, c.blue, c.alpha});
        return *this;
    }
    // A pixel of ARGB8888 frame data: B, G, R, A.
    ByteWriter& pixel8888(Argb c) {
        bytes_.insert(bytes_.end(), {c.blue, c.green, c.red, c.alpha});
        return *this;
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// zlib stream of the bytes, as IMG frame and texture data hold it.
inline std::vector<std::uint8_t> zlibBytes(std::span<const std::uint8_t> raw) {
    ByteStream packed;
    ByteStream::fromBytes(raw).compressTo(packed);
    const auto b = packed.bytes();
    return {b.begin(), b.end()};
}

// Describes an IMG and writes its bytes. The recorded frames and textures are what a correct
// loader parses from the result.
class ImgBuilder {
  public:
    explicit ImgBuilder(std::uint32_t version) : version_(version) {}

    // Writes the header with the older magic "Neople Image File" (no index size stored).
    ImgBuilder& olderMagic() {
        olderMagic_ = true;
        return *this;
    }
    ImgBuilder& palette(Palette p) {
        palettes_.push_back(std::move(p));
        return *this;
    }
    // A texture record with its zlib-compressed DDS file; compressedSize is taken from `data`.
    ImgBuilder& texture(TextureInfo t, std::vector<std::uint8_t> data) {
        t.compressedSize = static_cast<std::uint32_t>(data.size());
        textures_.push_back(t);
        textureData_.insert(textureData_.end(), data.begin(), data.end());
        return *this;
    }
    // A plain frame; dataSize is taken from `data`, linkTarget and texture fields are ignored.
    ImgBuilder& plainFrame(FrameInfo f, std::vector<std::uint8_t> data) {
        f.dataSize = static_cast<std::uint32_t>(data.size());
        f.linkTarget = -1;
        f.textureIndex = f.left = f.top = f.right = f.bottom = 0;
        frames_.push_back(f);
        frameData_.insert(frameData_.end(), data.begin(), data.end());
        return *this;
    }
    ImgBuilder& linkFrame(std::int32_t target) {
        FrameInfo f;
        f.format = kLink;
        f.linkTarget = target;
        frames_.push_back(f);
        return *this;
    }
    // A texture-reference frame; width and height follow from the rectangle.
    ImgBuilder& textureFrame(FrameInfo f) {
        f.width = f.right - f.left;
        f.height = f.bottom - f.top;
        f.linkTarget = -1;
        frames_.push_back(f);
        return *this;
    }
    // Header values written instead of the true ones.
    ImgBuilder& indexSize(std::uint32_t v) {
        indexSize_ = v;
        return *this;
    }
    ImgBuilder& frameCount(std::uint32_t v) {
        frameCount_ = v;
        return *this;
    }
    ImgBuilder& textureCount(std::uint32_t v) {
        textureCount_ = v;
        return *this;
    }
    // Bytes written between the frame records and the data (counted in indexSize).
    ImgBuilder& indexPadding(std::size_t n) {
        indexPadding_ = n;
        return *this;
    }

    std::uint32_t version() const { return version_; }
    // The palettes as loaded: one in versions 4 and 5 (empty when none was given).
    std::vector<Palette> palettes() const {
        if (version_ == 4 || version_ == 5)
            return {palettes_.empty() ? Palette{} : palettes_.front()};
        return version_ == 6 ? palettes_ : std::vector<Palette>{};
    }
    const std::vector<TextureInfo>& textures() const { return textures_; }
    const std::vector<FrameInfo>& frames() const { return frames_; }

    std::vector<std::uint8_t> build() const {
        ByteWriter pal;
        if (version_ == 4 || version_ == 5) {
            const Palette none;
            const Palette& p = palettes_.empty() ? none : palettes_.front();
            pal.u32(static_cast<std::uint32_t>(p.size()));
            for (Argb c : p)
                pal.colour(c);
        } else if (version_ == 6) {
            pal.u32(static_cast<std::uint32_t>(palettes_.size()));
            for (const Palette& p : palettes_) {
                pal.u32(static_cast<std::uint32_t>(p.size()));
                for (Argb c : p)
                    pal.colour(c);
            }
        }
        ByteWriter tex;
        for (const TextureInfo& t : textures_) {
            tex.u32(t.reserved).u32(t.format).u32(t.index).u32(t.compressedSize);
            tex.u32(t.rawSize).u32(t.width).u32(t.height);
        }
        ByteWriter index;
        for (const FrameInfo& f : frames_) {
            index.u32(f.format);
            if (f.format == kLink) {
                index.i32(f.linkTarget);
                continue;
            }
            index.u32(f.compression).u32(f.width).u32(f.height).u32(f.dataSize);
            index.i32(f.baseX).i32(f.baseY).u32(f.frameWidth).u32(f.frameHeight);
            if (f.format > kLink) {
                index.u32(0).u32(f.textureIndex).u32(f.left).u32(f.top).u32(f.right);
                index.u32(f.bottom).u32(0);
            }
        }
        index.zeros(indexPadding_);

        const std::size_t headerSize = version_ == 5 ? 40 : 32;
        const std::size_t total = headerSize + pal.bytes().size() + tex.bytes().size() +
                                  index.bytes().size() + textureData_.size() + frameData_.size();
        ByteWriter out;
        if (olderMagic_) {
            out.text("Neople Image File").zeros(1).zeros(6);
        } else {
            out.text("Neople Img File").zeros(1);
            out.u32(indexSize_.value_or(static_cast<std::uint32_t>(index.bytes().size()))).u32(0);
        }
        out.u32(version_).u32(frameCount_.value_or(static_cast<std::uint32_t>(frames_.size())));
        if (version_ == 5) {
            out.u32(textureCount_.value_or(static_cast<std::uint32_t>(textures_.size())));
            out.u32(static_cast<std::uint32_t>(total));
        }
        out.raw(pal.bytes()).raw(tex.bytes()).raw(index.bytes());
        out.raw(textureData_).raw(frameData_);
        return out.bytes();
    }
    ByteStream stream() const { return ByteStream::fromBytes(build()); }

  private:
    std::uint32_t version_;
    bool olderMagic_ = false;
    std::vector<Palette> palettes_;
    std::vector<TextureInfo> textures_;
    std::vector<std::uint8_t> textureData_;
    std::vector<FrameInfo> frames_;
    std::vector<std::uint8_t> frameData_;
    std::optional<std::uint32_t> indexSize_, frameCount_, textureCount_;
    std::size_t indexPadding_ = 0;
};

// ---- Sample IMGs with known pictures ----

// Version 2, frame 0: 2 × 2 ARGB8888, zlib; frame 1: link to frame 0.
inline const std::array<Argb, 4> kSampleV2Pixels = {Argb(255, 200, 10, 20), Argb(128, 0, 255, 0),
                                                    Argb(0, 0, 0, 0), Argb(255, 1, 2, 3)};
// Base point and frame domain shared by the sample frames.
inline constexpr std::int32_t kSampleBaseX = -3, kSampleBaseY = 5;
inline constexpr std::uint32_t kSampleFrameWidth = 10, kSampleFrameHeight = 12;

inline FrameInfo samplePlainFrame(std::uint32_t format, std::uint32_t width, std::uint32_t height) {
    FrameInfo f;
    f.format = format;
    f.compression = kCompressionZlib;
    f.width = width;
    f.height = height;
    f.baseX = kSampleBaseX;
    f.baseY = kSampleBaseY;
    f.frameWidth = kSampleFrameWidth;
    f.frameHeight = kSampleFrameHeight;
    return f;
}

inline ImgBuilder sampleV2Img() {
    ByteWriter pixels;
    for (Argb c : kSampleV2Pixels)
        pixels.pixel8888(c);
    ImgBuilder b(2);
    b.plainFrame(samplePlainFrame(kArgb8888, 2, 2), zlibBytes(pixels.bytes())).linkFrame(0);
    return b;
}

// The same frames under the older magic, which stores no index size.
inline ImgBuilder sampleOlderMagicV2Img() {
    ImgBuilder b = sampleV2Img();
    b.olderMagic();
    return b;
}

// Version 4: one 3-colour palette; frame 0: 2 × 2 indexed, zlib; frame 1: link to frame 0.
inline const Palette kSampleV4Palette = {Argb(255, 10, 20, 30), Argb(0, 0, 0, 0),
                                         Argb(128, 250, 128, 7)};
inline const std::array<std::uint8_t, 4> kSampleV4Indices = {0, 2, 1, 2};

inline ImgBuilder sampleV4Img() {
    ImgBuilder b(4);
    b.palette(kSampleV4Palette)
        .plainFrame(samplePlainFrame(kArgb1555, 2, 2), zlibBytes(kSampleV4Indices))
        .linkFrame(0);
    return b;
}

// Version 6: two 2-colour palettes; frame 0: 3 × 1 indexed, zlib.
inline const std::vector<Palette> kSampleV6Palettes = {{Argb(255, 255, 0, 0), Argb(255, 0, 0, 255)},
                                                       {Argb(255, 0, 255, 0), Argb(64, 9, 9, 9)}};
inline const std::array<std::uint8_t, 3> kSampleV6Indices = {1, 0, 1};

inline ImgBuilder sampleV6Img() {
    ImgBuilder b(6);
    for (const Palette& p : kSampleV6Palettes)
        b.palette(p);
    b.plainFrame(samplePlainFrame(kArgb1555, 3, 1), zlibBytes(kSampleV6Indices));
    return b;
}

// A DDS file of one 4 × 4 DXT5 block, every pixel opaque red 248 (565 red widened).
inline std::vector<std::uint8_t> sampleDxt5Dds() {
    ByteWriter d;
    d.u32(0x20534444).u32(124).u32(0x81007).u32(4).u32(4).u32(16).u32(0).u32(0);
    d.zeros(9 * 4).u32(0x5454564E).u32(0x00020008).u32(32).u32(4).u32(0x35545844);
    d.zeros(5 * 4).u32(0x1000).zeros(4 * 4);
    // Alpha 0 and 255 with every index 1 (255); colour endpoints both 0xF800, every index 1.
    d.raw(std::array<std::uint8_t, 8>{0, 255, 0x49, 0x92, 0x24, 0x49, 0x92, 0x24});
    d.raw(std::array<std::uint8_t, 8>{0x00, 0xF8, 0x00, 0xF8, 0x55, 0x55, 0x55, 0x55});
    return d.bytes();
}
inline constexpr Argb kSampleTextureColour{255, 248, 0, 0};

// Version 5: a texture record of 8192 × 8192 (its data the small sample texture) cut whole by
// `count` texture references: a few hundred bytes whose records claim count × 256 MiB of pixels.
inline ImgBuilder textureCutWholeImg(int count) {
    TextureInfo t;
    t.format = kDxt5;
    t.width = t.height = 8192;
    ImgBuilder b(5);
    b.texture(t, zlibBytes(sampleDxt5Dds()));
    for (int k = 0; k < count; ++k) {
        FrameInfo f;
        f.format = kDxt5;
        f.compression = kCompressionZlibTexture;
        f.right = f.bottom = 8192;
        b.textureFrame(f);
    }
    return b;
}

// Version 5: one empty palette, one 4 × 4 DXT5 texture; frame 0 shows its rectangle
// [1, 3) × [0, 2); frame 1: link to frame 0.
inline ImgBuilder sampleV5Img() {
    const std::vector<std::uint8_t> dds = sampleDxt5Dds();
    TextureInfo t;
    t.format = kDxt5;
    t.index = 0;
    t.rawSize = static_cast<std::uint32_t>(dds.size());
    t.width = 4;
    t.height = 4;
    FrameInfo f;
    f.format = kDxt5;
    f.compression = kCompressionZlibTexture;
    f.baseX = kSampleBaseX;
    f.baseY = kSampleBaseY;
    f.frameWidth = kSampleFrameWidth;
    f.frameHeight = kSampleFrameHeight;
    f.textureIndex = 0;
    f.left = 1;
    f.top = 0;
    f.right = 3;
    f.bottom = 2;
    ImgBuilder b(5);
    b.texture(t, zlibBytes(dds)).textureFrame(f).linkFrame(0);
    return b;
}

// The IMG the builder describes, loaded.
inline ImgFile Loaded(const ImgBuilder& builder) {
    ImgFile img;
    loadImg(builder.stream(), img);
    return img;
}

}  // namespace vantor::test
