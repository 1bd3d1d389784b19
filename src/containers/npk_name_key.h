#pragma once
// The 256-byte key that masks NPK entry names, and the masking step.

#include <array>
#include <cstdint>
#include <span>

namespace vantor {

class ByteStream;

// The game's own key: "puchikon@neople dungeon and fighter " then "DNF" 73 times, then a zero.
const std::array<std::uint8_t, 256>& npkNameKey();

// XORs bytes 0..254 of a stream of at least 256 bytes with the key (its own inverse);
// shorter streams are left unchanged.
void applyNameKey(ByteStream& field);
// The same on a bare name field of at least 256 bytes.
void applyNameKey(std::span<std::uint8_t> field);

}  // namespace vantor
