#pragma once
// SHA-256 (FIPS 180-4) from the system's cryptography: OpenSSL's libcrypto on Linux.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace vantor {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The SHA-256 of the pieces one after the other. Throws std::bad_alloc when the library cannot
// allocate, the only way it fails.
Sha256Digest sha256(std::initializer_list<std::span<const std::uint8_t>> pieces);

}  // namespace vantor
