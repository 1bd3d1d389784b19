/*
 * Converts names by single-byte scans that leave all other bytes alone.
 */
#include "settings/path_helpers.h"

namespace vantor {

std::string fileNamePart(std::string_view path) {
    const auto cut = path.find_last_of("\\/");
    // A path ending in a separator gives an empty name.
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string safeFileName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        if (c == ':') continue;
        out.push_back(c == '/' || c == '\\' ? '_' : c);
    }
    return out;
}

std::string entryNameFromFile(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        // Not an exact inverse of safeFileName: "a/b_c" becomes "a_b_c", which comes back as
        // "a/b/c".
        if (c == '_') c = '/';
    }
    return out;
}

}  // namespace vantor
