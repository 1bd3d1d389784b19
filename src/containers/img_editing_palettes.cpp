#include <utility>

#include "containers/img_editing.h"
#include "containers/img_editing_internal.h"

namespace vantor {
namespace {

void appendColours(ByteStream& block, const Palette& palette) {
    block.appendU32(static_cast<std::uint32_t>(palette.size()));
    for (const Argb c : palette) {
        block.appendByte(c.red);
        block.appendByte(c.green);
        block.appendByte(c.blue);
        block.appendByte(c.alpha);
    }
}

// The palette block of `version` for `palettes`; counts come from the lists, never from the
// old block, whose counts a damaged file may have got wrong.
ByteStream encodePalettes(std::uint32_t version, const std::vector<Palette>& palettes) {
    if (version == 6) {
        std::uint64_t colours = 0;
        for (const Palette& p : palettes)
            colours += p.size();
        ByteStream block((colours + palettes.size()) * 4 + 4000);
        block.appendU32(static_cast<std::uint32_t>(palettes.size()));
        for (const Palette& p : palettes)
            appendColours(block, p);
        return block;
    }
    const Palette none;
    const Palette& first = palettes.empty() ? none : palettes.front();
    ByteStream block(first.size() * 4 + 40);
    appendColours(block, first);
    return block;
}

// The palette that `row` selects in an IMG of `version`, or nullptr.
Palette* paletteAt(std::uint32_t version, std::vector<Palette>& palettes, std::int32_t row) {
    if ((version == 4 || version == 5) && !palettes.empty()) return &palettes.front();
    if (version == 6 && row >= 0 && static_cast<std::size_t>(row) < palettes.size())
        return &palettes[static_cast<std::size_t>(row)];
    return nullptr;
}

// Applies `edit` to the palette `row` selects, on a copy of the list; commits when it
// succeeds, so a failed check or an allocation failure leaves the IMG as it was.
template <typename Edit>
bool editPalette(ImgFile& img, std::int32_t row, Edit edit) {
    if (!editableInPlace(img) || paletteAt(img.version, img.palettes, row) == nullptr) return false;
    std::vector<Palette> palettes = img.palettes;
    if (!edit(*paletteAt(img.version, palettes, row))) return false;
    editing::commitPalettes(img, std::move(palettes));
    return true;
}

}  // namespace

void editing::commitPalettes(ImgFile& img, std::vector<Palette>&& palettes) {
    ByteStream block = encodePalettes(img.version, palettes);
    img.palettes = std::move(palettes);
    img.paletteBlock = std::move(block);
    updateHeader(img);
}

bool appendColor(ImgFile& img, std::int32_t row, Argb colour) {
    return editPalette(img, row, [&](Palette& p) {
        p.push_back(colour);
        return true;
    });
}

bool setPaletteColors(ImgFile& img, std::int32_t row, const Palette& colours) {
    return editPalette(img, row, [&](Palette& p) {
        p = colours;
        return true;
    });
}

bool insertColor(ImgFile& img, std::int32_t row, std::int32_t c, Argb colour) {
    return editPalette(img, row, [&](Palette& p) {
        if (!editing::insertionIndex(c, p.size())) return false;
        p.insert(p.begin() + c, colour);
        return true;
    });
}

bool removeColor(ImgFile& img, std::int32_t row, std::int32_t c) {
    return editPalette(img, row, [&](Palette& p) {
        if (!editing::existingIndex(c, p.size())) return false;
        p.erase(p.begin() + c);
        return true;
    });
}

bool setColor(ImgFile& img, std::int32_t row, std::int32_t c, Argb colour) {
    return editPalette(img, row, [&](Palette& p) {
        if (c < 0 || static_cast<std::size_t>(c) >= p.size()) return false;
        p[static_cast<std::size_t>(c)] = colour;
        return true;
    });
}

bool addPalette(ImgFile& img) {
    if (img.version != 6 || !editableInPlace(img)) return false;
    std::vector<Palette> palettes = img.palettes;
    palettes.emplace_back();
    editing::commitPalettes(img, std::move(palettes));
    return true;
}

}  // namespace vantor
