/*
 * Checks that a thumbnail loader forgets old requests when a list scrolls faster than its worker
 * can draw. Asking for a picture returns a null image at first; the job runs on a worker and the
 * ready callback reports its key. The test blocks the first job, floods the loader with requests,
 * then releases it and counts the jobs that ran.
 */
#include "ui/widgets/thumbnail_loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <set>

#include <QObject>

#include "ui/workers/worker_host.h"
#include "ui_test_support.h"

namespace vantor::ui {
namespace {

TEST(ThumbnailLoader, AListScrolledPastThousandsOfRowsMakesOnlyTheLatestAsks) {
    QObject ui;
    WorkerHost workers(ui);
    std::set<std::uint64_t> readyKeys;
    ThumbnailLoader loader(workers, [&](std::uint64_t key) { readyKeys.insert(key); });
    std::latch holdFirst(1);
    std::atomic<bool> firstStarted = false;
    std::mutex madeMutex;
    std::set<std::uint64_t> made;
    // The key is captured by value at both levels, since a job runs after the loop has moved on.
    const auto jobFor = [&](std::uint64_t key) {
        return [&, key]() -> ThumbnailLoader::Job {
            return [&, key] {
                if (key == 0) {  // the worker is busy while the list scrolls on
                    firstStarted = true;
                    holdFirst.wait();
                }
                const std::lock_guard lock(madeMutex);
                made.insert(key);
                QImage picture(2, 2, QImage::Format_ARGB32);
                picture.fill(Qt::red);
                return picture;
            };
        };
    };
    EXPECT_TRUE(loader.picture(0, jobFor(0)).isNull());
    // Job 0 must be running before the flood; still queued, it could be dropped as well.
    ASSERT_TRUE(test::PumpUntil([&] { return firstStarted.load(); }));
    for (std::uint64_t key = 1; key < 3000; ++key)
        EXPECT_TRUE(loader.picture(key, jobFor(key)).isNull());
    holdFirst.count_down();
    ASSERT_TRUE(
        test::PumpUntil([&] { return readyKeys.count(2999) == 1 && readyKeys.size() > 256; }));
    ASSERT_TRUE(test::PumpUntil([&] {
        const std::lock_guard lock(madeMutex);
        return made.size() == readyKeys.size();
    }));
    // The first job, then only the 256 latest: the rows scrolled past were dropped.
    EXPECT_EQ(made.size(), 257u);
    // The set is sorted, so after 0 comes the oldest kept key: 2744, with 2744 to 2999 making 256.
    EXPECT_EQ(*std::next(made.begin()), 3000u - 256);
    EXPECT_FALSE(loader.picture(2999, jobFor(2999)).isNull());
    // A dropped row painted again asks again.
    EXPECT_TRUE(loader.picture(5, jobFor(5)).isNull());
    ASSERT_TRUE(test::PumpUntil([&] { return readyKeys.count(5) == 1; }));
    EXPECT_FALSE(loader.picture(5, jobFor(5)).isNull());
}

}  // namespace
}  // namespace vantor::ui
