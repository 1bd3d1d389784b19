/*
 * Builds a fixed 256-byte mask once, on first use, and XORs it over the first 256 bytes of a
 * buffer, so one call masks a name and a second restores it. The stream overload passes its bytes
 * to the span overload, which does the work.
 */
#include "containers/npk_name_key.h"

#include <cstring>
#include <string_view>

#include "io/byte_stream.h"

namespace vantor {

const std::array<std::uint8_t, 256>& npkNameKey() {
    static const std::array<std::uint8_t, 256> key = [] {
        std::array<std::uint8_t, 256> k{};
        constexpr std::string_view prefix = "puchikon@neople dungeon and fighter ";
        static_assert(prefix.size() == 36);
        std::size_t i = 0;
        for (char c : prefix)
            k[i++] = static_cast<std::uint8_t>(c);
        while (i < 255) {
            // Index 36 gives 'D' and index 254 gives (254 - 36) % 3 = 2, 'F', so the last repeat
            // is whole.
            k[i] = static_cast<std::uint8_t>("DNF"[(i - prefix.size()) % 3]);
            ++i;
        }
        k[255] = 0;
        return k;
    }();
    return key;
}

void applyNameKey(std::span<std::uint8_t> field) {
    if (field.size() < 256) return;
    const auto& key = npkNameKey();
    // Word by word over all 256 bytes: the key's last byte is zero, so byte 255 stays.
    for (std::size_t i = 0; i < 256; i += sizeof(std::uint64_t)) {
        std::uint64_t bytes = 0, mask = 0;
        std::memcpy(&bytes, field.data() + i, sizeof bytes);
        std::memcpy(&mask, key.data() + i, sizeof mask);
        bytes ^= mask;
        std::memcpy(field.data() + i, &bytes, sizeof bytes);
    }
}

void applyNameKey(ByteStream& field) {
    applyNameKey(field.mutableBytes());
}

}  // namespace vantor
