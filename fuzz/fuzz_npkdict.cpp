// Parses arbitrary bytes as npkdict.txt, with and without a keyword; every entry must be one
// line split at its commas.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lookup/npk_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::string_view keyword : {std::string_view(), std::string_view("a")}) {
        for (const vantor::NpkDictEntry& e : vantor::parseNpkDict(bytes, keyword)) {
            if (e.line.find('\n') != std::string::npos) std::abort();
            if (e.fileName.find(',') != std::string::npos) std::abort();
        }
    }
    return 0;
}
