#pragma once
// Text helpers between paths, file names and archive entry names.
//
// They work byte by byte on '/', '\', ':' and '_', which never occur inside a multi-byte UTF-8
// character; convert GBK entry names to UTF-8 before using them (a GBK character may end in the
// byte of '\' or '_').

#include <string>
#include <string_view>

namespace vantor {

// The text after the last '\' or '/'; the whole text when it has neither.
std::string fileNamePart(std::string_view path);

// Entry name to file name: every '/' and '\' becomes '_', every ':' is removed.
std::string safeFileName(std::string_view name);

// File name to entry name: every '_' becomes '/'.
std::string entryNameFromFile(std::string_view name);

}  // namespace vantor
