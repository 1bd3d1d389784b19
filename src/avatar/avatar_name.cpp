#include "avatar/avatar_name.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace vantor {

namespace {

// Part words in the order they are tested: "coat" before "cap", so a name holding both is a
// coat.
constexpr std::array<std::pair<std::string_view, int>, 9> kPartWords = {{
    {"coat", 5},
    {"pants", 6},
    {"cap", 1},
    {"hair", 2},
    {"face", 3},
    {"neck", 4},
    {"shoes", 8},
    {"belt", 7},
    {"body", 9},
}};
constexpr int kOtherPart = 10;

// Priorities by part (rows 1..10) and layer (columns a..h, x, none). Row 10 gets the variant
// added in its columns a..d.
constexpr int kLayerColumns = 10;
constexpr std::array<std::array<int, kLayerColumns>, 10> kPriorities = {{
    {2100, 700, 2500, 300, 0, 2810, 2125, 750, 0, 0},         // cap
    {2000, 800, 2400, 400, 0, 0, 0, 0, 0, 0},                 // hair
    {2700, 100, 1925, 0, 0, 2830, 2750, 0, 0, 0},             // face
    {1900, 1000, 2200, 600, 2350, 2840, 2251, 550, 1975, 0},  // neck
    {1800, 900, 2300, 500, 0, 2850, 1850, 925, 0, 0},         // coat
    {1500, 1300, 0, 1150, 0, 2860, 1501, 1151, 0, 0},         // pants
    {1700, 1100, 1950, 850, 0, 2870, 1951, 0, 0, 0},          // belt
    {1400, 1200, 1600, 0, 0, 2880, 1450, 1250, 0, 0},         // shoes
    {50, 50, 50, 50, 50, 50, 50, 50, 50, 50},                 // body
    {2150, 650, 2600, 200, 0, 0, 0, 0, 0, 0},                 // other
}};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Code of a layer letter, 0 for any other character.
int layerCode(char c) {
    if (c >= 'a' && c <= 'h') return c - 'a' + 1;
    return c == 'x' ? 9 : 0;
}

}  // namespace

bool parseAvatarName(std::string_view name, AvatarName& out) {
    AvatarName a;
    a.tn = name.find("(tn)") != std::string_view::npos;
    a.mask = name.find("_mask1") != std::string_view::npos;
    // The last character before ".img", or before "_mask1.img".
    const std::size_t tail = a.mask ? 11 : 5;
    if (name.size() < tail) return false;
    std::ptrdiff_t pos = static_cast<std::ptrdiff_t>(name.size() - tail);
    const auto at = [&](std::ptrdiff_t p) {
        return p >= 0 ? name[static_cast<std::size_t>(p)] : '\0';
    };

    bool digitTaken = false;
    if (isDigit(at(pos))) {
        a.variant = at(pos) - '0';
        --pos;
        digitTaken = true;
    }
    a.layer = layerCode(at(pos));
    if (a.layer != 0) {
        --pos;
    } else if (digitTaken) {
        ++pos;  // that digit ends the item number; it still counts as the variant
    }

    const std::ptrdiff_t last = pos;
    while (isDigit(at(pos)))
        --pos;
    if (pos == last) return false;
    std::int64_t item = 0;
    for (std::ptrdiff_t p = pos + 1; p <= last; ++p) {
        item = item * 10 + (at(p) - '0');
        if (item > INT_MAX) return false;
    }
    a.item = static_cast<int>(item);

    a.part = kOtherPart;
    for (const auto& [word, code] : kPartWords) {
        if (name.find(word) != std::string_view::npos) {
            a.part = code;
            break;
        }
    }
    out = a;
    return true;
}

int layerPriority(const AvatarName& name) {
    if (name.part < 1 || name.part > kOtherPart || name.layer < 0 || name.layer > 9) return 0;
    const int column = name.layer == 0 ? kLayerColumns - 1 : name.layer - 1;
    const int priority = kPriorities[name.part - 1][column];
    if (name.part == kOtherPart && name.layer >= 1 && name.layer <= 4) {
        return priority + name.variant;
    }
    return priority;
}

std::string itemNumberText(int n) {
    std::string digits = std::to_string(n < 0 ? 0 : n);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return digits;
}

}  // namespace vantor
