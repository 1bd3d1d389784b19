#pragma once
// Helpers shared by the IMG editing operations (img_editing_*.cpp); not for other callers.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "containers/img_file.h"
#include "io/byte_stream.h"

namespace vantor::editing {

// Makes room for n more bytes in `s` by the stream's own growth rule, so that a following
// insertFrom or appendFrom of at most n bytes cannot allocate. Edits call it before their first
// change: running out of memory then leaves the IMG as it was.
void makeRoom(ByteStream& s, std::uint64_t n);

// Rewrites indexSize, frameCount and (version 5) textureCount and totalSize in the header and
// the IMG's header values from the sections and lists. A header with the older magic, which
// has no indexSize field, is first rewritten with the current magic.
void updateHeader(ImgFile& img) noexcept;

// Index of an insertion among n items: a negative i counts from past the end (-1 = n); false
// when it lies outside 0..n.
bool insertionIndex(std::int32_t& i, std::size_t n);
// Index of an existing item among n: a negative i counts from the end; false when it lies
// outside 0..n-1.
bool existingIndex(std::int32_t& i, std::size_t n);

// Puts `palettes` into the IMG together with the palette block that encodes them, then
// updates the header. The block is built before anything changes.
void commitPalettes(ImgFile& img, std::vector<Palette>&& palettes);

}  // namespace vantor::editing
