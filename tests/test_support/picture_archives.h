#pragma once
// Tests: archives whose IMGs hold given pictures as frames, stored as version 2, 4 (palette),
// 5 (DXT5 textures) or 6 (colour schemes).

#include <cstdint>
#include <string>
#include <vector>

#include "containers/img_conversion.h"
#include "containers/img_editing.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "pixels/pixel_matrix.h"

namespace vantor::test {

// An IMG of `version` whose frames show `pictures`; false when it cannot be built.
inline bool pictureImg(std::uint32_t version, const std::vector<PixelMatrix>& pictures,
                       ImgFile& out) {
    ImgFile plain;
    if (!createImg(plain, 2)) return false;
    for (const PixelMatrix& p : pictures) {
        FrameInfo info;
        ByteStream data;
        if (!makeFrame(plain, p, info, data) || !appendFrame(plain, info, data)) return false;
    }
    if (version == 2) {
        out = std::move(plain);
        return true;
    }
    ConversionOptions options;
    options.reduceColours = true;  // sprites shaded in more than 256 colours
    options.dither = false;
    return convertImgDetailed(plain, out, version, 0, options) == ConversionResult::kDone;
}

// An archive at `path` with one IMG of `version` per list of pictures, named
// "sprite/<name><k>.img"; false when it cannot be built or written.
inline bool writePictureArchive(const std::string& path, std::uint32_t version,
                                const std::vector<std::vector<PixelMatrix>>& imgs,
                                const std::string& name = "part") {
    NpkPack pack;
    pack.create();
    for (std::size_t k = 0; k < imgs.size(); ++k) {
        ImgFile img;
        if (!pictureImg(version, imgs[k], img) ||
            !pack.appendImg(img, "sprite/" + name + std::to_string(k) + ".img"))
            return false;
    }
    return saveFile(pack, path);
}

}  // namespace vantor::test
