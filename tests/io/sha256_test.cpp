/*
 * Checks sha256 against known digests, passing the message as a list of byte pieces and comparing
 * the result as lower-case hex.
 */
#include "io/sha256.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vantor {
namespace {

// Borrows the characters without copying, so the text must outlive the span.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string hexOf(const Sha256Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t b : digest) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

TEST(Sha256, TheStandardsExamplesInOnePieceOrSeveral) {
    // FIPS 180-4's examples.
    EXPECT_EQ(hexOf(sha256({bytesOf("abc")})),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Neither the cuts nor an empty piece may change the digest.
    EXPECT_EQ(hexOf(sha256({bytesOf("ab"), bytesOf(""), bytesOf("c")})),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hexOf(sha256({})),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // These 56 bytes need a second 64-byte block: with the padding byte and the 8-byte length they
    // make 65.
    EXPECT_EQ(hexOf(sha256({bytesOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")})),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

}  // namespace
}  // namespace vantor
