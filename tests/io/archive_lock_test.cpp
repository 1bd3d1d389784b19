#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "io/archive_lock.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;
using Result = ArchiveLock::Result;

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// flock() locks belong to an open file, so two ArchiveLock objects of one process exclude each
// other just as two programs do.
TEST(ArchiveLock, ASecondWriterWaitsForTheHolderOrGivesUp) {
    test::TempDir dir;
    const std::string path = dir.file("a.npk");
    writeFile(path, "old");
    ArchiveLock holder;
    ASSERT_EQ(holder.lock(path), Result::kLocked);
    EXPECT_TRUE(holder.covers(path));

    ArchiveLock second;
    EXPECT_EQ(second.lock(path, 30ms), Result::kBusy);
    EXPECT_FALSE(second.isLocked());

    // Released while the second one waits: it gets the lock.
    auto waiter = std::async(std::launch::async, [&] { return second.lock(path, 5s); });
    std::this_thread::sleep_for(50ms);
    holder.release();
    EXPECT_EQ(waiter.get(), Result::kLocked);
    EXPECT_TRUE(second.covers(path));

    // A moved lock stays held; the moved-from object holds nothing.
    ArchiveLock moved = std::move(second);
    EXPECT_TRUE(moved.isLocked());
    EXPECT_FALSE(second.isLocked());
    EXPECT_EQ(holder.lock(path, 10ms), Result::kBusy);

    ArchiveLock other;
    EXPECT_EQ(other.lock(dir.file("missing.npk")), Result::kNoFile);
    EXPECT_EQ(other.lock(dir.path()), Result::kUnsupported);
}

// A save renames a new archive over the locked one. A writer that was waiting on the old file
// must end up holding the new one, or two writers would edit the new archive at once.
TEST(ArchiveLock, FollowsTheArchiveThatWasRenamedOverTheLockedOne) {
#ifdef _WIN32
    // Wine keeps the older Windows rule (no rename over a file held open) and lacks the
    // POSIX-semantics rename that lifts it.
    if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        GTEST_SKIP() << "Wine renames nothing over a file that is held open";
#endif
    test::TempDir dir;
    const std::string path = dir.file("a.npk");
    writeFile(path, "old");
    ArchiveLock holder;
    ASSERT_EQ(holder.lock(path), Result::kLocked);

    ArchiveLock waiter;
    auto result = std::async(std::launch::async, [&] { return waiter.lock(path, 5s); });
    std::this_thread::sleep_for(50ms);  // the waiter now polls the old file
    writeFile(dir.file("new"), "new");
    std::error_code renamed;
    std::filesystem::rename(nativePath(dir.file("new")), nativePath(path), renamed);
    ASSERT_FALSE(renamed) << renamed.message();
    EXPECT_FALSE(holder.covers(path));
    holder.release();

    ASSERT_EQ(result.get(), Result::kLocked);
    EXPECT_TRUE(waiter.covers(path));
    // The new file really is locked: nobody else gets it.
    ArchiveLock third;
    EXPECT_EQ(third.lock(path, 10ms), Result::kBusy);
}

}  // namespace
}  // namespace vantor
