/*
 * Converts palettes and index data to and from three small binary layouts. Each layout has an
 * encoder and a reader that work on bytes in memory, and path versions that add only the loading
 * or saving through ByteStream. Colour tables have no magic and are told apart by their length,
 * with big-endian fields; the other two start with a magic and are read as little-endian. Readers
 * build their result separately, so the caller's object is replaced only on success.
 */
#include "codecs/palette_files.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace vantor {

namespace {

// Both magics are eight bytes long, so the first header number sits at offset 8. They already
// differ within the four bytes compared: "VaCo" against "Vant".
constexpr std::string_view kCidMagic = "VaColour";
constexpr std::string_view kPidMagic = "VantorIx";
// Only this much of either magic is compared on reading.
constexpr std::size_t kComparedMagic = 4;
// Eight bytes of magic plus one 32-bit number here, and plus two in the index-data header.
constexpr std::size_t kCidHeaderSize = 12;
constexpr std::size_t kPidHeaderSize = 16;
constexpr std::size_t kActEntries = 256;
constexpr std::size_t kActCountOffset = kActTableSize;

bool startsWithMagic(std::span<const std::uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= kComparedMagic &&
           std::memcmp(bytes.data(), magic.data(), kComparedMagic) == 0;
}

// The caller must have checked that four bytes exist at offset. Each byte is widened before its
// shift, as a byte of 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t u32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

}  // namespace

ByteStream encodeAct(const Palette& palette) {
    ByteStream out(kActFileSize);
    const std::size_t entries = std::min(palette.size(), kActEntries);
    // 0xFFFF, "none", unless a colour is transparent: an index of 0 would empty colour 0 of a
    // palette that has no transparent colour when the table is read back.
    std::size_t transparent = 0xFFFF;
    // All 256 triples are written even for a short palette, which keeps the count at offset 768.
    // When several colours are transparent the last one wins.
    for (std::size_t i = 0; i < kActEntries; ++i) {
        const Argb c = i < entries ? palette[i] : Argb();
        out.appendByte(c.red);
        out.appendByte(c.green);
        out.appendByte(c.blue);
        if (i < entries && c.alpha == 0) transparent = i;
    }
    // A larger count would wrap round to a small one that reads back as a valid table.
    const std::size_t count =
        std::min<std::size_t>(palette.size(), std::numeric_limits<std::uint16_t>::max());
    // High byte first: 16 colours give 0x00 0x10. A palette of 300 is stored as 300, a count that
    // readAct refuses.
    out.appendByte(static_cast<std::uint8_t>(count >> 8));
    out.appendByte(static_cast<std::uint8_t>(count));
    out.appendByte(static_cast<std::uint8_t>(transparent >> 8));
    out.appendByte(static_cast<std::uint8_t>(transparent));
    return out;
}

bool writeAct(const Palette& palette, const std::string& path) {
    return encodeAct(palette).saveToFile(path);
}

bool readAct(std::span<const std::uint8_t> bytes, Palette& palette) {
    std::size_t count = kActEntries;
    // 0xFFFF: no transparent colour.
    std::size_t transparent = 0xFFFF;
    // The length alone decides the form: the longer one carries the two trailing fields, the bare
    // table keeps the defaults above.
    if (bytes.size() == kActFileSize) {
        count = std::size_t{bytes[kActCountOffset]} << 8 | bytes[kActCountOffset + 1];
        if (count == 0 || count > kActEntries) return false;
        // The high byte is written as 0 and read only to tell "none" (0xFFFF) from an index.
        if (bytes[kActCountOffset + 2] != 0xFF || bytes[kActCountOffset + 3] != 0xFF) {
            transparent = bytes[kActCountOffset + 3];
            // Checked against the count rather than 256, so an index pointing past the colours in
            // use rejects the table.
            if (transparent >= count) return false;
        }
    } else if (bytes.size() != kActTableSize) {
        return false;
    }
    Palette colours;
    colours.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        colours.emplace_back(bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]);
    }
    // The count is at most 256, so 0xFFFF never passes this test and "none" leaves the colours
    // alone.
    if (transparent < count) colours[transparent] = Argb();
    palette = std::move(colours);
    return true;
}

