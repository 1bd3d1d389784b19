#include "containers/img_file.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace vantor {
namespace {

constexpr std::string_view kMagic = "Neople Img File";
constexpr std::string_view kOlderMagic = "Neople Image File";
constexpr std::uint64_t kMagicFieldWidth = 20;
constexpr std::uint64_t kIndexSizeOffset = 16;
constexpr std::uint64_t kVersionOffset = 24;
constexpr std::uint32_t kColourSize = 4;
constexpr std::uint32_t kHeaderSize = 32;
constexpr std::uint32_t kHeaderSizeV5 = 40;

bool isSupportedVersion(std::uint32_t version) {
    return version == 2 || version == 4 || version == 5 || version == 6;
}

// A read cursor over the source's bytes, so the caller's stream keeps its own position.
// Every read is bounded by `end`, which never lies past the source.
class Cursor {
  public:
    explicit Cursor(const ByteStream& source) : src_(source), end_(source.length()) {}

    std::uint64_t position() const { return pos_; }
    std::uint64_t left() const { return pos_ < end_ ? end_ - pos_ : 0; }
    void seek(std::uint64_t offset) { pos_ = std::min(offset, src_.length()); }
    void limitTo(std::uint64_t end) { end_ = std::min(end, src_.length()); }

    bool readU32(std::uint32_t& value) {
        if (left() < 4) return false;
        value = src_.u32At(pos_);
        pos_ += 4;
        return true;
    }
    // Little-endian u32 at `offset` bytes past the cursor; the caller has checked left().
    std::uint32_t peekU32(std::uint64_t offset) const { return src_.u32At(pos_ + offset); }
    std::int32_t peekI32(std::uint64_t offset) const {
        return static_cast<std::int32_t>(peekU32(offset));
    }
    void skip(std::uint64_t n) { pos_ += std::min(n, left()); }

    // A stream holding the source bytes [from, to).
    ByteStream slice(std::uint64_t from, std::uint64_t to) const {
        return ByteStream::fromBytes(src_.bytes().subspan(from, to - from));
    }

  private:
    const ByteStream& src_;
    std::uint64_t end_;
    std::uint64_t pos_ = 0;
};

// The 20-byte magic field cut at its first zero byte; empty when the source is shorter.
std::string_view magicText(const ByteStream& source) {
    if (source.length() < kMagicFieldWidth) return {};
    const auto* p = reinterpret_cast<const char*>(source.bytes().data());
    const void* zero = std::memchr(p, 0, kMagicFieldWidth);
    return {p, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - p)
                    : static_cast<std::size_t>(kMagicFieldWidth)};
}

// A colour count and its colours (R, G, B, A each); only colours wholly present are read.
// False when the file ends before the count or before the last colour it counts.
bool readPalette(Cursor& in, Palette& palette) {
    std::uint32_t count = 0;
    if (!in.readU32(count)) return false;
    const std::uint64_t n = std::min<std::uint64_t>(count, in.left() / kColourSize);
    palette.reserve(n);
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint32_t rgba = in.peekU32(0);
        palette.emplace_back(static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba),
                             static_cast<std::uint8_t>(rgba >> 8),
                             static_cast<std::uint8_t>(rgba >> 16));
        in.skip(kColourSize);
    }
    return n == count;
}

// The palette block of the IMG's version; false when the file ends inside it.
bool readPalettes(Cursor& in, ImgFile& img) {
    if (img.version == 4 || img.version == 5) {
        // Exactly one palette, even when its count is cut off.
        img.palettes.emplace_back();
        return readPalette(in, img.palettes.back());
    }
    if (img.version == 6) {
        std::uint32_t count = 0;
        if (!in.readU32(count)) return false;
        img.palettes.reserve(std::min<std::uint64_t>(count, in.left() / 4));
        for (std::uint32_t i = 0; i < count; ++i) {
            if (in.left() < 4) return false;
            Palette palette;
            const bool whole = readPalette(in, palette);
            img.palettes.push_back(std::move(palette));
            if (!whole) return false;
        }
    }
    return true;
}

