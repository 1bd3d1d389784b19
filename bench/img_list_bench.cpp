// Opening an archive of 100,000 entries in the editor until its IMG list is drawn, against the
// floor: the archive read by the core and its names, decoded with one converter, shown by a
// bare QTreeView over a QStringListModel. Reports the time and the heap the list needs beside
// the floor's (goal: at most 1.2× both).
//
// The archive is a sparse file (holes between the entries), generated once under
// $VANTOR_BENCH_DIR (default: <tmp>/vantor-bench).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <QApplication>
#include <QStringListModel>
#include <QTreeView>

#include "bench_support.h"
#include "containers/npk_pack.h"
#include "settings/text_encoding.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/row_list.h"
#include "ui_bench_support.h"

namespace {

constexpr std::uint32_t kEntries = 100000;

const std::string& archive() {
    static const std::string path = [] {
        const std::string p = vantor::bench::benchDir() + "/list-100000.npk";
        if (!std::filesystem::exists(p)) {
            std::ofstream out(p, std::ios::binary);
            vantor::bench::writeArchiveHead(out, kEntries, 400'000'000);
            out.seekp(400'000'000 - 1);
            out.put('\0');
        }
        return p;
    }();
    return path;
}

// Bytes the heap holds now (small blocks and mapped ones).
double heapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

struct Run {
    double seconds = 0;
    double bytes = 0;
};

// The bare list: the core reads the archive, names are cut and decoded, a QStringListModel
// holds them and a QTreeView draws them.
Run bareList() {
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setRootIsDecorated(false);
    view.resize(150, 600);
    view.show();
    QApplication::processEvents();
    const double before = heapBytes();
    QStringListModel model;
    vantor::NpkPack pack;
    Run run;
    run.seconds = vantor::bench::secondsOf([&] {
        vantor::openFile(pack, archive());
        QStringList names;
        names.reserve(static_cast<qsizetype>(pack.count()));
        vantor::GbkDecoder decode;
        for (const vantor::NpkEntry& e : pack.entries()) {
            const std::string_view name = e.name;
            names += QString::fromStdString(decode(name.substr(name.rfind('/') + 1)));
        }
        model.setStringList(names);
        view.setModel(&model);
        QApplication::processEvents();
    });
    run.bytes = heapBytes() - before;
    return run;
}

// The editor: Open on the archive until its list is drawn.
Run editorList() {
    vantor::bench::QuietPlatform platform;
    vantor::ui::MainWindow window{
        platform,
        vantor::ui::EditorSettings{QString::fromStdString(vantor::bench::benchDir()), QString()}};
    window.show();
    QApplication::processEvents();
    const double before = heapBytes();
    Run run;
    run.seconds = vantor::bench::secondsOf([&] {
        window.openPath(QString::fromStdString(archive()));
        QApplication::processEvents();
    });
    run.bytes = heapBytes() - before;
    if (window.imgList().itemCount() != static_cast<int>(kEntries)) std::abort();
    return run;
}

void BM_OpenListVsBareView(benchmark::State& state) {
    bareList();  // warms the page cache and Qt's first-use work
    editorList();
    Run bare, editor;
    for (auto _ : state) {
        const Run b = bareList();
        const Run e = editorList();
        bare.seconds += b.seconds;
        bare.bytes += b.bytes;
        editor.seconds += e.seconds;
        editor.bytes += e.bytes;
        state.SetIterationTime(e.seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare.seconds * 1000 / n;
    state.counters["editor_ms"] = editor.seconds * 1000 / n;
    state.counters["time_vs_bare"] = editor.seconds / bare.seconds;
    state.counters["bare_MB"] = bare.bytes / n / 1e6;
    state.counters["editor_MB"] = editor.bytes / n / 1e6;
    state.counters["memory_vs_bare"] = editor.bytes / bare.bytes;
}
BENCHMARK(BM_OpenListVsBareView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return vantor::bench::runUiBenchmarks(argc, argv);
}