bool readAct(const std::string& path, Palette& palette) {
    ByteStream file;
    return file.loadFromFile(path) && readAct(file.bytes(), palette);
}

ByteStream encodeCid(const Palette& palette) {
    // The cap matches the 32-bit count field and also limits the bytes appended, so the two agree.
    const std::size_t count =
        std::min<std::size_t>(palette.size(), std::numeric_limits<std::uint32_t>::max());
    ByteStream out(kCidHeaderSize + 4 * std::uint64_t{count});
    out.appendText(kCidMagic);
    out.appendU32(static_cast<std::uint32_t>(count));
    // Argb's bytes are already alpha, red, green, blue.
    out.appendBytes({reinterpret_cast<const std::uint8_t*>(palette.data()), 4 * count});
    return out;
}

bool writeCid(const Palette& palette, const std::string& path) {
    return encodeCid(palette).saveToFile(path);
}

std::optional<Palette> readCid(std::span<const std::uint8_t> bytes) {
    // Both checks come before the count is read at offset 8; the length check also keeps the
    // subtraction below from wrapping.
    if (!startsWithMagic(bytes, kCidMagic) || bytes.size() < kCidHeaderSize) return std::nullopt;
    // The count is bounded by the colours actually present.
    const std::size_t declared = u32At(bytes, 8);
    // A file of 26 bytes declaring 10 colours gives (26 - 12) / 4 = 3, and the 2 bytes left over
    // are ignored. Bytes beyond the declared count are ignored too.
    const std::size_t count = std::min(declared, (bytes.size() - kCidHeaderSize) / 4);
    Palette colours(count);
    // Copies straight into the colours, relying on the same Argb byte order as encodeCid. An empty
    // vector may have a null data pointer, so that case skips the copy.
    if (count > 0) std::memcpy(colours.data(), bytes.data() + kCidHeaderSize, 4 * count);
    return colours;
}

// Keeps a failed load apart from bytes that are not a palette file, which the byte version reports
// as nullopt.
PaletteFileStatus readCid(const std::string& path, Palette& colours) {
    ByteStream file;
    if (!file.loadFromFile(path)) return PaletteFileStatus::kUnreadable;
    std::optional<Palette> read = readCid(file.bytes());
    if (!read) return PaletteFileStatus::kNotRecognised;
    colours = std::move(*read);
    return PaletteFileStatus::kOk;
}

// No index count is stored and none is compared with width * height; the reader takes everything
// up to the end of the file.
ByteStream encodePid(std::uint32_t width, std::uint32_t height,
                     std::span<const std::uint8_t> indices) {
    ByteStream out(kPidHeaderSize + std::uint64_t{indices.size()});
    out.appendText(kPidMagic);
    out.appendU32(width);
    out.appendU32(height);
    out.appendBytes(indices);
    return out;
}

bool writePid(std::uint32_t width, std::uint32_t height, std::span<const std::uint8_t> indices,
              const std::string& path) {
    return encodePid(width, height, indices).saveToFile(path);
}

std::optional<PidData> readPid(std::span<const std::uint8_t> bytes) {
    // Exactly 16 bytes are enough: a file with only a header gives its size and no indices.
    if (!startsWithMagic(bytes, kPidMagic) || bytes.size() < kPidHeaderSize) return std::nullopt;
    PidData data;
    data.width = u32At(bytes, 8);
    data.height = u32At(bytes, 12);
    data.indices.assign(bytes.begin() + kPidHeaderSize, bytes.end());
    return data;
}

PaletteFileStatus readPid(const std::string& path, PidData& data) {
    ByteStream file;
    if (!file.loadFromFile(path)) return PaletteFileStatus::kUnreadable;
    std::optional<PidData> read = readPid(file.bytes());
    if (!read) return PaletteFileStatus::kNotRecognised;
    // Reached only after a successful parse, so both error returns leave data as it was.
    data = std::move(*read);
    return PaletteFileStatus::kOk;
}

}  // namespace vantor
