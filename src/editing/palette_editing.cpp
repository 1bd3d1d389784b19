/*
 * Turns what the palette dialogs hold (a row, typed text, a position button) into colours and
 * palette changes of an ImgFile. Palette lookups go through currentPalette and typed numbers
 * through readEditNumber, so the rules for both sit in one place. No state is kept between calls:
 * confirmColourDialog finds the palette, derives the position from its size, then leaves the write
 * to setColor or insertColor.
 */
#include "editing/palette_editing.h"

#include <algorithm>
#include <limits>

#include "containers/img_editing.h"

namespace vantor {

namespace {

constexpr std::uint32_t kPreviewWidth = 180;
constexpr std::uint32_t kPreviewHeight = 120;
constexpr std::uint32_t kPreviewHalf = 90;

// Plain comparisons, unlike isspace and isdigit, give the same answer in every locale and accept a
// negative char, such as a byte of UTF-8 text.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::int32_t currentPaletteRow(std::int32_t schemeSelection) {
    return schemeSelection < 0 ? 0 : schemeSelection;
}

// The pointer refers into img.palettes, so it must not be used after a change that adds or removes
// palettes.
const Palette* currentPalette(const ImgFile& img, std::int32_t row) {
    if ((img.version == 4 || img.version == 5) && !img.palettes.empty())
        return &img.palettes.front();
    if (img.version == 6 && row >= 0 && static_cast<std::size_t>(row) < img.palettes.size())
        return &img.palettes[static_cast<std::size_t>(row)];
    return nullptr;
}

std::int32_t readEditNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    // Just one sign is taken: in "--5" the second minus is no digit, so the result is 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a magnitude held just past the 32-bit range, so long digit runs cannot
    // overflow.
    constexpr std::int64_t kCeiling = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // The earlier magnitude is at most 2^31, so ten times it plus 9 fits easily in 64 bits.
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kCeiling);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // "-2147483648" passes through exactly, while "2147483648" is held at 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::uint8_t colourFieldByte(std::string_view text) {
    // The limits of readEditNumber apply before the mask: "9999999999" becomes 2147483647, whose
    // low byte is 255. The step through uint32_t makes the wrap of negative values explicit.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(readEditNumber(text)) & 0xFF);
}

Argb colourFromFields(std::string_view alpha, std::string_view red, std::string_view green,
                      std::string_view blue) {
    return Argb(colourFieldByte(alpha), colourFieldByte(red), colourFieldByte(green),
                colourFieldByte(blue));
}

std::optional<Argb> colourFromFieldsInRange(std::string_view alpha, std::string_view red,
                                            std::string_view green, std::string_view blue) {
    std::uint8_t channels[4] = {};
    const std::string_view fields[4] = {alpha, red, green, blue};
    for (int i = 0; i < 4; ++i) {
        const std::int32_t value = readEditNumber(fields[i]);
        // An empty field reads as 0 and "12x" as 12, so both are accepted; the check concerns the
        // value, not the spelling.
        if (value < 0 || value > 255) return std::nullopt;
        channels[i] = static_cast<std::uint8_t>(value);
    }
    return Argb(channels[0], channels[1], channels[2], channels[3]);
}

bool paletteFull(const ImgFile& img, std::int32_t row) {
    const Palette* palette = currentPalette(img, row);
    return palette != nullptr && palette->size() >= kMaxPaletteColours;
}

std::int32_t colourPosition(ColourPosition choice, std::int32_t selected, std::size_t paletteSize) {
    switch (choice) {
        case ColourPosition::kBeforeCurrent:
            return selected;
        case ColourPosition::kAfterCurrent:
            // With nothing selected (-1) this gives 0, the front of the list. The largest index is
            // returned as it is because adding 1 would overflow.
            return selected < std::numeric_limits<std::int32_t>::max() ? selected + 1 : selected;
        case ColourPosition::kListEnd:
            return static_cast<std::int32_t>(
                std::min<std::size_t>(paletteSize, std::numeric_limits<std::int32_t>::max()));
        case ColourPosition::kNone:
            break;
    }
    return 0;
}

bool confirmColourDialog(ImgFile& img, std::int32_t row, ColourDialogMode mode,
                         ColourPosition choice, std::int32_t selected, Argb colour) {
    const Palette* palette = currentPalette(img, row);
    if (palette == nullptr) return false;
    const std::int32_t position = colourPosition(choice, selected, palette->size());
    // Replacing comes before the size check because it adds no colour: a palette of 256 can still
    // have its colours replaced, but takes no insert.
    if (mode == ColourDialogMode::kReplace) return setColor(img, row, position, colour);
    if (palette->size() >= kMaxPaletteColours) return false;
    return insertColor(img, row, position, colour);
}

PixelMatrix colourDialogPreview(Argb fields, std::optional<Argb> current) {
    PixelMatrix preview;
    preview.allocate(kPreviewWidth, kPreviewHeight);
    const Argb left(fields.red, fields.green, fields.blue);
    // Without a current colour both halves are the same, so the preview is one plain area.
    const Argb right = current ? Argb(current->red, current->green, current->blue) : left;
    for (std::uint32_t y = 0; y < kPreviewHeight; ++y) {
        for (std::uint32_t x = 0; x < kPreviewWidth; ++x)
            preview.at(y, x) = x < kPreviewHalf ? left : right;
    }
    return preview;
}

}  // namespace vantor
