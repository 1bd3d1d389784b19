#pragma once
// Conversion between code page 936 (GBK), in which the game stores entry names and the
// program keeps its text files, and UTF-8.

#include <memory>
#include <string>
#include <string_view>

#include "io/code_page.h"

namespace vantor {

// GBK bytes to UTF-8; bytes that are not valid GBK become '?'. ASCII is unchanged (and needs no
// converter).
std::string gbkToUtf8(std::string_view gbk);

// gbkToUtf8 for many texts in a row (the entry names of an archive), with one converter kept
// open: opening one costs more than converting a name. One thread at a time.
class GbkDecoder {
  public:
    GbkDecoder();
    ~GbkDecoder();
    GbkDecoder(const GbkDecoder&) = delete;
    GbkDecoder& operator=(const GbkDecoder&) = delete;

    std::string operator()(std::string_view gbk);

  private:
    std::unique_ptr<CodePageConverter> converter_;  // opened at the first text that is not ASCII
};
// UTF-8 to GBK; characters GBK cannot represent (and invalid UTF-8) become '?'. For display
// and file names only: names that are stored go through encodeGbkStrict.
std::string utf8ToGbk(std::string_view utf8);

// True when the bytes are well-formed UTF-8.
bool isUtf8(std::string_view text);

// A path or file name, as the bytes the system gave, as UTF-8 text to show or to put in JSON:
// unchanged when it is UTF-8; else decoded from GBK when it is GBK through and through (names
// from Windows zips); else with U+FFFD in place of every byte that is no UTF-8.
std::string pathToUtf8(std::string_view bytes);

// Result of encodeGbkStrict: the GBK bytes, or the first piece of input that has none.
struct GbkEncoding {
    bool ok = false;
    std::string gbk;       // the whole text in GBK (when ok)
    std::string offender;  // when not ok: "U+1F600 (😀)", or "byte 0xFF" for invalid UTF-8
};
// UTF-8 to GBK without any substitution: fails, naming the first character GBK cannot
// represent or the first byte that is not valid UTF-8.
GbkEncoding encodeGbkStrict(std::string_view utf8);

}  // namespace vantor