// Reads up to `count` texture records; false when the file ends before the last one.
bool readTextures(Cursor& in, std::uint32_t count, ImgFile& img) {
    const std::uint64_t n = std::min<std::uint64_t>(count, in.left() / kTextureRecordSize);
    img.textures.reserve(n);
    for (std::uint64_t i = 0; i < n; ++i) {
        TextureInfo t;
        t.reserved = in.peekU32(0);
        t.format = in.peekU32(4);
        t.index = in.peekU32(8);
        t.compressedSize = in.peekU32(12);
        t.rawSize = in.peekU32(16);
        t.width = in.peekU32(20);
        t.height = in.peekU32(24);
        img.textures.push_back(t);
        in.skip(kTextureRecordSize);
    }
    return n == count;
}

std::uint32_t recordSize(std::uint32_t format) {
    if (format == kLink) return kLinkRecordSize;
    return format < kLink ? kPlainRecordSize : kTextureRefRecordSize;
}

// Reads up to `count` frame records; a record that is not wholly present ends the list.
// False when it ends before `count` records.
bool readFrames(Cursor& in, std::uint32_t count, ImgFile& img) {
    img.frames.reserve(std::min<std::uint64_t>(count, in.left() / kLinkRecordSize));
    for (std::uint32_t i = 0; i < count; ++i) {
        if (in.left() < 4) return false;
        const std::uint32_t format = in.peekU32(0);
        const std::uint32_t size = recordSize(format);
        if (in.left() < size) return false;
        FrameInfo f;
        f.format = format;
        if (format == kLink) {
            f.linkTarget = in.peekI32(4);
        } else {
            f.compression = in.peekU32(4);
            f.width = in.peekU32(8);
            f.height = in.peekU32(12);
            f.dataSize = in.peekU32(16);
            f.baseX = in.peekI32(20);
            f.baseY = in.peekI32(24);
            f.frameWidth = in.peekU32(28);
            f.frameHeight = in.peekU32(32);
            if (format > kLink) {
                f.textureIndex = in.peekU32(40);
                f.left = in.peekU32(44);
                f.top = in.peekU32(48);
                f.right = in.peekU32(52);
                f.bottom = in.peekU32(56);
            }
        }
        img.frames.push_back(f);
        in.skip(size);
    }
    return true;
}

}  // namespace

ImgFile::ImgFile(const std::string& path) {
    resetImg(*this);
    loadImgFile(path, *this);
}

