/*
 * Feeds the pieces in order into one CNG hash object, so how the input is split does not change
 * the digest.
 */
#include "io/sha256.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <new>

namespace vantor {

// Windows: the system's own SHA-256 (CNG). It fails only when it cannot allocate.
Sha256Digest sha256(std::initializer_list<std::span<const std::uint8_t>> pieces) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (!BCRYPT_SUCCESS(
            BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
        throw std::bad_alloc();
    // No hash exists yet on this path, so only the provider is closed.
    if (!BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0))) {
        BCryptCloseAlgorithmProvider(algorithm, 0);
        throw std::bad_alloc();
    }
    bool ok = true;
    for (const std::span<const std::uint8_t> piece : pieces) {
        // BCryptHashData takes at most 4 GiB a call.
        for (std::size_t at = 0; ok && at < piece.size();) {
            // Steps of at most 1 GiB fit a ULONG: a piece of 2.5 GiB takes three calls. An empty
            // piece takes none.
            const ULONG n = static_cast<ULONG>(std::min<std::size_t>(piece.size() - at, 1u << 30));
            ok = BCRYPT_SUCCESS(BCryptHashData(hash, const_cast<PUCHAR>(piece.data() + at), n, 0));
            at += n;
        }
    }
    Sha256Digest digest{};
    ok = ok && BCRYPT_SUCCESS(BCryptFinishHash(hash, digest.data(), digest.size(), 0));
    // Both handles are released before `ok` is examined, so a failure leaks neither; the hash goes
    // before its provider.
    BCryptDestroyHash(hash);
    BCryptCloseAlgorithmProvider(algorithm, 0);
    if (!ok) throw std::bad_alloc();
    return digest;
}

}  // namespace vantor
