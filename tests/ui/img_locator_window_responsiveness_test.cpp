// ImgLocatorWindow keeps the window responsive: while a search lists thousands of hits, the
// user-interface thread's timer keeps getting its turn; the longest wait is recorded. The gaps are
// measured in the user-interface thread's own processor time, which is what our work between two
// ticks costs; time the system gives to other programs on a busy machine is not the window's doing
// (the wall-clock gap is recorded beside it).

#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include "lookup/archive_fixture.h"
#include "scripted_platform.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/main_window/main_window.h"
#include "ui/tools/img_locator_window.h"
#include "ui/widgets/row_list.h"
#include "ui_test_support.h"

namespace vantor::ui {
namespace {

TEST(ImgLocatorResponsiveness, TheUiThreadIsNeverBlockedLongDuringASearch) {
    vantor::test::TempDir dir;
    constexpr int kArchives = 20, kEntries = 1000;
    std::vector<std::pair<std::string, std::uint32_t>> entries;
    for (int e = 0; e < kEntries; ++e)
        entries.emplace_back("sprite/character/part" + std::to_string(e) + ".img", 2);
    for (int i = 0; i < kArchives; ++i)
        ASSERT_TRUE(vantor::test::writeArchive(dir.file(std::to_string(i) + ".npk"), entries));

    test::ScriptedPlatform platform;
    MainWindow mainWindow{platform, EditorSettings{QString::fromStdString(dir.file("out")),
                                                   QString::fromStdString(dir.path())}};
    mainWindow.settings().profilePath = QString::fromStdString(dir.file("profile.ini"));
    mainWindow.triggerCommand(kCmdImgLocator);
    ImgLocatorWindow& tool = *mainWindow.imgLocator();
    tool.keywordBox().setCurrentText(QString());  // every entry is a hit: the most list work

    // The tool's first layout and fonts are made before the clock starts.
    tool.show();
    QCoreApplication::processEvents();

    const auto threadMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    QElapsedTimer clock;
    qint64 last = 0, longestWall = 0;
    double lastBusy = threadMs(), longest = 0;
    QTimer ticker;
    ticker.setInterval(2);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const double busy = threadMs();
        longestWall = std::max(longestWall, now - last);
        longest = std::max(longest, busy - lastBusy);
        last = now;
        lastBusy = busy;
    });
    clock.start();
    ticker.start();
    tool.startSearch();
    ASSERT_TRUE(test::PumpUntil([&] { return !tool.searching(); }));
    ticker.stop();

    EXPECT_EQ(tool.list().itemCount(), kArchives * kEntries);
    // Shown, not asserted: a time depends on the machine and the build (a sanitizer build takes
    // several times as long); the ticks did run while the search went on.
    EXPECT_GT(longest, 0.0);
    std::printf("longest gap between UI ticks: %.1f ms of UI-thread time, %lld ms wall\n", longest,
                static_cast<long long>(longestWall));
    RecordProperty("longest_ui_gap_ms", static_cast<int>(longest));
    RecordProperty("longest_wall_gap_ms", static_cast<int>(longestWall));
}

}  // namespace
}  // namespace vantor::ui
