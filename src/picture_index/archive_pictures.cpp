/*
 * Walks the entries of an opened archive and hands each decoded picture to a callback, first the
 * frames of an IMG and then, for version 5, its textures. One PixelMatrix serves for all of them,
 * so the callback must take what it needs before it returns. Pictures handed over before a stop
 * are not taken back; the caller has to decide what a partial result is worth.
 */
#include "picture_index/archive_pictures.h"

#include "containers/frame_access.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "pixels/pixel_matrix.h"

namespace vantor {

ArchiveReading readArchivePictures(
    const std::string& path, std::stop_token stop, std::vector<std::string>& entryNames,
    const std::function<void(const PicturePlace&, const PixelMatrix&)>& each,
    std::string& failure) {
    entryNames.clear();
    NpkPack pack;
    OpenError why = OpenError::kNone;
    if (!openFile(pack, path, &why)) {
        failure = openErrorText(why);
        return ArchiveReading::kFailed;
    }
    // Names are taken for all entries, IMG or not, so the entry number in a place is also an index
    // into this list.
    for (const NpkEntry& e : pack.entries())
        entryNames.push_back(e.name);
    PixelMatrix picture;
    for (std::uint32_t e = 0; e < pack.count(); ++e) {
        ImgFile img;
        if (!pack.loadEntryImg(e, img)) continue;
        DecodeCache cache;  // each texture of a version-5 IMG decoded once
        for (std::uint32_t f = 0; f < img.frameCount; ++f) {
            if (stop.stop_requested()) return ArchiveReading::kStopped;
            if (img.frames[f].format == kLink) continue;
            const auto i = static_cast<std::int32_t>(f);
            bool decoded;
            if (img.version == 5) {
                picture.release();
                decoded = framePixels(img, i, 0, picture, &cache);
            } else {
                decoded = framePixelsReusing(img, i, 0, picture);
            }
            if (!decoded) continue;
            each({e, f, false, picture.width(), picture.height()}, picture);
        }
        // The textures get the same cache as the frames of this IMG, which is why it lives outside
        // both loops.
        for (std::uint32_t t = 0; img.version == 5 && t < img.textureCount; ++t) {
            if (stop.stop_requested()) return ArchiveReading::kStopped;
            picture.release();
            if (!texturePixels(img, static_cast<std::int32_t>(t), picture, &cache)) continue;
            each({e, t, true, picture.width(), picture.height()}, picture);
        }
    }
    return ArchiveReading::kRead;
}

}  // namespace vantor