bool loadImg(const ByteStream& source, ImgFile& img) {
    ImgFile out;
    const std::string_view magic = magicText(source);
    if (magic == kMagic) {
        out.indexSize = source.u32At(kIndexSizeOffset);
    } else if (magic == kOlderMagic) {
        out.indexSize = kIndexSizeUnknown;
    } else {
        return false;
    }

    Cursor in(source);
    in.seek(kVersionOffset);
    if (!in.readU32(out.version) || !isSupportedVersion(out.version)) return false;
    std::uint32_t frameCount = 0, textureCount = 0;
    in.readU32(frameCount);
    if (out.version == 5) {
        in.readU32(textureCount);
        in.readU32(out.totalSize);
    }
    const std::uint64_t headerSize = out.version == 5 ? kHeaderSizeV5 : kHeaderSize;
    const std::uint64_t end = source.length();

    // Bytes that a stage cannot place in whole records (the file ends inside it) stay at the end
    // of that stage's section, so that the sections always add up to the source, byte for byte.
    // Edits check the counts against the lists (imgDefect) before they touch such an IMG.
    const auto finish = [&out, &img] {
        out.frameCount = static_cast<std::uint32_t>(out.frames.size());
        out.textureCount = static_cast<std::uint32_t>(out.textures.size());
        img = std::move(out);
        return true;
    };
    if (in.position() < headerSize) {
        out.header = in.slice(0, end);
        if (out.version == 4 || out.version == 5) out.palettes.assign(1, Palette());
        return finish();
    }
    out.header = in.slice(0, headerSize);

    const std::uint64_t paletteStart = in.position();
    if (!readPalettes(in, out)) {
        out.paletteBlock = in.slice(paletteStart, end);
        return finish();
    }
    out.paletteBlock = in.slice(paletteStart, in.position());

    const std::uint64_t textureStart = in.position();
    if (out.version == 5 && !readTextures(in, textureCount, out)) {
        out.textureTable = in.slice(textureStart, end);
        return finish();
    }
    out.textureTable = in.slice(textureStart, in.position());

    // The records lie within the index the header declares, and the data starts right after
    // it: records that do not fit and gap bytes after the last record stay in the index. The
    // older magic stores no index size; its data follows the last record.
    const std::uint64_t indexStart = in.position();
    const bool older = magic == kOlderMagic;
    if (!older) in.limitTo(std::min(indexStart + out.indexSize, end));
    const bool allFrames = readFrames(in, frameCount, out);
    const std::uint64_t dataStart =
        older ? (allFrames ? in.position() : end) : std::min(indexStart + out.indexSize, end);
    out.frameIndex = in.slice(indexStart, dataStart);

    std::uint64_t textureBytes = 0;
    for (const TextureInfo& t : out.textures)
        textureBytes += t.compressedSize;
    const std::uint64_t frameDataStart = dataStart + std::min(textureBytes, end - dataStart);
    out.textureData = in.slice(dataStart, frameDataStart);
    out.frameData = in.slice(frameDataStart, end);
    return finish();
}

bool loadImgFile(const std::string& path, ImgFile& img) {
    ByteStream file;
    return file.loadFromFile(path) && loadImg(file, img);
}

std::uint64_t totalSize(const ImgFile& img) {
    std::uint64_t sum = 0;
    for (int i = kHeaderSection; i <= kFrameDataSection; ++i)
        sum += section(img, i)->length();
    return sum;
}

bool serialize(const ImgFile& img, ByteStream& dest) {
    ByteStream out(totalSize(img) + 1000);
    for (int i = kHeaderSection; i <= kFrameDataSection; ++i) {
        const ByteStream& s = *section(img, i);
        out.appendFrom(s, s.length());
    }
    dest = std::move(out);
    return true;
}

bool createImg(ImgFile& img, std::uint32_t version) {
    if (!isSupportedVersion(version)) return false;
    resetImg(img);
    img.version = version;
    if (version == 4 || version == 5) img.palettes.emplace_back();

    const std::uint32_t headerSize = version == 5 ? kHeaderSizeV5 : kHeaderSize;
    img.header.allocate(headerSize);
    img.header.appendText(kMagic);
    img.header.appendByte(0);
    img.header.appendU32(0);  // indexSize
    img.header.appendU32(0);  // reserved
    img.header.appendU32(version);
    img.header.appendU32(0);  // frameCount
    img.paletteBlock.allocate(1024);
    if (version != 2) img.paletteBlock.appendU32(0);
    if (version == 5) {
        img.totalSize = headerSize + 4;
        img.header.appendU32(0);  // textureCount
        img.header.appendU32(img.totalSize);
    }
    img.textureTable.allocate(1024);
    img.frameIndex.allocate(1024);
    img.textureData.allocate(1024);
    img.frameData.allocate(1024);
    return true;
}

bool resetImg(ImgFile& img) {
    img = ImgFile();
    return true;
}

namespace {

constexpr std::uint64_t kFrameCountOffset = 28;
constexpr std::uint64_t kTextureCountOffset = 32;

// True when the palette block holds exactly the counts and colours of the palette list.
bool palettesWhole(const ImgFile& img) {
    const ByteStream& block = img.paletteBlock;
    if (img.version == 2) return block.length() == 0;
    std::uint64_t at = 0;
    const auto countIs = [&block, &at](std::uint64_t n) {
        if (block.length() < at + 4 || block.u32At(at) != n) return false;
        at += 4;
        return true;
    };
    if (img.version == 6 && !countIs(img.palettes.size())) return false;
    for (const Palette& p : img.palettes) {
        if (!countIs(p.size())) return false;
        at += kColourSize * p.size();
        if (img.version != 6) break;
    }
    return block.length() == at;
}

}  // namespace

