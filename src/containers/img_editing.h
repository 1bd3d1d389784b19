#pragma once
// IMG editing: every change to the frames, textures and palettes of an ImgFile. Each operation
// edits the parsed lists and the section bytes together and rewrites the header fields that
// depend on them, so the IMG can be serialised at any moment.
//
// Common rules:
// - Out-of-range indices return false before anything changes. Insertions take a negative
//   index as i + n + 1 (so -1 appends), removals and replacements as i + n.
// - Records are stored as their bytes encode them: a link keeps only format and linkTarget, a
//   plain frame gets linkTarget -1 and no texture fields, a texture reference dataSize 0.
// - A plain frame's dataSize (a texture's compressedSize) is reduced to the bytes its data
//   stream holds, so later frames (textures) keep their data offsets.
// - After every edit the header holds indexSize, frameCount, textureCount and totalSize as
//   the lists and sections are; a header with the older magic "Neople Image File" is first
//   rewritten with the current magic, which has room for indexSize.
// - An IMG that is not editableInPlace (a truncated or miscounted file, see imgDefect) is
//   refused: every operation returns false and changes nothing. Gap bytes at the end of the
//   frame index stay there, behind the records, and count in indexSize.
// - Only std::bad_alloc leaves an operation, and it leaves the IMG as it was.

#include <cstdint>

#include "codecs/dxt5_quality.h"
#include "containers/img_file.h"
#include "io/byte_stream.h"
#include "pixels/argb.h"
#include "pixels/pixel_matrix.h"

