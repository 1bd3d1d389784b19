/*
 * Keeps pictures in a list ordered by use, with an index from key to list node; both change
 * together with the byte total under one mutex. A lookup that misses releases the lock to decode,
 * then locks again and stores the result only if the key's revision still holds. Moving a revision
 * on therefore shuts out older pictures, including those still being decoded.
 */
#include "render/decoded_frame_cache.h"

#include <utility>

namespace vantor {

namespace {

std::size_t pictureBytes(const PixelMatrix& m) {
    return m.pixels().size_bytes();
}

}  // namespace

std::size_t DecodedFrameCache::KeyHash::operator()(const PictureKey& k) const {
    std::uint64_t h = k.img.id * 0x9E3779B97F4A7C15ull;
    for (std::uint64_t v : {k.img.revision, std::uint64_t{static_cast<std::uint8_t>(k.kind)},
                            std::uint64_t{static_cast<std::uint32_t>(k.index)},
                            std::uint64_t{static_cast<std::uint32_t>(k.scheme)}})
        h = (h ^ v) * 0x100000001B3ull + (h >> 29);
    return static_cast<std::size_t>(h);
}

DecodedFrameCache::DecodedFrameCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

std::uint64_t DecodedFrameCache::revisionLocked(std::uint64_t id) const {
    const auto it = revisions_.find(id);
    // In a new cache every IMG is at 0; invalidating 7 puts only 7 at 1, and a clear then puts all
    // at 2.
    return it == revisions_.end() ? baseRevision_ : it->second;
}

ImgRef DecodedFrameCache::current(std::uint64_t id) const {
    const std::scoped_lock lock(mutex_);
    return {id, revisionLocked(id)};
}

ImgRef DecodedFrameCache::invalidate(std::uint64_t id) {
    const std::scoped_lock lock(mutex_);
    for (auto it = lru_.begin(); it != lru_.end();) {
        // Taken first, because dropLocked destroys the node that `it` points to.
        const auto next = std::next(it);
        if (it->key.img.id == id) dropLocked(it);
        it = next;
    }
    revisions_[id] = ++lastRevision_;
    return {id, lastRevision_};
}

void DecodedFrameCache::clear() {
    const std::scoped_lock lock(mutex_);
    index_.clear();
    lru_.clear();
    bytes_ = 0;
    revisions_.clear();
    baseRevision_ = ++lastRevision_;
}

void DecodedFrameCache::dropLocked(Lru::iterator it) {
    // The node supplies both the size and the key, so it must be erased last.
    bytes_ -= it->bytes;
    index_.erase(it->key);
    lru_.erase(it);
}

std::shared_ptr<const PixelMatrix> DecodedFrameCache::get(
    const PictureKey& key, const std::function<bool(PixelMatrix&)>& decode) {
    {
        const std::scoped_lock lock(mutex_);
        if (const auto found = index_.find(key); found != index_.end()) {
            // Splicing relinks the node without copying, so the iterator held in index_ stays
            // valid.
            lru_.splice(lru_.begin(), lru_, found->second);
            return found->second->picture;
        }
        ++decodes_;
    }
    auto picture = std::make_shared<PixelMatrix>();
    if (!decode(*picture) || picture->isEmpty()) return nullptr;
    const std::size_t size = pictureBytes(*picture);
    const std::scoped_lock lock(mutex_);
    // A draw that raced an edit decoded the older content: used once, never kept.
    if (size > budget_ || revisionLocked(key.img.id) != key.img.revision) return picture;
    // Two threads can miss the same key and both decode it; the later one hands out the picture
    // already stored.
    if (const auto found = index_.find(key); found != index_.end()) return found->second->picture;
    // Ends before the list runs empty: with nothing held bytes_ is 0, and size is within the
    // budget.
    while (bytes_ + size > budget_)
        dropLocked(std::prev(lru_.end()));
    lru_.push_front(Entry{key, picture, size});
    index_.emplace(key, lru_.begin());
    bytes_ += size;
    return picture;
}

std::size_t DecodedFrameCache::bytes() const {
    const std::scoped_lock lock(mutex_);
    return bytes_;
}

std::size_t DecodedFrameCache::count() const {
    const std::scoped_lock lock(mutex_);
    return lru_.size();
}

std::size_t DecodedFrameCache::decodes() const {
    const std::scoped_lock lock(mutex_);
    return decodes_;
}

}  // namespace vantor