ImgDefect imgDefect(const ImgFile& img) {
    if (!isSupportedVersion(img.version)) return ImgDefect::kNone;
    const bool v5 = img.version == 5;
    if (img.header.length() < (v5 ? kHeaderSizeV5 : kHeaderSize)) return ImgDefect::kHeaderCut;
    if (!palettesWhole(img)) return ImgDefect::kPalettesCut;
    if (v5) {
        std::uint64_t textureBytes = 0;
        for (const TextureInfo& t : img.textures)
            textureBytes += t.compressedSize;
        if (img.header.u32At(kTextureCountOffset) != img.textures.size() ||
            img.textureTable.length() != kTextureRecordSize * img.textures.size() ||
            img.textureData.length() != textureBytes)
            return ImgDefect::kTexturesCut;
    }
    std::uint64_t records = 0, frameBytes = 0;
    for (const FrameInfo& f : img.frames) {
        records += recordSize(f.format);
        if (f.format < kLink) frameBytes += f.dataSize;
    }
    if (img.header.u32At(kFrameCountOffset) != img.frames.size() ||
        img.frameIndex.length() < records)
        return ImgDefect::kFramesCut;
    if (img.frameData.length() < frameBytes) return ImgDefect::kFrameDataCut;
    if (img.unreadTail != 0) return ImgDefect::kTailUnread;
    if (img.frameIndex.length() > records) return ImgDefect::kIndexGap;
    return ImgDefect::kNone;
}

std::uint64_t imgRecordsLength(const ImgFile& img) {
    return img.header.length() + img.paletteBlock.length() + img.textureTable.length() +
           img.frameIndex.length();
}

std::uint64_t imgDeclaredLength(const ImgFile& img) {
    std::uint64_t length = imgRecordsLength(img);
    for (const TextureInfo& t : img.textures)
        length += t.compressedSize;
    for (const FrameInfo& f : img.frames)
        if (f.format < kLink) length += f.dataSize;
    return length;
}

bool editableInPlace(const ImgFile& img) {
    const ImgDefect d = imgDefect(img);
    return d == ImgDefect::kNone || d == ImgDefect::kIndexGap;
}

const char* defectText(ImgDefect defect) {
    switch (defect) {
        case ImgDefect::kNone:
            return "";
        case ImgDefect::kHeaderCut:
            return "the IMG ends inside its header";
        case ImgDefect::kPalettesCut:
            return "the IMG ends inside its palettes";
        case ImgDefect::kTexturesCut:
            return "the IMG holds fewer textures than it counts";
        case ImgDefect::kFramesCut:
            return "the IMG's header counts frame records that its index does not hold whole";
        case ImgDefect::kFrameDataCut:
            return "the IMG holds less frame data than its frames claim";
        case ImgDefect::kTailUnread:
            return "the IMG is followed by a long run of bytes no frame uses, which were not read";
        case ImgDefect::kIndexGap:
            return "the IMG's index holds bytes after its last frame record";
    }
    return "";
}

const ByteStream* section(const ImgFile& img, int number) {
    switch (number) {
        case kHeaderSection:
            return &img.header;
        case kPaletteSection:
            return &img.paletteBlock;
        case kTextureTableSection:
            return &img.textureTable;
        case kFrameIndexSection:
            return &img.frameIndex;
        case kTextureDataSection:
            return &img.textureData;
        case kFrameDataSection:
            return &img.frameData;
        default:
            return nullptr;
    }
}

ByteStream* section(ImgFile& img, int number) {
    return const_cast<ByteStream*>(section(static_cast<const ImgFile&>(img), number));
}

}  // namespace vantor
