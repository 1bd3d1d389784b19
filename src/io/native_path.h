#pragma once
// Paths inside the program are UTF-8 text on every system; these turn them into the system's
// own paths (wide on Windows) and back.

#include <filesystem>
#include <string>
#include <string_view>

namespace vantor {

inline std::filesystem::path nativePath(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string utf8Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace vantor
