#pragma once
// ImgFile: an IMG sprite in memory, as its six file sections and the parsed records they hold.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "io/byte_stream.h"
#include "pixels/argb.h"

namespace vantor {

// One frame record. Link frames carry only format and linkTarget; texture-reference frames
// also the texture fields; every other frame has linkTarget -1 and zero texture fields.
struct FrameInfo {
    std::uint32_t format = 0;
    std::uint32_t compression = 0;
    std::uint32_t dataSize = 0;
    std::int32_t baseX = 0;
    std::int32_t baseY = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t frameWidth = 0;
    std::uint32_t frameHeight = 0;
    std::int32_t linkTarget = -1;
    std::uint32_t textureIndex = 0;
    std::uint32_t left = 0;
    std::uint32_t top = 0;
    std::uint32_t right = 0;
    std::uint32_t bottom = 0;

    bool operator==(const FrameInfo&) const = default;
};

// One texture record of a version-5 IMG.
struct TextureInfo {
    std::uint32_t format = 0;
    std::uint32_t index = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t reserved = 1;

    bool operator==(const TextureInfo&) const = default;
};

// Byte sizes of the three frame record kinds and of a texture record.
inline constexpr std::uint32_t kLinkRecordSize = 8;
inline constexpr std::uint32_t kPlainRecordSize = 36;
inline constexpr std::uint32_t kTextureRefRecordSize = 64;
inline constexpr std::uint32_t kTextureRecordSize = 28;
// indexSize of a file with the older magic, which does not store it.
inline constexpr std::uint32_t kIndexSizeUnknown = 0xFFFFFFFF;

// The six sections, numbered as section() counts them.
enum ImgSection : int {
    kHeaderSection = 1,
    kPaletteSection = 2,
    kTextureTableSection = 3,
    kFrameIndexSection = 4,
    kTextureDataSection = 5,
    kFrameDataSection = 6,
};

struct ImgFile {
    ImgFile() = default;
    // resetImg, then loadImgFile; an unreadable file leaves the IMG reset.
    explicit ImgFile(const std::string& path);

    // The file's sections, byte for byte; section 2 is the palette block.
    ByteStream header, paletteBlock, textureTable, frameIndex, textureData, frameData;

    std::uint32_t version = 0;
    std::uint32_t frameCount = 0;
    std::uint32_t indexSize = 0;
    std::uint32_t textureCount = 0;
    std::uint32_t totalSize = 0;

    std::vector<Palette> palettes;
    std::vector<TextureInfo> textures;
    std::vector<FrameInfo> frames;

    // Bytes after the data the records declare that were left unread (a long tail no frame
    // uses, see NpkPack::loadEntryImg); 0 when the IMG was read whole.
    std::uint64_t unreadTail = 0;
};

// Parses a whole IMG file from the stream's first byte; the source's position is not used or
// moved. False on an unknown magic or a version other than 2, 4, 5, 6, and the IMG is then left
// as it was. Counts are bounded by the bytes present: a damaged file loads the records it really
// contains (frame records only within the index size the header declares), and frameCount and
// textureCount become the numbers of records loaded. Every byte lands in a section: bytes that
// make no whole record (index gap, a partial record or colour of a truncated file) stay at the
// end of their section, so serialising an unedited IMG gives the source back. With the older
// magic, which stores no index size, the data sections follow the last frame record.
bool loadImg(const ByteStream& source, ImgFile& img);
// loadFromFile then loadImg; false when either fails.
bool loadImgFile(const std::string& path, ImgFile& img);
// The six sections concatenated into the unallocated `dest`; true.
bool serialize(const ImgFile& img, ByteStream& dest);
// Sum of the six section lengths.
std::uint64_t totalSize(const ImgFile& img);
// Replaces the IMG with an empty one of `version`; false (IMG untouched) unless 2, 4, 5 or 6.
bool createImg(ImgFile& img, std::uint32_t version);
// Releases the sections, zeroes the header values and clears the lists; true.
bool resetImg(ImgFile& img);
// What keeps an IMG from being edited without losing or misplacing bytes, worst first.
enum class ImgDefect {
    kNone,
    kHeaderCut,     // the file ends inside the fixed header
    kPalettesCut,   // the palette block holds fewer palettes or colours than it counts
    kTexturesCut,   // fewer texture records or texture data bytes than the IMG counts
    kFramesCut,     // the header counts frame records that are not whole inside the index
    kFrameDataCut,  // less frame data than the frame records claim
    kTailUnread,    // bytes after the declared data were not read: an edit would drop them
    kIndexGap,      // index bytes after the last record: edits keep them, rebuilds cannot
};
// The IMG's worst defect; kNone for a sound IMG and for versions other than 2, 4, 5, 6.
ImgDefect imgDefect(const ImgFile& img);
// Where the IMG's data sections start (the bytes of header, palettes, texture table and frame
// index), and where the data its records declare ends (that plus the textures' compressedSize
// and the plain frames' dataSize).
std::uint64_t imgRecordsLength(const ImgFile& img);
std::uint64_t imgDeclaredLength(const ImgFile& img);
// True when edits can keep every byte: no defect, or only an index gap (kept behind the
// records).
bool editableInPlace(const ImgFile& img);
// One line in English saying why an IMG with `defect` cannot be edited; empty for kNone.
const char* defectText(ImgDefect defect);

// Section 1..6 (header .. frameData); nullptr for any other number.
ByteStream* section(ImgFile& img, int number);
const ByteStream* section(const ImgFile& img, int number);

}  // namespace vantor
