#pragma once
// The fitting room's preview: the layers of the chosen items found in the part archives, and
// their pictures of one frame composed bottom-up onto a 220 × 220 canvas. Decoding runs on
// several threads; the blends go strictly in layer order.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "avatar/avatar_catalog.h"
#include "containers/img_file.h"
#include "pixels/argb.h"
#include "pixels/pixel_matrix.h"

namespace vantor {

class NpkPack;

inline constexpr std::uint32_t kAvatarCanvasSize = 220;
// Layers are drawn into the top-left 200 × 200; the margin keeps the background.
inline constexpr std::uint32_t kAvatarDrawSize = 200;
inline constexpr Argb kAvatarBackground{255, 0x33, 0x33, 0x33};

// One IMG of the preview.
struct AvatarLayer {
    std::shared_ptr<const ImgFile> img;
    std::string entryName;  // the full entry name, raw bytes as stored
    int palette = 0;        // the colour scheme chosen for its part
    // Where the IMG came from: the archive (kept alive) and the entry index.
    std::shared_ptr<const NpkPack> archive;
    std::uint32_t index = 0;
};

// What a preview shows, per part 1..9 (index part − 1): its archive (nullptr when it did not
// open), the chosen item label as entry names write it (empty for none) and the chosen palette.
struct AvatarChoice {
    std::array<std::shared_ptr<const NpkPack>, kAvatarPartCount> archives;
    std::array<std::string, kAvatarPartCount> labels;
    std::array<int, kAvatarPartCount> palettes{};
};

// The first entry whose name contains `text` (an item label, perhaps followed by a layer
// letter): any such entry when `text` begins with the "(tn)" marker, else only entries without
// the marker. False when there is none.
bool findAvatarEntry(const NpkPack& archive, std::string_view text, std::uint32_t& index);

// The layers of the choice, top first: for each row of the layer table the first entry whose
// name contains the part's label followed by the row's letter. A label with the "(tn)" marker
// takes any such entry; one without never takes an entry carrying the marker. Rows without a
// matching entry, or whose entry is no IMG, give no layer. An entry that is a layer of `reuse`
// (the same archive and index, e.g. the previous draw's) takes that layer's IMG; the others are
// read on up to `threads` threads (0 counts as 1). Throws std::bad_alloc when memory runs out.
std::vector<AvatarLayer> collectAvatarLayers(const AvatarChoice& choice, unsigned threads = 1,
                                             std::span<const AvatarLayer> reuse = {});

// Picture buffers kept from one preview draw to the next (and shared by a draw's threads), so
// that frame after frame is decoded into memory already at hand rather than fresh allocations,
// which the system has to map anew each time. Safe to use from several threads.
class AvatarDrawBuffers {
  public:
    // A buffer of an earlier picture, or an empty matrix when none is spare.
    PixelMatrix take();
    // Keeps `buffer` for a later take (an empty one is dropped).
    void give(PixelMatrix buffer);

  private:
    std::mutex lock_;
    std::vector<PixelMatrix> spare_;
};

// The preview of `frame` into `canvas` (replaced by a 220 × 220 picture): the background, then
// the layers (given top first) from the bottom one up, each placed by its base point and clipped
// to the top-left 200 × 200, blended with blend mode 0. Version-6 layers use their palette
// (negative: 0); other versions palette 0. A layer whose frame does not exist or does not
// resolve leaves the canvas as it is. Decoding runs on up to `threads` threads (0 counts as 1).
// The layers' pictures are decoded into buffers of `buffers` (a pool of this draw alone when
// null). Throws std::bad_alloc when memory runs out (the canvas is then unspecified).
void composeAvatar(std::span<const AvatarLayer> layers, std::int32_t frame, PixelMatrix& canvas,
                   unsigned threads, AvatarDrawBuffers* buffers = nullptr);

// `picture` enlarged `factor` times (1 or more) by repeating pixels, into the empty `out`.
void scaleNearest(const PixelMatrix& picture, std::uint32_t factor, PixelMatrix& out);

}  // namespace vantor
