#pragma once
// JSON as the programs write it: one library (nlohmann-json), keys in the order written,
// numbers independent of the locale, and valid UTF-8 whatever the bytes of names and paths.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace vantor {

using Json = nlohmann::ordered_json;

// Sets `key` of `object` to a path, file name or argument, as the system gave its bytes
// (pathToUtf8). Text that is not UTF-8 gets its bytes too, as hexadecimal digits under `key` +
// "Bytes", so that a reader can still name the file.
void putSystemText(Json& object, const std::string& key, std::string_view bytes);

// The JSON text in one line. Never throws: text that is not UTF-8 (none should reach here)
// becomes U+FFFD.
std::string jsonText(const Json& value);

}  // namespace vantor