namespace vantor {

// ---- Frames ----

// Appends a frame with the first dataSize bytes of `data` (plain frames only); true.
bool appendFrame(ImgFile& img, const FrameInfo& info, const ByteStream& data);
// Inserts a frame before frame i (i = frame count appends); false when i is out of range.
// Link targets of other frames are not renumbered.
bool insertFrame(ImgFile& img, std::int32_t i, const FrameInfo& info, const ByteStream& data);
// Removes frame i with its record and data; false when i is out of range.
bool removeFrame(ImgFile& img, std::int32_t i);
// Replaces frame i's record and data; false when i is out of range.
bool replaceFrame(ImgFile& img, std::int32_t i, const FrameInfo& info, const ByteStream& data);
// Moves frame `from` to place `to` (both 0 .. count - 1), the frames between closing up. Every
// link keeps showing the frame it showed: its target is renumbered. The number of links whose
// target changed, or -1 (nothing changed) when an index is out of range or a frame's data cannot
// be read.
int moveFrame(ImgFile& img, std::int32_t from, std::int32_t to);
// Adds `by` to the target of every link whose target is `from` or later: what keeps the links on
// their frames when frames are inserted (by 1, before the insertion at `from`). The number of
// links changed, or -1 (nothing changed) when the IMG cannot be edited.
int shiftLinkTargets(ImgFile& img, std::int32_t from, std::int32_t by);
// Adds `by` to the texture index of every frame that uses texture `from` or later: what keeps the
// frames on their textures when a texture is inserted (by 1, after the insertion at `from`). The
// number of frames changed, or -1 (nothing changed) when the IMG cannot be edited or an index
// would leave the texture list.
int shiftTextureRefs(ImgFile& img, std::int32_t from, std::int32_t by);

// Removes frame i as removeFrame does, but every link keeps showing what it showed: links to
// later frames follow them, links to a removed link take its target, and the first link to a
// removed picture takes the picture over (record and data) while the other links to it point at
// that one. The number of links changed, or -1 (nothing changed) when i is out of range or the
// frame's data cannot be read.
int removeFrameKeepingLinks(ImgFile& img, std::int32_t i);
// Removes texture t as removeTexture does, but frames on later textures keep them (their
// numbers go down by one). `orphans` receives how many frames used texture t itself; they keep
// the number t. The number of frames renumbered, or -1 (nothing changed) when t is out of range
// or the IMG is not version 5.
int removeTextureKeepingRefs(ImgFile& img, std::int32_t t, int& orphans);

// What setFrameParameter sets from its pair (x, y).
enum FrameParameter : int {
    kBasePoint = 1,         // baseX, baseY
    kFrameDomain = 2,       // frameWidth, frameHeight
    kTextureOfFrame = 3,    // textureIndex = x
    kTopLeftPoint = 4,      // left, top (width and height follow)
    kBottomRightPoint = 5,  // right, bottom (width and height follow)
};

// Sets one parameter of frame i (no negative i) in its record. False when i is out of range,
// the frame is a link, the kind does not apply to the frame (3-5 need a texture reference) or
// the pair is out of bounds: kind 3 needs 0 <= x < texture count, kind 4 needs
// 0 <= x <= right and 0 <= y <= bottom, kind 5 needs left <= x <= W and top <= y <= H of the
// referenced texture.
bool setFrameParameter(ImgFile& img, std::int32_t i, int kind, std::int32_t x, std::int32_t y);

// Builds the data of a frame showing `picture` for the IMG's version into `data` and sets
// format, compression, dataSize, linkTarget, size and texture fields of `info`; the base point
// and frame domain stay. Version 2: zlib ARGB8888. Version 4: the picture's new colours are
// appended to the first palette, data are zlib palette positions. Version 5: the picture
// becomes a new texture of the IMG (appended) and the frame references all of it; `data` is
// empty. False with nothing changed for other versions, or when the version-4 palette would
// exceed 256 colours.
// `quality` is the DXT5 encoder's for a version-5 texture.
bool makeFrame(ImgFile& img, const PixelMatrix& picture, FrameInfo& info, ByteStream& data,
               Dxt5Quality quality = Dxt5Quality::kFast);

// The 1 × 1 placeholder frame that hides a picture, for an IMG of `version`: one transparent
// pixel uncompressed (versions 2, 4, 6); in version 5 a texture reference keeps its texture
// and shrinks its rectangle to 1 × 1 at its top-left corner (no data), while any other frame
// gets the version-2 placeholder. Base point and frame domain stay. False for other versions.
bool makeBlankFrame(std::uint32_t version, ByteStream& data, FrameInfo& info);

// ---- Textures (version 5 only; false for any other version) ----

// Appends a texture with the first compressedSize bytes of `data`; true in version 5.
bool appendTexture(ImgFile& img, const TextureInfo& tex, const ByteStream& data);
// Inserts a texture before texture i; false when i is out of range. Frames' textureIndex and
// the other textures' index fields are not renumbered.
bool insertTexture(ImgFile& img, std::int32_t i, const TextureInfo& tex, const ByteStream& data);
// Removes texture i; false when i is out of range.
bool removeTexture(ImgFile& img, std::int32_t i);
// Replaces texture i's record and data; false when i is out of range.
bool replaceTexture(ImgFile& img, std::int32_t i, const TextureInfo& tex, const ByteStream& data);

// Encodes `picture` as a zlib-compressed DXT5 DDS file (sizes rounded up to multiples of 4)
// into `data` and fills `tex` except its index, which the caller sets. False only when the
// compression fails.
bool makeTexture(const PixelMatrix& picture, ByteStream& data, TextureInfo& tex,
                 Dxt5Quality quality = Dxt5Quality::kFast);

// ---- Palettes (versions 4 and 5 use palette 0 whatever `row` is; version 6 needs a valid
// row; false for other versions) ----

// Appends a colour to palette `row`.
bool appendColor(ImgFile& img, std::int32_t row, Argb colour);
// Makes palette `row` hold exactly `colours`, in one rewrite of the palette block (a loop of
// the single-colour edits would rewrite it once per colour).
bool setPaletteColors(ImgFile& img, std::int32_t row, const Palette& colours);
// Inserts a colour before position c (c = palette size appends); false when out of range.
bool insertColor(ImgFile& img, std::int32_t row, std::int32_t c, Argb colour);
// Removes the colour at position c; false when out of range.
bool removeColor(ImgFile& img, std::int32_t row, std::int32_t c);
// Replaces the colour at position c (0 <= c < palette size); false otherwise.
bool setColor(ImgFile& img, std::int32_t row, std::int32_t c, Argb colour);
// Removes the colour at position c as removeColor does, keeping the picture where the frames'
// positions name one palette's colours (version 4, version 6 with one palette): positions after
// c go down by one and pixels of colour c take the nearest colour left. The number of pixels
// that used colour c (0 where nothing is renumbered), or -1 (nothing changed) when removeColor
// would fail.
std::int64_t removeColorKeepingPicture(ImgFile& img, std::int32_t row, std::int32_t c);
// Moves the colour at position `from` to position `to` in every palette that holds both, the
// colours between closing up, and renumbers the frames' positions (versions 4 and 6) so that
// every colour scheme shows the same picture. False, nothing changed, when a position is out of
// the first palette or, in versions 4 and 6, past 255.
bool moveColor(ImgFile& img, std::int32_t from, std::int32_t to);
// Version 6 only: appends an empty palette.
bool addPalette(ImgFile& img);

}  // namespace vantor
