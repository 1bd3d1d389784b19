// The IMG locator window's search against the bare search it is built on (the floor: the search
// vantor-cli search runs, without its process start and printing), over a folder of 20 archives
// of 50 MB with 1,000 entries each, warm in the page cache. Reports how much longer the window
// takes to show every hit (its worker, the hand-over and the listing) than the bare search takes
// to find them. The goal, at most the time of a vantor-cli search plus 20 %, is checked against
// the command's own run on the same folder.
//
// The archives are sparse files (an IMG head at each entry, holes between), generated once
// under $VANTOR_BENCH_DIR (default: <tmp>/vantor-bench).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include "bench_support.h"
#include "containers/npk_pack.h"
#include "lookup/img_locator.h"
#include "ui/actions/command_ids.h"
#include "ui/main_window/main_window.h"
#include "ui/tools/img_locator_window.h"
#include "ui_bench_support.h"

namespace {

using vantor::ui::ImgLocatorWindow;
using vantor::ui::MainWindow;

constexpr int kArchives = 20;
constexpr std::uint32_t kEntries = 1000;
constexpr std::uint64_t kArchiveBytes = 50'000'000;

// An archive whose every 100th entry is named "…hit…", each entry an IMG head of 28 bytes at
// the start of its 50 kB share of the file.
void writeSparseArchive(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const auto [dataStart, entrySize] =
        vantor::bench::writeArchiveHead(out, kEntries, kArchiveBytes);
    char head[28] = "Neople Img File";
    for (std::uint32_t i = 0; i < kEntries; ++i) {
        const std::uint32_t version = 2 + 2 * (i % 3);
        std::memcpy(head + 24, &version, 4);
        out.seekp(static_cast<std::streamoff>(dataStart + i * entrySize));
        out.write(head, sizeof head);
    }
    out.seekp(static_cast<std::streamoff>(kArchiveBytes - 1));
    out.put('\0');
}

const std::string& folder() {
    static const std::string dir = [] {
        const std::string d = vantor::bench::benchDir() + "/tool-search-1000";
        if (!std::filesystem::exists(d + "/.complete")) {
            std::filesystem::create_directories(d);
            for (int a = 0; a < kArchives; ++a) {
                char name[64];
                std::snprintf(name, sizeof name, "/sprite_bench_%02d.NPK", a);
                writeSparseArchive(d + name);
            }
            std::ofstream(d + "/.complete").put('\n');
        }
        return d;
    }();
    return dir;
}

// The bare search, keeping every hit as the command line does before it prints them.
double coreSeconds(const std::string& keyword, std::size_t& hits) {
    return vantor::bench::secondsOf([&] {
        std::vector<vantor::ImgHit> found;
        vantor::searchImgs(folder(), keyword, {},
                           {[&](const vantor::ImgHit& h) { found.push_back(h); }, nullptr});
        hits = found.size();
    });
}

// The window's search from the start button until every hit is listed and the end is shown.
double toolSeconds(ImgLocatorWindow& tool, const std::string& keyword) {
    tool.keywordBox().setCurrentText(QString::fromStdString(keyword));
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!tool.searching()) loop.quit();
    });
    return vantor::bench::secondsOf([&] {
        tool.startSearch();
        poll.start(1);
        loop.exec();
        poll.stop();
    });
}

void BM_WindowSearchVsBareSearch(benchmark::State& state, const std::string keyword) {
    vantor::bench::QuietPlatform platform;
    const QString settings = QString::fromStdString(vantor::bench::benchDir());
    MainWindow mainWindow{
        platform, vantor::ui::EditorSettings{settings + "/out", QString::fromStdString(folder())}};
    mainWindow.settings().profilePath = settings + "/profile.ini";
    mainWindow.triggerCommand(vantor::ui::kCmdImgLocator);
    ImgLocatorWindow& tool = *mainWindow.imgLocator();
    std::size_t hits = 0;
    coreSeconds(keyword, hits);  // warms the page cache
    double core = 0, window = 0;
    for (auto _ : state) {
        const double c = coreSeconds(keyword, hits);
        const double w = toolSeconds(tool, keyword);
        core += c;
        window += w;
        state.SetIterationTime(w);
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["bare_ms"] = core * 1000 / static_cast<double>(state.iterations());
    state.counters["window_ms"] = window * 1000 / static_cast<double>(state.iterations());
    state.counters["window_vs_bare"] = window / core;
}

BENCHMARK_CAPTURE(BM_WindowSearchVsBareSearch, keyword_hit, std::string("hit"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_WindowSearchVsBareSearch, every_entry, std::string())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    return vantor::bench::runUiBenchmarks(argc, argv);
}
