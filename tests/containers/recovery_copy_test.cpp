#include "containers/recovery_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_support/temp_dir.h"

namespace vantor {
namespace {

std::vector<std::uint8_t> vec(const ByteStream& s) {
    return {s.bytes().begin(), s.bytes().end()};
}

ByteStream blob(std::uint8_t fill, std::size_t n) {
    return ByteStream::fromBytes(std::vector<std::uint8_t>(n, fill));
}

void expectSameEntries(const NpkPack& a, const NpkPack& b) {
    ASSERT_EQ(a.count(), b.count());
    for (std::uint32_t i = 0; i < a.count(); ++i) {
        EXPECT_EQ(a.entry(i).name, b.entry(i).name) << i;
        EXPECT_EQ(vec(a.entryBytes(i)), vec(b.entryBytes(i))) << i;
    }
}

// Edited work on an archive file: the copy stores only what the file does not hold, and gives
// the work back whole; once the file changes, the copy refuses instead of mixing old and new.
TEST(RecoveryCopy, KeepsEditedWorkAndRefersToTheUnchangedFile) {
    const test::TempDir dir;
    NpkPack made;
    made.create();
    for (std::uint8_t i = 0; i < 3; ++i)
        made.insertBytes(i, blob(0x10 + i, 1 << 20), "e" + std::to_string(i) + ".img");
    const std::string archive = dir.file("work.npk");
    ASSERT_TRUE(saveFile(made, archive));

    NpkPack work;
    ASSERT_TRUE(openFile(work, archive));
    ASSERT_TRUE(work.replaceBytes(1, blob(0x77, 100)));
    ASSERT_TRUE(work.renameEntry(2, "renamed.img"));
    ASSERT_TRUE(work.insertBytes(0, blob(0x55, 10), "new.img"));
    const RecoveryInfo info{archive, true, false};
    const std::string copy = dir.file("copy.npk");
    ASSERT_TRUE(writeRecoveryCopy(work, info, copy));
    // The two unchanged megabytes stay in the archive.
    EXPECT_LT(std::filesystem::file_size(copy), 100'000u);

    NpkPack back;
    RecoveryInfo said;
    RecoveryError why = RecoveryError::kUnreadable;
    ASSERT_TRUE(readRecoveryCopy(copy, back, said, &why));
    EXPECT_EQ(why, RecoveryError::kNone);
    expectSameEntries(back, work);
    EXPECT_EQ(said.archivePath, archive);
    EXPECT_TRUE(said.hasFile);

    // Another program rewrites the archive: the kept ranges mean nothing any more.
    ASSERT_TRUE(saveFile(made, archive));
    NpkPack stale;
    EXPECT_FALSE(readRecoveryCopy(copy, stale, said, &why));
    EXPECT_EQ(why, RecoveryError::kSourceChanged);
}

TEST(RecoveryCopy, WorkWithoutAFileIsStoredWholeAndDamageIsRefused) {
    const test::TempDir dir;
    NpkPack fresh;
    fresh.create();
    fresh.insertBytes(0, blob(0x31, 300), "a.img");
    fresh.insertBytes(1, blob(0x32, 0), "empty.img");
    // A path with a line break and bytes that are no UTF-8 survives the description.
    const RecoveryInfo info{"odd\nname\xb0.mpl", false, true};
    const std::string copy = dir.file("copy.npk");
    ASSERT_TRUE(writeRecoveryCopy(fresh, info, copy));
    NpkPack back;
    RecoveryInfo said;
    ASSERT_TRUE(readRecoveryCopy(copy, back, said));
    expectSameEntries(back, fresh);
    EXPECT_EQ(said.archivePath, info.archivePath);
    EXPECT_FALSE(said.hasFile);
    EXPECT_TRUE(said.mixPlan);

    // An archive that is no recovery copy, and a file that is no archive.
    ASSERT_TRUE(saveFile(fresh, dir.file("plain.npk")));
    std::ofstream(dir.file("junk.npk")) << "junk";
    for (const char* name : {"plain.npk", "junk.npk", "missing.npk"}) {
        RecoveryError why = RecoveryError::kNone;
        EXPECT_FALSE(readRecoveryCopy(dir.file(name), back, said, &why)) << name;
        EXPECT_EQ(why, RecoveryError::kUnreadable) << name;
        EXPECT_FALSE(readRecoveryInfo(dir.file(name), said)) << name;
    }
}

}  // namespace
}  // namespace vantor
