/*
 * Writes system text into JSON in readable form, adding a lossless hexadecimal copy only when the
 * bytes are not UTF-8.
 */
#include "settings/json_text.h"

#include "settings/text_encoding.h"

namespace vantor {

void putSystemText(Json& object, const std::string& key, std::string_view bytes) {
    object[key] = pathToUtf8(bytes);
    if (isUtf8(bytes)) return;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // A plain char may be negative and would index outside kDigits; byte 0xE9 gives "e9".
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    object[key + "Bytes"] = hex;
}

std::string jsonText(const Json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vantor
