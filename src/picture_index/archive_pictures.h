#pragma once
// Every picture one archive holds: each frame (links aside: they show another frame's picture)
// and each version-5 texture of every IMG entry, decoded.

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "picture_index/picture_index.h"

namespace vantor {

class PixelMatrix;

enum class ArchiveReading { kRead, kStopped, kFailed };

// Opens the archive at `path`, fills `entryNames` with its entries' names (GBK, as stored) and
// calls `each(place, picture)` for every picture of its IMG entries in entry and frame order;
// version-6 frames are decoded with their first colour scheme. Entries that are no IMG, and
// frames that do not decode, are passed over. kFailed, with the reason in `failure`, when the
// file is no archive or cannot be read; kStopped when `stop` was requested (between pictures).
ArchiveReading readArchivePictures(
    const std::string& path, std::stop_token stop, std::vector<std::string>& entryNames,
    const std::function<void(const PicturePlace&, const PixelMatrix&)>& each, std::string& failure);

}  // namespace vantor
