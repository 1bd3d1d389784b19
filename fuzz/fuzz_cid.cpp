// Reads arbitrary bytes as a palette file; what is read never claims more colours than the
// bytes hold and survives a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "codecs/palette_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<vantor::Palette> colours =
        vantor::readCid(std::span<const std::uint8_t>(data, size));
    if (!colours) return 0;
    if (12 + 4 * colours->size() > size) std::abort();
    if (vantor::readCid(vantor::encodeCid(*colours).bytes()) != colours) std::abort();
    return 0;
}
