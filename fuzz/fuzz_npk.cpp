// Loads arbitrary bytes as an NPK archive; whatever loads must save back to the same bytes,
// list entries that lie inside the data, and survive the edits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "containers/npk_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vantor::ByteStream;
    const ByteStream input = ByteStream::fromBytes({data, size});
    vantor::NpkPack pack;
    if (!pack.load(input)) return 0;

    ByteStream saved;
    pack.save(saved);
    if (saved.length() != size ||
        (size > 0 && std::memcmp(saved.bytes().data(), data, size) != 0)) {
        std::abort();
    }
    for (std::uint32_t i = 0; i < pack.count(); ++i) {
        if (pack.entryBytes(i).length() > pack.entry(i).length) std::abort();
    }
    std::uint32_t found = 0;
    pack.findEntry("img", found);

    // Edits keep the archive loadable with the expected number of entries.
    const std::uint32_t before = pack.count();
    pack.insertBytes(0, ByteStream::fromBytes({data, size < 64 ? size : 64}), "fuzz");
    pack.renameEntry(-1, std::string(300, 'x'));
    pack.replaceBytes(1, ByteStream());
    pack.removeEntry(0);
    ByteStream edited;
    pack.save(edited);
    vantor::NpkPack again;
    if (!again.load(edited) || again.count() != before) std::abort();
    return 0;
}
