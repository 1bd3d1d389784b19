#pragma once
// Small archives for the locator's tests: entries that are IMG headers of a version, or other
// bytes. The archive is laid out here in one pass, so that archives of thousands of entries
// cost no more than their bytes.

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "containers/npk_name_key.h"
#include "containers/npk_pack.h"
#include "io/byte_stream.h"
#include "io/native_path.h"

namespace vantor::test {

// The first 28 bytes of an IMG file of `version`; 0 gives bytes that are no IMG.
inline ByteStream imgHead(std::uint32_t version) {
    ByteStream s(32);
    if (version == 0) {
        s.appendText("not an IMG file, just bytes");
        return s;
    }
    s.appendText("Neople Img File");
    s.appendByte(0);
    for (std::uint32_t v : {0u, 0u, version})
        s.appendU32(v);
    return s;
}

// Writes an archive of (entry name, IMG version) pairs; false when it cannot be written.
inline bool writeArchive(const std::string& path,
                         const std::vector<std::pair<std::string, std::uint32_t>>& entries) {
    const auto count = static_cast<std::uint32_t>(entries.size());
    ByteStream header(kNpkHeaderSize), index(std::uint64_t{count} * kNpkRecordSize), data(64);
    header.appendText(kNpkMagic);
    header.appendByte(0);
    header.appendU32(count);
    const std::uint64_t dataStart = kNpkHeaderSize + index.capacity() + kNpkDigestSize;
    for (const auto& [name, version] : entries) {
        const ByteStream head = imgHead(version);
        index.appendU32(static_cast<std::uint32_t>(dataStart + data.length()));
        index.appendU32(static_cast<std::uint32_t>(head.length()));
        std::uint8_t field[kNpkNameSize] = {};
        name.copy(reinterpret_cast<char*>(field), kNpkNameSize - 1);
        applyNameKey(field);
        index.appendBytes(field);
        data.appendBytes(head.bytes());
    }
    const ByteStream digest = indexDigest(header, index);
    const ByteStream* sections[] = {&header, &index, &digest, &data};
    std::ofstream out(nativePath(path), std::ios::binary);
    for (const ByteStream* s : sections)
        out.write(reinterpret_cast<const char*>(s->bytes().data()),
                  static_cast<std::streamsize>(s->length()));
    return static_cast<bool>(out.flush());
}

}  // namespace vantor::test
