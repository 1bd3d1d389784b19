/*
 * Turns a frame sequence into one sheet picture and the JSON text that describes it. A first pass
 * over the frames finds a common cell size, from which the layout follows and is checked against
 * the size bound before any pixels are allocated. A second pass copies each picture into its cell
 * and builds its atlas entry from the same coordinates, so picture and atlas agree. The output is
 * cleared first, so a refused export leaves no earlier result behind.
 */
#include "containers/sprite_sheet.h"

#include <algorithm>
#include <charconv>

#include "settings/json_text.h"

namespace vantor {

namespace {

Json rect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    return Json{{"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

// Six significant digits, as atlas readers expect them; to_chars knows no locale.
double sixDigits(double value) {
    // The longest text at this precision has the form -1.23457e-100, 13 characters, so the buffer
    // always suffices and the error code needs no check.
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    // Starting from the input means that a failed parse returns the number unrounded. Normally 1/3
    // comes back as the double nearest to 0.333333.
    double rounded = value;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

}  // namespace

bool exportSpriteSheet(const FrameSequence& sequence, const SpriteSheetOptions& options,
                       SpriteSheet& out, std::string& error) {
    out = SpriteSheet{};
    if (sequence.frames.empty() || sequence.width == 0 || sequence.height == 0) {
        error = "no frame to lay out";
        return false;
    }
    // Starting at 1 keeps the cells non-empty even when no frame has a picture.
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

    const Json source{{"w", sequence.width}, {"h", sequence.height}};
    // The base point is the origin of frame coordinates, so its distance from the canvas edge is
    // the negated left or top: left -20 on a width of 80 gives 0.25. The zero sizes refused above
    // would divide by zero here.
    const Json pivot{{"x", sixDigits(-double(sequence.left) / sequence.width)},
                     {"y", sixDigits(-double(sequence.top) / sequence.height)}};
    Json frames = Json::object();
    for (std::size_t k = 0; k < count; ++k) {
        const PlacedFrame& f = sequence.frames[k];
        // Cells fill row by row: with 8 columns, frame 9 lands in column 1 of row 1.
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
        // A frame without a picture has size 0 × 0 and so counts as trimmed.
        const bool whole = w == sequence.width && h == sequence.height;
        frames[options.framePrefix + std::to_string(f.index)] =
            Json{{"frame", rect(cellX, cellY, w, h)},
                 {"rotated", false},
                 {"trimmed", !whole},
                 {"spriteSourceSize",
                  rect(std::int64_t{f.x} - sequence.left, std::int64_t{f.y} - sequence.top, w, h)},
                 {"sourceSize", source},
                 {"pivot", pivot},
                 {"duration", options.delayMs}};
    }
    Json meta{{"app", "vantor"}};
    putSystemText(meta, "image", options.imageName);
    meta["format"] = "RGBA8888";
    meta["size"] = {{"w", out.image.width()}, {"h", out.image.height()}};
    meta["scale"] = "1";
    const Json atlas{{"frames", std::move(frames)}, {"meta", std::move(meta)}};
    out.atlasJson = jsonText(atlas) + "\n";
    return true;
}

}  // namespace vantor
