// Parses arbitrary bytes as profile.ini: each setting comes from one line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vantor::Settings s =
        vantor::parseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string* field : {&s.outputFolder, &s.gameFolder}) {
        if (field->find('\n') != std::string::npos) std::abort();
    }
    return 0;
}
