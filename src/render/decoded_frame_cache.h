#pragma once
// DecodedFrameCache: the decoded pictures of recently drawn frames and textures, so that a
// redraw of something unchanged (another display or blend mode, a window repaint) decodes
// nothing. Bounded by bytes, least recently used dropped first. Thread-safe: draws run on
// workers while the user-interface thread edits and invalidates.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "pixels/pixel_matrix.h"

namespace vantor {

// Which IMG a picture comes from: an id its owner chooses (an archive entry, the comparison
// IMG, …) and the revision of that IMG's content. An edit moves the revision on, so a picture
// of the older content is never found again.
struct ImgRef {
    std::uint64_t id = 0;
    std::uint64_t revision = 0;

    bool operator==(const ImgRef&) const = default;
};

// What a cached picture shows.
enum class PictureKind : std::uint8_t {
    kFrame,             // a frame as framePixels decodes it
    kFaintFrame,        // the same, every alpha above 127 lowered to 79 (the comparison frame)
    kTexture,           // a whole texture as texturePixels decodes it
    kTextureReference,  // a frame's whole texture, alpha quartered outside the frame's rectangle
};

struct PictureKey {
    ImgRef img;
    PictureKind kind = PictureKind::kFrame;
    std::int32_t index = 0;   // frame (texture for kTexture)
    std::int32_t scheme = 0;  // colour scheme

    bool operator==(const PictureKey&) const = default;
};

class DecodedFrameCache {
  public:
    static constexpr std::size_t kDefaultBudget = std::size_t{64} << 20;

    // A cache holding at most `budgetBytes` of pictures.
    explicit DecodedFrameCache(std::size_t budgetBytes = kDefaultBudget);

    // The current ref of IMG `id`; its revision moves on with each invalidate and clear.
    ImgRef current(std::uint64_t id) const;
    // Drops every picture of IMG `id` and moves its revision on; returns the new ref.
    ImgRef invalidate(std::uint64_t id);
    // Drops every picture of every IMG and moves every revision on.
    void clear();

    // The picture of `key`: the cached one, else what `decode` builds into an empty matrix
    // (cached when the key's revision is still current and it fits the budget). nullptr when
    // `decode` returns false or leaves the matrix empty; failures are not cached. `decode` runs
    // without the lock held, so a slow decode blocks nobody.
    std::shared_ptr<const PixelMatrix> get(const PictureKey& key,
                                           const std::function<bool(PixelMatrix&)>& decode);

    // Bytes held now, pictures held now, and decodes run so far (the misses).
    std::size_t bytes() const;
    std::size_t count() const;
    std::size_t decodes() const;

  private:
    struct KeyHash {
        std::size_t operator()(const PictureKey& k) const;
    };
    struct Entry {
        PictureKey key;
        std::shared_ptr<const PixelMatrix> picture;
        std::size_t bytes = 0;
    };
    using Lru = std::list<Entry>;  // most recently used first

    void dropLocked(Lru::iterator it);
    std::uint64_t revisionLocked(std::uint64_t id) const;

    const std::size_t budget_;
    mutable std::mutex mutex_;
    Lru lru_;
    std::unordered_map<PictureKey, Lru::iterator, KeyHash> index_;
    // Revisions are drawn from one counter, so a revision is never handed out twice.
    std::unordered_map<std::uint64_t, std::uint64_t> revisions_;  // the IMGs invalidated since
    std::uint64_t baseRevision_ = 0;                              // of every IMG not in revisions_
    std::uint64_t lastRevision_ = 0;
    std::size_t bytes_ = 0;
    std::size_t decodes_ = 0;
};

}  // namespace vantor
