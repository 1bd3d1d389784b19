#pragma once
// Tests: sprite-like pictures, one of its own for each seed (shaded bodies and limbs on a
// transparent ground, a soft shadow below), and the changes a picture goes through between
// game versions and mods: recolouring, a small touch-up, a larger canvas.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "pixels/pixel_matrix.h"

namespace vantor::test {

// A 40–120 × 48–128 sprite drawn from `seed`; the same seed gives the same picture everywhere.
inline PixelMatrix spritePicture(std::uint32_t seed) {
    std::mt19937 random(seed * 2654435761u + 1);
    const auto pick = [&](std::uint32_t low, std::uint32_t high) {
        return low + static_cast<std::uint32_t>(random() % (high - low + 1));
    };
    const std::uint32_t w = pick(40, 120), h = pick(48, 128);
    PixelMatrix m;
    m.allocate(w, h);
    // The shadow: a flat ellipse at the feet.
    const double sx = w / 2.0, sy = h - 4.0, srx = w * 0.4, sry = 3.5;
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            const double dx = (x - sx) / srx, dy = (y - sy) / sry;
            if (dx * dx + dy * dy <= 1) m.at(y, x) = Argb(90, 0, 0, 0);
        }
    }
    const std::uint32_t parts = pick(4, 7);
    for (std::uint32_t k = 0; k < parts; ++k) {
        const double cx = pick(w / 6, w - w / 6), cy = pick(h / 8, h - h / 5);
        const double rx = pick(w / 10 + 2, w / 3 + 2), ry = pick(h / 10 + 2, h / 3 + 2);
        const bool bar = pick(0, 2) == 0;
        const double r = pick(30, 255), g = pick(30, 255), b = pick(30, 255);
        for (std::uint32_t y = 0; y < h; ++y) {
            for (std::uint32_t x = 0; x < w; ++x) {
                const double dx = (x - cx) / rx, dy = (y - cy) / ry;
                const bool inside =
                    bar ? std::abs(dx) <= 1 && std::abs(dy) <= 0.35 : dx * dx + dy * dy <= 1;
                if (!inside) continue;
                // Lit from the top left, darker to the bottom right, with an outline.
                const double edge = bar ? std::max(std::abs(dx), std::abs(dy) / 0.35)
                                        : std::sqrt(dx * dx + dy * dy);
                double light = 1.15 - 0.35 * (dx + dy + 2) / 4;
                if (edge > 0.9) light = 0.25;
                const auto shade = [&](double c) {
                    return static_cast<std::uint8_t>(std::clamp(c * light, 0.0, 255.0));
                };
                m.at(y, x) = Argb(255, shade(r), shade(g), shade(b));
            }
        }
    }
    return m;
}

// Every visible colour moved a little: red up, blue down by `amount` percent (a mod's recolour).
inline PixelMatrix recoloured(const PixelMatrix& picture, int amount) {
    PixelMatrix m = picture;
    for (Argb& p : m.pixels()) {
        if (p.alpha == 0) continue;
        const auto scale = [&](std::uint8_t c, int percent) {
            return static_cast<std::uint8_t>(std::clamp(c * (100 + percent) / 100, 0, 255));
        };
        p = Argb(p.alpha, scale(p.red, amount), scale(p.green, amount / 2), scale(p.blue, -amount));
    }
    return m;
}

// A small square (side a tenth of the picture's) painted over the picture's middle.
inline PixelMatrix touchedUp(const PixelMatrix& picture) {
    PixelMatrix m = picture;
    const std::uint32_t side = std::max<std::uint32_t>(2, std::min(m.width(), m.height()) / 10);
    for (std::uint32_t y = m.height() / 2; y < m.height() / 2 + side; ++y) {
        for (std::uint32_t x = m.width() / 2; x < m.width() / 2 + side; ++x)
            m.at(y, x) = Argb(255, 250, 240, 40);
    }
    return m;
}

// The picture on a canvas grown by the given margins.
inline PixelMatrix padded(const PixelMatrix& picture, std::uint32_t left, std::uint32_t top,
                          std::uint32_t right, std::uint32_t bottom) {
    PixelMatrix m;
    m.allocate(picture.width() + left + right, picture.height() + top + bottom);
    for (std::uint32_t y = 0; y < picture.height(); ++y) {
        for (std::uint32_t x = 0; x < picture.width(); ++x)
            m.at(y + top, x + left) = picture.at(y, x);
    }
    return m;
}

}  // namespace vantor::test
