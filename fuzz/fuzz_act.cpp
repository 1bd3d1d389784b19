// Reads arbitrary bytes as a colour table; an accepted table must encode back to the same
// colours it was read from (a table without a transparent colour comes back with colour 0
// emptied, as the written index is 0 when there is none).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "codecs/palette_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantor::Palette palette;
    if (!vantor::readAct(std::span<const std::uint8_t>(data, size), palette)) return 0;
    if (palette.empty() || palette.size() > 256) std::abort();
    vantor::Palette expected = palette;
    bool transparent = false;
    for (const vantor::Argb& c : palette)
        transparent = transparent || c.alpha == 0;
    if (!transparent) expected[0] = vantor::Argb();
    vantor::Palette again;
    if (!vantor::readAct(vantor::encodeAct(palette).bytes(), again) || again != expected) {
        std::abort();
    }
    return 0;
}
