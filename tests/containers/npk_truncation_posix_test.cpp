// Another program shortening an archive while it is read or saved: no signal death, a clear
// error, and the file left on disk is the shortened one or a complete new one.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "io/atomic_file.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes vec(const ByteStream& s) {
    return {s.bytes().begin(), s.bytes().end()};
}

// 64 entries of 64 KiB each.
NpkPack sampleArchive() {
    NpkPack p;
    p.create();
    for (std::uint32_t i = 0; i < 64; ++i) {
        p.insertBytes(i, ByteStream::fromBytes(Bytes(1 << 16, static_cast<std::uint8_t>(i))),
                      "e" + std::to_string(i));
    }
    return p;
}

// Runs `body` in a child process; returns its exit code, or fails when a signal ended it.
template <typename F>
int inChild(F&& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_FALSE(WIFSIGNALED(status)) << "child died of signal " << WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Opened, then shortened: reads past the new end and the save fail with their reasons.
TEST(NpkTruncation, ReadAndSaveOfAShortenedArchiveFailCleanly) {
    test::TempDir dir;
    const std::string path = dir.file("a.npk");
    NpkPack made = sampleArchive();
    ASSERT_TRUE(saveFile(made, path));
    const off_t cut = 20 + 264 * 64 + 32 + 10 * (1 << 16) + 5;
    const int rc = inChild([&] {
        NpkPack p;
        if (!openFile(p, path) || truncate(path.c_str(), cut) != 0) return 10;
        ByteStream bytes;
        std::string error;
        if (!p.readEntry(3, bytes, &error) || bytes.length() != 1 << 16) return 11;
        if (p.readEntry(40, bytes, &error) || error != kSourceChangedMessage) return 12;
        ImgFile img;
        if (p.loadEntryImg(40, img)) return 13;
        if (p.extractEntry(40, dir.file("x.bin"))) return 14;
        SaveError why = SaveError::kNone;
        if (p.removeEntry(0), saveFile(p, path, &why) || why != SaveError::kSourceChanged)
            return 15;
        if (saveFile(p, dir.file("other.npk"), &why) || why != SaveError::kSourceChanged) return 16;
        return 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(regularFileSize(path), cut);
}

// Replaced by another program since it was opened: saving over it is refused, elsewhere not.
TEST(NpkTruncation, SavingOverAFileReplacedMeanwhileIsRefused) {
    test::TempDir dir;
    const std::string path = dir.file("a.npk");
    NpkPack made = sampleArchive();
    ASSERT_TRUE(saveFile(made, path));
    NpkPack p;
    ASSERT_TRUE(openFile(p, path));
    NpkPack other = sampleArchive();
    ASSERT_TRUE(other.renameEntry(0, "theirs"));
    ASSERT_TRUE(saveFile(other, path));
    ASSERT_TRUE(p.removeEntry(1));
    SaveError why = SaveError::kNone;
    EXPECT_FALSE(saveFile(p, path, &why));
    EXPECT_EQ(why, SaveError::kTargetChanged);
    NpkPack back;
    ASSERT_TRUE(openFile(back, path));
    EXPECT_EQ(back.entry(0).name, "theirs");
    // The opened file's bytes are still whole, so "save as" works.
    EXPECT_TRUE(saveFile(p, dir.file("mine.npk")));
    // Saved twice over its own file: the pack follows the file it wrote.
    EXPECT_TRUE(saveFile(p, dir.file("mine.npk")));
}

// The shortening races a running read or save: whatever the timing, the child ends normally
// and the file is the shortened original, the complete new archive, or that one shortened
// (when the cut came after the save).
TEST(NpkTruncation, ShorteningDuringReadsAndSavesNeverCrashes) {
    test::TempDir dir;
    const std::string path = dir.file("a.npk");
    NpkPack made = sampleArchive();
    ByteStream original;
    ASSERT_TRUE(made.save(original));
    NpkPack edited = made;
    ASSERT_TRUE(edited.removeEntry(0));
    ByteStream next;
    ASSERT_TRUE(edited.save(next));
    const off_t cut = 1000;
    auto prefixOf = [](const ByteStream& whole, std::uint64_t n) {
        return Bytes(whole.bytes().begin(), whole.bytes().begin() + std::min(n, whole.length()));
    };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(original.saveToFile(path));
        const bool save = round % 2 == 1;
        int opened[2];
        ASSERT_EQ(pipe(opened), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            NpkPack p;
            const bool ok = openFile(p, path);
            const char signal = 1;
            if (write(opened[1], &signal, 1) != 1 || !ok) _exit(10);
            if (save) {
                p.removeEntry(0);
                SaveError why = SaveError::kNone;
                const bool saved = saveFile(p, path, &why);
                _exit(saved || why == SaveError::kSourceChanged || why == SaveError::kTargetChanged
                          ? 0
                          : 12);
            }
            for (int pass = 0; pass < 20; ++pass) {
                for (std::uint32_t i = 0; i < p.count(); ++i) {
                    ByteStream bytes;
                    std::string error;
                    if (!p.readEntry(i, bytes, &error) && error != kSourceChangedMessage) _exit(13);
                }
            }
            _exit(0);
        }
        char signal = 0;
        ASSERT_EQ(read(opened[0], &signal, 1), 1);
        close(opened[0]);
        close(opened[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(300 * (round / 2)));
        ASSERT_EQ(truncate(path.c_str(), cut), 0);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_FALSE(WIFSIGNALED(status)) << "signal " << WTERMSIG(status);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        ByteStream onDisk;
        ASSERT_TRUE(onDisk.loadFromFile(path));
        const Bytes disk = vec(onDisk);
        EXPECT_TRUE(disk == prefixOf(original, cut) || disk == vec(next) ||
                    disk == prefixOf(next, cut))
            << disk.size();
    }
}

}  // namespace
}  // namespace vantor
