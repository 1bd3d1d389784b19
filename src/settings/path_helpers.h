#pragma once
// Text helpers between paths, file names and archive entry names.
//
// They work byte by byte on '/', '\', ':' and '_', which never occur inside a multi-byte UTF-8
// character; convert GBK entry names to UTF-8 before using them (a GBK character may end in the
// byte of '\' or '_'). Defined here inline so that the format library can use them without
// linking the settings library.

#include <string>
#include <string_view>

namespace vantor {

// The text after the last '\' or '/'; the whole text when it has neither.
inline std::string FileNamePart(std::string_view path) {
    const auto cut = path.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// Entry name to file name: every '/' and '\' becomes '_', every ':' is removed.
inline std::string SafeFileName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        if (c == ':') continue;
        out.push_back(c == '/' || c == '\\' ? '_' : c);
    }
    return out;
}

// File name to entry name: every '_' becomes '/'.
inline std::string EntryNameFromFile(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c == '_') c = '/';
    }
    return out;
}

}  // namespace vantor
