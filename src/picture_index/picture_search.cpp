/*
 * Loads an index's signatures into flat memory and answers which stored pictures look like a given
 * one. The catalog keeps shapes and digests in two parallel arrays, with a short table telling
 * where each archive's run of pictures begins. A search scans the shapes linearly and yields
 * positions in those arrays; findPicture turns each position back into an archive id and picture
 * number, and asks the index for names and place. The catalog must therefore be loaded from the
 * same index that is passed to findPicture.
 */
#include "picture_index/picture_search.h"

#include <algorithm>
#include <string_view>
#include <tuple>

#include "pixels/pixel_matrix.h"

namespace vantor {

bool PictureCatalog::load(const PictureIndex& index) {
    shapes_.clear();
    digests_.clear();
    archives_.clear();
    shapes_.reserve(index.pictureCount());
    digests_.reserve(shapes_.capacity());
    return index.forEachSignatures(
        [&](std::int64_t id, std::span<const PictureSignature> signatures) {
            // Skipping empty archives keeps the `first` values strictly increasing, so each one
            // starts a run of at least one picture.
            if (signatures.empty()) return;
            archives_.push_back({static_cast<std::uint32_t>(shapes_.size()), id});
            for (const PictureSignature& s : signatures) {
                shapes_.push_back(s.shape);
                digests_.push_back(s.digest);
            }
        });
}

// Counts capacity, not size, so reserved but unused room is included.
std::uint64_t PictureCatalog::memoryBytes() const {
    return shapes_.capacity() * sizeof(std::uint64_t) +
           digests_.capacity() * sizeof(std::uint64_t) + archives_.capacity() * sizeof(Archive);
}

std::vector<PictureCatalog::Candidate> PictureCatalog::search(const PictureSignature& query,
                                                              int maxDistance,
                                                              std::size_t limit) const {
    std::vector<Candidate> found;
    const std::uint64_t q = query.shape;
    const int allowed = query.blank() ? 0 : std::clamp(maxDistance, 0, 64);
    // Equal pixels give equal shapes, so only shapes are scanned: the digests are looked at
    // for the few at distance 0.
    const std::size_t n = shapes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int d = shapeDistance(shapes_[i], q);
        if (d > allowed) continue;
        const bool exact = d == 0 && digests_[i] == query.digest;
        // A shape of 0 is near any query with few bits set: at 5 set bits and 12 allowed it would
        // match at distance 5, so it counts only when exact.
        if (!exact && (query.blank() || shapes_[i] == 0)) continue;
        found.push_back({static_cast<std::uint32_t>(i), d, exact});
    }
    const auto better = [](const Candidate& a, const Candidate& b) {
        return std::tuple(!a.exact, a.distance, a.at) < std::tuple(!b.exact, b.distance, b.at);
    };
    // Partitioning first avoids sorting every hit. Since `at` breaks ties, the same candidates
    // survive on each run.
    if (found.size() > limit) {
        std::nth_element(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(limit),
                         found.end(), better);
        found.resize(limit);
    }
    std::sort(found.begin(), found.end(), better);
    return found;
}

// Needs `at` below size(). With runs starting at 0, 3 and 10, position 5 finds 10 as the next
// start, steps back to 3 and gives number 2.
std::pair<std::int64_t, std::uint32_t> PictureCatalog::origin(std::uint32_t at) const {
    const auto next =
        std::upper_bound(archives_.begin(), archives_.end(), at,
                         [](std::uint32_t v, const Archive& a) { return v < a.first; });
    const Archive& a = *(next - 1);
    return {a.id, at - a.first};
}

std::vector<PictureMatch> findPicture(const PictureIndex& index, const PictureCatalog& catalog,
                                      const PictureSignature& query, std::uint32_t width,
                                      std::uint32_t height, int maxDistance, std::size_t limit) {
    std::vector<PictureMatch> matches;
    // The limit cuts here, before sizes are known, so size only reorders the survivors.
    for (const PictureCatalog::Candidate& c : catalog.search(query, maxDistance, limit)) {
        const auto [id, k] = catalog.origin(c.at);
        std::optional<PictureIndex::Located> found = index.locate(id, k);
        if (!found) continue;  // rewritten by another indexer since the catalog was loaded
        matches.push_back({std::move(found->archive), std::move(found->entryName), found->place,
                           c.distance, c.exact});
    }
    const auto sizeGap = [&](const PicturePlace& p) {
        // Subtracts the smaller from the larger because unsigned values would wrap. A 30 × 40
        // picture against a 32 × 32 query gives 2 + 8 = 10.
        const auto gap = [](std::uint32_t a, std::uint32_t b) { return a > b ? a - b : b - a; };
        return std::uint64_t{gap(p.width, width)} + gap(p.height, height);
    };
    const auto key = [&](const PictureMatch& m) {
        return std::tuple(!m.exact, m.distance, sizeGap(m.place), std::string_view(m.archive),
                          m.place.entry, m.place.texture, m.place.number);
    };
    std::stable_sort(matches.begin(), matches.end(),
                     [&](const PictureMatch& a, const PictureMatch& b) { return key(a) < key(b); });
    return matches;
}

std::vector<PictureMatch> findPicture(const PictureIndex& index, const PictureCatalog& catalog,
                                      const PixelMatrix& picture, int maxDistance,
                                      std::size_t limit) {
    return findPicture(index, catalog, signPicture(picture), picture.width(), picture.height(),
                       maxDistance, limit);
}

}  // namespace vantor
