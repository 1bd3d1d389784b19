#include "containers/sprite_sheet.h"

#include <algorithm>
#include <cstdio>

namespace vantor {

namespace {

void appendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string rect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    return "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
           ",\"w\":" + std::to_string(w) + ",\"h\":" + std::to_string(h) + "}";
}

std::string fraction(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace

bool exportSpriteSheet(const FrameSequence& sequence, const SpriteSheetOptions& options,
                       SpriteSheet& out, std::string& error) {
    out = SpriteSheet{};
    if (sequence.frames.empty() || sequence.width == 0 || sequence.height == 0) {
        error = "no frame to lay out";
        return false;
    }
    std::uint32_t cellWidth = 1, cellHeight = 1;
    for (const PlacedFrame& f : sequence.frames) {
        if (!f.hasPicture()) continue;
        cellWidth = std::max(cellWidth, f.picture->width());
        cellHeight = std::max(cellHeight, f.picture->height());
    }
    const std::uint64_t count = sequence.frames.size();
    const SheetLayout layout = sheetLayout(count, options.columns, cellWidth, cellHeight);
    const std::uint64_t columns = layout.columns;
    if (!withinFileBound(layout.width, layout.height)) {
        error = "the sprite sheet would be too large";
        return false;
    }
    out.image.allocate(static_cast<std::uint32_t>(layout.width),
                       static_cast<std::uint32_t>(layout.height));

    const std::string source = "{\"w\":" + std::to_string(sequence.width) +
                               ",\"h\":" + std::to_string(sequence.height) + "}";
    const std::string pivot = "{\"x\":" + fraction(-double(sequence.left) / sequence.width) +
                              ",\"y\":" + fraction(-double(sequence.top) / sequence.height) + "}";
    std::string json = "{\"frames\":{";
    for (std::size_t k = 0; k < count; ++k) {
        const PlacedFrame& f = sequence.frames[k];
        const std::uint32_t cellX = static_cast<std::uint32_t>(k % columns) * cellWidth;
        const std::uint32_t cellY = static_cast<std::uint32_t>(k / columns) * cellHeight;
        const std::uint32_t w = f.hasPicture() ? f.picture->width() : 0;
        const std::uint32_t h = f.hasPicture() ? f.picture->height() : 0;
        for (std::uint32_t row = 0; row < h; ++row) {
            const auto line = f.picture->pixels().subspan(std::size_t{row} * w, w);
            std::copy(line.begin(), line.end(),
                      out.image.pixels().begin() +
                          static_cast<std::ptrdiff_t>(std::size_t{cellY + row} * out.image.width() +
                                                      cellX));
        }
        if (k != 0) json += ',';
        json += "\n  ";
        appendJsonString(json, options.framePrefix + std::to_string(f.index));
        json += ":{\"frame\":" + rect(cellX, cellY, w, h) + ",\"rotated\":false,\"trimmed\":" +
                (w == sequence.width && h == sequence.height ? "false" : "true") +
                ",\"spriteSourceSize\":" +
                rect(std::int64_t{f.x} - sequence.left, std::int64_t{f.y} - sequence.top, w, h) +
                ",\"sourceSize\":" + source + ",\"pivot\":" + pivot +
                ",\"duration\":" + std::to_string(options.delayMs) + "}";
    }
    json += "\n},\n\"meta\":{\"app\":\"vantor\",\"image\":";
    appendJsonString(json, options.imageName);
    json += ",\"format\":\"RGBA8888\",\"size\":{\"w\":" + std::to_string(out.image.width()) +
            ",\"h\":" + std::to_string(out.image.height()) + "},\"scale\":\"1\"}}\n";
    out.atlasJson = std::move(json);
    return true;
}

}  // namespace vantor
