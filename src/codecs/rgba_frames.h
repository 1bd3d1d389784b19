#pragma once
// A sequence of equally sized RGBA pictures handed to the animation encoders one at a time, so
// that a long animation never needs all its pictures in memory at once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace vantor {

struct RgbaFrames {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t count = 0;
    // Fills `rgba` (width × height × 4 bytes: red, green, blue, alpha) with picture k.
    std::function<void(std::size_t k, std::span<std::uint8_t> rgba)> render;
    // True when picture k is picture k - 1 again (optional): the encoders then lengthen the
    // shown picture instead of encoding it anew.
    std::function<bool(std::size_t k)> repeatsPrevious;
};

// Told after each encoded picture: (pictures done, pictures in all).
using EncodeProgress = std::function<void(std::size_t, std::size_t)>;

}  // namespace vantor
