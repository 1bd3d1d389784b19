#pragma once
// The system's converter between code page 936 (GBK), in which the game and its players'
// Windows keep names and text files, and UTF-8.

#include <string>
#include <string_view>

namespace vantor {

enum class CodePage { kGbk, kUtf8 };

// One converter from one code page to the other, kept open for many texts. One thread at a time.
class CodePageConverter {
  public:
    CodePageConverter(CodePage from, CodePage to);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    // False when the system has no such converter; every conversion then gives its input back.
    bool ok() const { return handle_ != nullptr; }
    // The text converted; an input unit that cannot be converted (a byte of invalid input, a
    // character the target lacks) becomes '?' and the rest goes on.
    std::string convert(std::string_view input);
    // One character converted exactly into `out`; false when it has no counterpart.
    bool convertWhole(std::string_view character, std::string& out);

  private:
    CodePage from_;
    void* handle_ = nullptr;
};

}  // namespace vantor
