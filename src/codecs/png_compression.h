#pragma once
// How hard the PNG writer compresses, and the names the settings file and the CLI use for it.

#include <optional>
#include <string_view>

namespace vantor {

// fast (larger files), default (smaller than libpng's default at a fraction of its time) or
// small (slowest, smallest).
enum class PngCompression { kFast, kDefault, kSmall };

// "fast", "default" or "small".
constexpr std::string_view pngCompressionName(PngCompression c) {
    switch (c) {
        case PngCompression::kFast:
            return "fast";
        case PngCompression::kSmall:
            return "small";
        case PngCompression::kDefault:
            break;
    }
    return "default";
}

// The compression named "fast", "default" or "small"; nullopt for any other text.
constexpr std::optional<PngCompression> parsePngCompression(std::string_view name) {
    for (const PngCompression c :
         {PngCompression::kFast, PngCompression::kDefault, PngCompression::kSmall}) {
        if (name == pngCompressionName(c)) return c;
    }
    return std::nullopt;
}

}  // namespace vantor
