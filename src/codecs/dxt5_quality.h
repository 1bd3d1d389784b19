#pragma once
// How hard the DXT5 encoder works: "fast" is the one-pass encoder, "high" libsquish's cluster
// fit with perceptual weights (several times slower, about half the colour error).

#include <optional>
#include <string_view>

namespace vantor {

enum class Dxt5Quality { kFast, kHigh };

// "fast" or "high".
constexpr std::string_view dxt5QualityName(Dxt5Quality q) {
    return q == Dxt5Quality::kHigh ? "high" : "fast";
}

// The quality named "fast" or "high"; nullopt for any other text.
constexpr std::optional<Dxt5Quality> parseDxt5Quality(std::string_view name) {
    if (name == "fast") return Dxt5Quality::kFast;
    if (name == "high") return Dxt5Quality::kHigh;
    return std::nullopt;
}

}  // namespace vantor
