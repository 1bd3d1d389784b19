#include "avatar/avatar_items.h"

#include "avatar/avatar_name.h"
#include "containers/npk_pack.h"
#include "settings/path_helpers.h"
#include "settings/text_encoding.h"

namespace vantor {

std::vector<AvatarItem> avatarItems(const NpkPack& pack) {
    std::vector<AvatarItem> items;
    for (const NpkEntry& entry : pack.entries()) {
        // Reduced as UTF-8: a GBK character may end in the byte of '\'.
        AvatarName name;
        if (!parseAvatarName(fileNamePart(gbkToUtf8(entry.name)), name)) continue;
        if (items.empty() || items.back().item != name.item) items.push_back({name.item, name.tn});
    }
    return items;
}

}  // namespace vantor
