#pragma once
// Finding a picture in an index: every signature held in memory (16 bytes a picture) and
// searched by Hamming distance, exact copies first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "picture_index/picture_index.h"
#include "pixels/picture_signature.h"

namespace vantor {

class PixelMatrix;

// A found picture.
struct PictureMatch {
    std::string archive;    // relative to the index's folder ('/' between names)
    std::string entryName;  // GBK, as stored
    PicturePlace place;
    int distance = 0;    // bits in which the shapes differ, 0 … 64
    bool exact = false;  // the very same pixels

    bool operator==(const PictureMatch&) const = default;
};

// The shape distance a search allows unless told otherwise. Measured on generated sprites:
// their palette, DXT5, recoloured and touched-up copies lay within 10, unrelated sprites at 14
// or more.
inline constexpr int kDefaultMaxDistance = 12;

class PictureCatalog {
  public:
    // Loads every signature of `index`; false when the index could not be read.
    bool load(const PictureIndex& index);

    std::size_t size() const { return shapes_.size(); }
    // Bytes the catalog holds.
    std::uint64_t memoryBytes() const;

    // One picture that matches, by its place in the catalog.
    struct Candidate {
        std::uint32_t at = 0;
        int distance = 0;
        bool exact = false;
    };
    // The pictures with the query's pixels (exact), then those whose shape lies within
    // `maxDistance` bits of it, nearest first; at most `limit` of them. A blank query finds
    // only exact copies; blank pictures are found by nothing else.
    std::vector<Candidate> search(const PictureSignature& query, int maxDistance,
                                  std::size_t limit) const;
    // The archive id and the picture's number within that archive, for a candidate's `at`.
    std::pair<std::int64_t, std::uint32_t> origin(std::uint32_t at) const;

  private:
    std::vector<std::uint64_t> shapes_, digests_;
    struct Archive {
        std::uint32_t first = 0;  // its first picture's place in the catalog
        std::int64_t id = 0;
    };
    std::vector<Archive> archives_;
};

// The matches of `query` (a picture of width × height) in the catalog loaded from `index`,
// best first: exact ones, then by distance, then by how near their size is to the query's,
// then by archive, entry and number. At most `limit`.
std::vector<PictureMatch> findPicture(const PictureIndex& index, const PictureCatalog& catalog,
                                      const PictureSignature& query, std::uint32_t width,
                                      std::uint32_t height, int maxDistance, std::size_t limit);

// The same for a picture.
std::vector<PictureMatch> findPicture(const PictureIndex& index, const PictureCatalog& catalog,
                                      const PixelMatrix& picture, int maxDistance,
                                      std::size_t limit);

}  // namespace vantor
