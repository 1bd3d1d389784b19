#pragma once
// Whole-entry edits of an archive that the editor's IMG list and vantor-cli share.

#include <cstdint>

namespace vantor {

class NpkPack;
struct ImgFile;

// Replaces every frame of the IMG by the blank placeholder of its version; the frames keep
// their count, base points and frame domains. False for versions outside 2..6.
bool blankAllFrames(ImgFile& img);

// Blanks every frame of archive entry `index`; false when it is out of range or not an IMG
// (the archive then stays as it was).
bool blankEntry(NpkPack& pack, std::uint32_t index);

// Moves entry `from` so that it becomes entry `to` (both below the entry count); false when
// either is out of range.
bool moveEntry(NpkPack& pack, std::uint32_t from, std::uint32_t to);

}  // namespace vantor
