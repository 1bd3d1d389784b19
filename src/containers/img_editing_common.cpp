/*
 * Keeps an IMG's header bytes and count fields in step with its lists and sections, and resolves
 * signed indices for the editing operations. An edit that inserts bytes calls makeRoom before its
 * first change, so that the insertion need not allocate, and updateHeader after its last, because
 * the new values are read from the edited lists and sections.
 */
#include <cstring>
#include <span>
#include <string_view>

#include "containers/img_editing_internal.h"

namespace vantor::editing {
namespace {

// The magics with their zero bytes: the older one fills offsets 0-17, where the current layout
// keeps the shorter magic and indexSize.
constexpr std::string_view kOlderMagic{"Neople Image File", 18};
constexpr std::string_view kMagic{"Neople Img File", 16};
constexpr std::uint64_t kIndexSizeOffset = 16;
constexpr std::uint64_t kReservedOffset = 20;
constexpr std::uint64_t kFrameCountOffset = 28;
constexpr std::uint64_t kTextureCountOffset = 32;
constexpr std::uint64_t kTotalSizeOffset = 36;

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view text) {
    return bytes.size() >= text.size() && std::memcmp(bytes.data(), text.data(), text.size()) == 0;
}

// Writes a header field only where the header has it.
bool writeField(ByteStream& header, std::uint64_t offset, std::uint32_t value) {
    if (header.length() < offset + 4) return false;
    return header.overwriteU32(offset, value);
}

}  // namespace

// A 36-byte insertion into a full 100-byte stream reserves 280 bytes, room for five such
// insertions, so a run of appends reallocates less often.
void makeRoom(ByteStream& s, std::uint64_t n) {
    if (n > 0 && (!s.isAllocated() || s.length() + n > s.capacity())) s.reserve(s.length() + 5 * n);
}

void updateHeader(ImgFile& img) noexcept {
    ByteStream& header = img.header;
    // This has to come first: the test for the current magic below then succeeds, and indexSize
    // replaces the older magic's bytes at offsets 16 and 17.
    if (startsWith(header.bytes(), kOlderMagic) && header.length() >= kReservedOffset + 4) {
        std::memcpy(header.mutableBytes().data(), kMagic.data(), kMagic.size());
        header.overwriteU32(kReservedOffset, 0);
    }
    const auto indexSize = static_cast<std::uint32_t>(img.frameIndex.length());
    if (startsWith(header.bytes(), kMagic) && writeField(header, kIndexSizeOffset, indexSize))
        img.indexSize = indexSize;

    img.frameCount = static_cast<std::uint32_t>(img.frames.size());
    writeField(header, kFrameCountOffset, img.frameCount);
    if (img.version == 5) {
        img.textureCount = static_cast<std::uint32_t>(img.textures.size());
        img.totalSize = static_cast<std::uint32_t>(totalSize(img));
        writeField(header, kTextureCountOffset, img.textureCount);
        writeField(header, kTotalSizeOffset, img.totalSize);
    }
}

// With n = 5, -1 becomes 5 and -6 becomes 0, while -7 and 6 are refused; `i` changes only on
// success.
bool insertionIndex(std::int32_t& i, std::size_t n) {
    std::int64_t k = i;
    if (k < 0) k += static_cast<std::int64_t>(n) + 1;
    if (k < 0 || k > static_cast<std::int64_t>(n)) return false;
    i = static_cast<std::int32_t>(k);
    return true;
}

// With n = 5, -1 becomes 4 and -5 becomes 0, while 5 is refused; an empty list refuses every
// index.
bool existingIndex(std::int32_t& i, std::size_t n) {
    std::int64_t k = i;
    if (k < 0) k += static_cast<std::int64_t>(n);
    if (k < 0 || k >= static_cast<std::int64_t>(n)) return false;
    i = static_cast<std::int32_t>(k);
    return true;
}

}  // namespace vantor::editing
