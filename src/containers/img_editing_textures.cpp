#include <algorithm>
#include <utility>

#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "containers/img_editing_internal.h"

namespace vantor {
namespace {

// The texture as stored: compressedSize cut to the bytes `data` holds, because the loader
// finds the frame data after the sum of the compressed sizes.
TextureInfo storedForm(const TextureInfo& tex, const ByteStream& data) {
    TextureInfo t = tex;
    t.compressedSize =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(t.compressedSize, data.length()));
    return t;
}

ByteStream recordBytes(const TextureInfo& t) {
    ByteStream r(kTextureRecordSize);
    r.appendU32(t.reserved);
    r.appendU32(t.format);
    r.appendU32(t.index);
    r.appendU32(t.compressedSize);
    r.appendU32(t.rawSize);
    r.appendU32(t.width);
    r.appendU32(t.height);
    return r;
}

// Offsets of texture i's record and data; i = texture count gives the ends of the sections.
std::pair<std::uint64_t, std::uint64_t> texturePosition(const ImgFile& img, std::int32_t i) {
    if (static_cast<std::size_t>(i) == img.textures.size())
        return {img.textureTable.length(), img.textureData.length()};
    std::uint64_t record = 0, data = 0;
    textureRecordOffset(img, i, record);
    textureDataOffset(img, i, data);
    return {record, data};
}

// Takes texture i out (when `removeOld`) and puts `tex` with its data at i (when given).
// Everything that can allocate happens before the first change.
void spliceTexture(ImgFile& img, std::int32_t i, bool removeOld, const TextureInfo* tex,
                   const ByteStream& data) {
    const auto [recordAt, dataAt] = texturePosition(img, i);
    const std::uint64_t oldData =
        removeOld ? img.textures[static_cast<std::size_t>(i)].compressedSize : 0;
    TextureInfo stored;
    ByteStream record;
    if (tex != nullptr) {
        stored = storedForm(*tex, data);
        record = recordBytes(stored);
        editing::makeRoom(img.textureTable, record.length());
        editing::makeRoom(img.textureData, stored.compressedSize);
        if (!removeOld) img.textures.reserve(img.textures.size() + 1);
    }

    img.textureTable.removeRange(recordAt, removeOld ? kTextureRecordSize : 0);
    img.textureData.removeRange(dataAt, oldData);
    img.textureTable.insertFrom(record, record.length(), recordAt);
    img.textureData.insertFrom(data, tex != nullptr ? stored.compressedSize : 0, dataAt);
    const auto pos = img.textures.begin() + i;
    if (tex == nullptr) {
        img.textures.erase(pos);
    } else if (removeOld) {
        *pos = stored;
    } else {
        img.textures.insert(pos, stored);
    }
    editing::updateHeader(img);
}

}  // namespace

bool appendTexture(ImgFile& img, const TextureInfo& tex, const ByteStream& data) {
    if (img.version != 5 || !editableInPlace(img)) return false;
    spliceTexture(img, static_cast<std::int32_t>(img.textures.size()), false, &tex, data);
    return true;
}

bool insertTexture(ImgFile& img, std::int32_t i, const TextureInfo& tex, const ByteStream& data) {
    if (img.version != 5 || !editableInPlace(img) ||
        !editing::insertionIndex(i, img.textures.size()))
        return false;
    spliceTexture(img, i, false, &tex, data);
    return true;
}

bool removeTexture(ImgFile& img, std::int32_t i) {
    if (img.version != 5 || !editableInPlace(img) ||
        !editing::existingIndex(i, img.textures.size()))
        return false;
    spliceTexture(img, i, true, nullptr, ByteStream());
    return true;
}

bool replaceTexture(ImgFile& img, std::int32_t i, const TextureInfo& tex, const ByteStream& data) {
    if (img.version != 5 || !editableInPlace(img) ||
        !editing::existingIndex(i, img.textures.size()))
        return false;
    spliceTexture(img, i, true, &tex, data);
    return true;
}

}  // namespace vantor
