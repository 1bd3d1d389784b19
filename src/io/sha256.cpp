/*
 * Feeds the pieces through one libcrypto context, so "ab" and "c" hash like "abc".
 */
#include "io/sha256.h"

#include <openssl/evp.h>

#include <memory>
#include <new>

namespace vantor {

Sha256Digest sha256(std::initializer_list<std::span<const std::uint8_t>> pieces) {
    // Frees the context on the throwing path too.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) == 1;
    for (const std::span<const std::uint8_t> piece : pieces)
        ok = ok && EVP_DigestUpdate(ctx.get(), piece.data(), piece.size()) == 1;
    Sha256Digest digest{};
    unsigned int length = 0;
    // Once a step fails, `ok` stays false and the remaining updates and the final call are
    // skipped.
    if (!ok || EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1 ||
        length != digest.size())
        throw std::bad_alloc();  // libcrypto fails here only when it cannot allocate
    return digest;
}

}  // namespace vantor
