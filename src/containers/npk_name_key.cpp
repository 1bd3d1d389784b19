#include "containers/npk_name_key.h"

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
    for (std::size_t i = 0; i < 255; ++i)
        field[i] ^= key[i];
}

void applyNameKey(ByteStream& field) {
    applyNameKey(field.mutableBytes());
}

}  // namespace vantor
