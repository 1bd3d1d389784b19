#pragma once
// Avatar archives for the fitting-room tests, made with the library's own writers: layer IMGs of
// small frames with known pixels, and part archives named as the game names them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "avatar/avatar_catalog.h"
#include "containers/img_editing.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "io/byte_stream.h"
#include "pixels/argb.h"
#include "pixels/pixel_matrix.h"

namespace vantor::test {

// The colour of frame f of a layer whose frame-0 colour is `c`: blue rises by 20 a frame.
inline Argb avatarFrameColour(Argb c, int f) {
    return Argb(c.alpha, c.red, c.green, static_cast<std::uint8_t>(c.blue + 20 * f));
}

// A version-2 IMG of `frames` frames; frame f is a width × height block of
// avatarFrameColour(colour, f) whose top-left pixel is transparent, at base point (x, y).
inline ImgFile avatarLayerImg(Argb colour, std::uint32_t width, std::uint32_t height,
                              std::int32_t x, std::int32_t y, int frames = 3) {
    ImgFile img;
    createImg(img, 2);
    for (int f = 0; f < frames; ++f) {
        PixelMatrix picture;
        picture.allocate(width, height);
        for (Argb& p : picture.pixels())
            p = avatarFrameColour(colour, f);
        picture.at(0, 0) = Argb(0, 0, 0, 0);
        FrameInfo info;
        info.baseX = x;
        info.baseY = y;
        info.frameWidth = width;
        info.frameHeight = height;
        ByteStream data;
        makeFrame(img, picture, info, data);
        appendFrame(img, info, data);
    }
    return img;
}

using AvatarEntries = std::vector<std::pair<std::string, ImgFile>>;

// An archive of the entries in order (names as stored).
inline NpkPack avatarArchive(const AvatarEntries& entries) {
    NpkPack pack;
    pack.create();
    for (const auto& [name, img] : entries)
        pack.appendImg(img, name);
    return pack;
}

// Writes the archive of `part` for `type` into `folder`, named as the game names it; true when
// written.
inline bool writeAvatarArchive(const std::string& folder, int type, int part,
                               const AvatarEntries& entries) {
    NpkPack pack = avatarArchive(entries);
    return saveFile(pack, folder + "/" + avatarArchiveName(type, part));
}

}  // namespace vantor::test
