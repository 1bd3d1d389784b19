#pragma once
// Conversion between code page 936 (GBK), in which the game stores entry names and the
// program keeps its text files, and UTF-8.

#include <string>
#include <string_view>

namespace vantor {

// GBK bytes to UTF-8; bytes that are not valid GBK become '?'. ASCII is unchanged.
std::string gbkToUtf8(std::string_view gbk);
// UTF-8 to GBK; characters GBK cannot represent (and invalid UTF-8) become '?'.
std::string utf8ToGbk(std::string_view utf8);

}  // namespace vantor
