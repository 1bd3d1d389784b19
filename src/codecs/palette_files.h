#pragma once
// The palette and index-data files: Photoshop colour tables (.act), the editor's palette files
// (.cid) and index-data files (.pid).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "io/byte_stream.h"
#include "pixels/argb.h"

namespace vantor {

// Outcome of reading a .cid or .pid file from a path.
enum class PaletteFileStatus {
    kOk,
    kUnreadable,     // the file could not be read
    kNotRecognised,  // the magic (or the header) is not there
};

// Size of an .act file written here: 256 RGB triples, a big-endian count and a transparent
// index. Other programs also write the bare table of 256 triples.
inline constexpr std::size_t kActFileSize = 772;
inline constexpr std::size_t kActTableSize = 768;

// The 772 bytes of the palette as a colour table: the first 256 colours' RGB, the palette size
// as a big-endian count (capped at 0xFFFF) and the last fully transparent colour below 256 as the
// transparent index (0xFFFF, "none", when there is none, so the table reads back unchanged).
ByteStream encodeAct(const Palette& palette);
// Writes encodeAct's bytes to the file; false when the file could not be written.
bool writeAct(const Palette& palette, const std::string& path);
// Reads a colour table. A bare table of 768 bytes gives 256 opaque colours. One of 772 bytes
// gives `count` (1 to 256) opaque colours, and colour `transparent` (its low byte; below the
// count) emptied unless the field is 0xFFFF, "none". Returns false, the palette untouched, for
// any other length, count or transparent index.
bool readAct(std::span<const std::uint8_t> bytes, Palette& palette);
// Reads the file as above; false also when it cannot be read.
bool readAct(const std::string& path, Palette& palette);

// Magic "VaColour", the colour count, then each colour as alpha, red, green, blue.
ByteStream encodeCid(const Palette& palette);
// Writes encodeCid's bytes to the file; false when the file could not be written.
bool writeCid(const Palette& palette, const std::string& path);
// The colours of a palette file; only the magic's first four bytes are compared. A file shorter
// than its count declares gives the complete colours present. nullopt when not recognised.
std::optional<Palette> readCid(std::span<const std::uint8_t> bytes);
// Reads the file as above into `colours` (untouched unless the result is kOk).
PaletteFileStatus readCid(const std::string& path, Palette& colours);

// The index data of one indexed frame: its size and one palette index per pixel.
struct PidData {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> indices;

    bool operator==(const PidData&) const = default;
};

// Magic "VantorIx", width, height, then the index bytes as given (uncompressed).
ByteStream encodePid(std::uint32_t width, std::uint32_t height,
                     std::span<const std::uint8_t> indices);
// Writes encodePid's bytes to the file; false when the file could not be written.
bool writePid(std::uint32_t width, std::uint32_t height, std::span<const std::uint8_t> indices,
              const std::string& path);
// Width, height and every byte after the 16-byte header; only the magic's first four bytes
// are compared and the index count is not checked against the size. nullopt when not
// recognised (wrong magic or a header cut short).
std::optional<PidData> readPid(std::span<const std::uint8_t> bytes);
// Reads the file as above into `data` (untouched unless the result is kOk).
PaletteFileStatus readPid(const std::string& path, PidData& data);

}  // namespace vantor
