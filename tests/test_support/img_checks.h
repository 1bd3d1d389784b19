/*
 * Compares two parsed IMGs for tests: header values first, then the palette, texture and frame
 * lists, then the raw bytes of the sections. The comparison stops at the first difference and the
 * failure text names it, so a mismatch in an early header value hides later ones.
 */
#pragma once
// Assertions on whole IMGs shared by the editing tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "containers/img_file.h"
#include "io/byte_stream.h"

namespace vantor::test {

inline std::vector<std::uint8_t> toVector(const ByteStream& s) {
    const auto b = s.bytes();
    return {b.begin(), b.end()};
}

// Header values, lists and section bytes of two IMGs are the same.
inline ::testing::AssertionResult sameImg(const ImgFile& a, const ImgFile& b) {
    const auto fail = [](const char* what) { return ::testing::AssertionFailure() << what; };
    if (a.version != b.version) return fail("version");
    if (a.frameCount != b.frameCount) return fail("frameCount");
    if (a.indexSize != b.indexSize) return fail("indexSize");
    if (a.textureCount != b.textureCount) return fail("textureCount");
    if (a.totalSize != b.totalSize) return fail("totalSize");
    if (a.palettes != b.palettes) return fail("palettes");
    if (a.textures != b.textures) return fail("textures");
    if (a.frames != b.frames) return fail("frames");
    // Both end constants are included. The result of section() is dereferenced unchecked, so it
    // must give a stream for every index in this range.
    for (int i = kHeaderSection; i <= kFrameDataSection; ++i) {
        if (toVector(*section(a, i)) != toVector(*section(b, i)))
            return ::testing::AssertionFailure() << "section " << i;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vantor::test
