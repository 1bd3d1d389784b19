// Reads arbitrary bytes as a colour table; an accepted table must encode back to exactly the
// colours it was read from (a table without a transparent colour is written with "none").
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "codecs/palette_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantor::Palette palette;
    if (!vantor::readAct(std::span<const std::uint8_t>(data, size), palette)) return 0;
    if (palette.empty() || palette.size() > 256) std::abort();
    vantor::Palette again;
    if (!vantor::readAct(vantor::encodeAct(palette).bytes(), again) || again != palette) {
        std::abort();
    }
    return 0;
}
