#pragma once
// Archive and IMG files on disk for the file-command tests.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "ui_test_support.h"

namespace vantor::ui::test {

// Writes an archive of the given IMGs (names as stored) to `path`.
inline void WriteArchive(const std::string& path,
                         const std::vector<std::pair<std::string, ImgFile>>& entries) {
    NpkPack pack = ArchiveOf(entries);
    ASSERT_TRUE(saveFile(pack, path));
}

// Writes an IMG to `path`.
inline void WriteImg(const std::string& path, const ImgFile& img) {
    ByteStream bytes;
    ASSERT_TRUE(serialize(img, bytes));
    ASSERT_TRUE(bytes.saveToFile(path));
}

// The archive stored at `path`; an empty one when it cannot be read.
inline NpkPack ReadArchive(const std::string& path) {
    NpkPack pack;
    EXPECT_TRUE(openFile(pack, path)) << path;
    return pack;
}

inline QString Q(const std::string& path) {
    return QString::fromStdString(path);
}

}  // namespace vantor::ui::test
