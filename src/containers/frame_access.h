#pragma once
// Frame access: records, raw bytes, section offsets and pictures of the frames and textures
// of an ImgFile. Read-only over the IMG.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "containers/img_file.h"
#include "io/byte_stream.h"
#include "pixels/pixel_matrix.h"

namespace vantor {

// Decoded pictures of one IMG. Work over many frames (extracting all frames, conversion,
// playing) passes one cache so that each texture of a version-5 IMG, and each frame that links
// point to, is decoded once. A cache belongs to one IMG in one state: drop it (or clear()) when
// the IMG changes.
class DecodeCache {
  public:
    // The picture of texture `index` decoded with compression `compression`, or nullptr.
    const PixelMatrix* find(std::uint32_t index, std::uint32_t compression) const;
    // Stores a decoded texture and returns the stored picture.
    const PixelMatrix& store(std::uint32_t index, std::uint32_t compression, PixelMatrix picture);
    // Whether texture `index` read with `compression` was found damaged; and noting that it was.
    bool damaged(std::uint32_t index, std::uint32_t compression) const;
    void storeDamaged(std::uint32_t index, std::uint32_t compression);

    // Whether some link frame of `img` shows frame `frame` (worked out on the first call).
    bool linkTarget(const ImgFile& img, std::int32_t frame);
    // The picture of frame `frame` with colour scheme `palette`, or nullptr.
    const PixelMatrix* findFrame(std::int32_t frame, std::int32_t palette) const;
    // Keeps a copy of the picture, unless the frames kept already take kHeldFrameBytes (a
    // damaged IMG could make its link targets huge): they are then decoded again.
    void storeFrame(std::int32_t frame, std::int32_t palette, const PixelMatrix& picture);
    static constexpr std::uint64_t kHeldFrameBytes = std::uint64_t{256} << 20;

    void clear() { *this = DecodeCache(); }
    // Number of textures decoded into the cache (undecodable ones included).
    std::size_t size() const { return textures_.size(); }
    // Number of frame pictures held for links.
    std::size_t frameCount() const { return frames_.size(); }

  private:
    std::map<std::pair<std::uint32_t, std::uint32_t>, PixelMatrix> textures_;
    std::set<std::pair<std::uint32_t, std::uint32_t>> damaged_;
    std::optional<std::vector<bool>> linkTargets_;
    std::map<std::pair<std::int32_t, std::int32_t>, PixelMatrix> frames_;
    std::uint64_t frameBytes_ = 0;
};

// Copy of frame i's record; false when i is not a valid frame index.
bool frameInfo(const ImgFile& img, std::int32_t i, FrameInfo& out);
// Copy of texture i's record; false when i is not a valid texture index.
bool textureInfo(const ImgFile& img, std::int32_t i, TextureInfo& out);

// Offset of frame i's record in the frame index section; false when i is not valid.
bool frameRecordOffset(const ImgFile& img, std::int32_t i, std::uint64_t& offset);
// Offset of frame i's bytes in the frame data section (sum of dataSize of the plain frames
// before it); false when i is not valid.
bool frameDataOffset(const ImgFile& img, std::int32_t i, std::uint64_t& offset);
// Frame i's dataSize bytes as stored; false when i is not valid, dataSize is 0 or the frame owns
// no data (a link or texture reference).
bool frameBytes(const ImgFile& img, std::int32_t i, ByteStream& dest);

// 28 × i; false when i is not valid.
bool textureRecordOffset(const ImgFile& img, std::int32_t i, std::uint64_t& offset);
// Sum of compressedSize of the textures before i; false when i is not valid.
bool textureDataOffset(const ImgFile& img, std::int32_t i, std::uint64_t& offset);
// Texture i's compressedSize bytes as stored; false when i is not valid or the size is 0.
bool textureBytes(const ImgFile& img, std::int32_t i, ByteStream& dest);
// Texture i's DDS file: its stored bytes inflated into a buffer that the DDS header's own
// size bounds (within withinFileBound). False when i is not valid, the stream is damaged or
// longer than that bound, or the header's size is beyond the bound.
bool textureFile(const ImgFile& img, std::int32_t i, ByteStream& dds);

// True when the rectangles of the texture references add up to no more pixel bytes than the
// IMG's own bytes could inflate to; false for a damaged IMG whose records would make far more
// pixels than it holds (say, one texture cut whole a hundred times). Plain frames are bounded
// each by its own bytes (see framePixels).
bool framesFitStoredBytes(const ImgFile& img);

// The frame that frame i shows, examining at most `steps` frames; -1 for a cycle or a chain
// that is too long. An invalid i is returned unchanged.
std::int32_t resolveLink(const ImgFile& img, std::int32_t i, int steps);

// Frame i's picture into the empty `out` (negative i counts from the end; p picks the
// colour scheme of a version-6 IMG). False for an invalid frame, palette or texture index, for
// a claimed size beyond withinFileBound, and for a damaged frame: one claiming more pixels than
// its stored bytes could inflate to, a texture rectangle outside its texture, or a texture
// holding fewer DXT blocks than its size needs. A link that does not resolve gives true with
// `out` untouched. Data that does not inflate (or whose stream is damaged past the picture)
// gives an empty (all transparent) picture of the frame's size, and so does a texture in a
// format the decoder does not know; data that ends early leaves the rest of the picture
// transparent.
bool framePixels(const ImgFile& img, std::int32_t i, std::int32_t p, PixelMatrix& out,
                 DecodeCache* cache = nullptr);
// framePixels for a caller decoding picture after picture: `out` (whatever it holds) becomes
// frame i's picture, a plain frame's decoded into out's storage when that is large enough. The
// same results as framePixels on an empty `out`; out is left empty when that gives false or a
// link that does not resolve.
bool framePixelsReusing(const ImgFile& img, std::int32_t i, std::int32_t p, PixelMatrix& out);
// The whole texture i of a version-5 IMG decoded into the empty `out`; false when i is not
// valid or the texture cannot be decoded or is damaged (fewer DXT blocks than its size needs).
bool texturePixels(const ImgFile& img, std::int32_t i, PixelMatrix& out,
                   DecodeCache* cache = nullptr);

}  // namespace vantor
