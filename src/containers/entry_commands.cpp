/*
 * Blanks an entry's frames on a loaded copy that goes back to the archive only when all succeeded,
 * and moves an entry by handing the archive a new order.
 */
#include "containers/entry_commands.h"

#include <string>
#include <vector>

#include "containers/img_editing.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"

namespace vantor {

bool blankAllFrames(ImgFile& img) {
    if (img.version < 2 || img.version > 6) return false;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(img.frames.size()); ++i) {
        FrameInfo info = img.frames[static_cast<std::size_t>(i)];
        ByteStream data;
        // Stopping here leaves earlier frames already replaced in img; blankEntry then drops its
        // copy.
        if (!makeBlankFrame(img.version, data, info) || !replaceFrame(img, i, info, data)) {
            return false;
        }
    }
    return true;
}

bool blankEntry(NpkPack& pack, std::uint32_t index) {
    ImgFile img;
    if (!pack.loadEntryImg(index, img) || !blankAllFrames(img)) return false;
    return pack.replaceImg(index, img);
}

bool moveEntry(NpkPack& pack, std::uint32_t from, std::uint32_t to) {
    if (from >= pack.count() || to >= pack.count()) return false;
    if (from == to) return true;
    std::vector<std::uint32_t> order(pack.count());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // One reorder: the entry's bytes move as a range, never through memory.
    order.erase(order.begin() + from);
    // Erasing first makes `to` the final position: moving 1 to 3 among four entries gives 0, 2, 3,
    // then 0, 2, 3, 1. The largest `to` equals the shortened size, a valid insert at the end.
    order.insert(order.begin() + to, from);
    return pack.reorder(order);
}

}  // namespace vantor
