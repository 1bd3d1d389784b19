// The editor's IMG list on an archive of 100,000 entries.
//
// BM_OpenListVsBareView: opening it until the list is drawn, against the floor: the archive read
// by the core and its names, decoded with one converter, shown by a bare QTreeView over a
// QStringListModel. Reports the time and the heap the list needs beside the floor's (goal: at
// most 1.2× both). The archive is a sparse file (holes between the entries).
//
// BM_ScrollWithThumbnails: the list scrolled from top to bottom in 300 jumps with thumbnails on,
// each jump's events handled before the next, against the same scroll with thumbnails off (the
// floor for a responsive list: goal at most 1.2× its time a jump, and no jump over 50 ms); then
// the time until every row in view shows its thumbnail, against making those thumbnails with
// the core on one thread (the floor for decoding them). Every entry is a real IMG here.
//
// The archives are generated once under $VANTOR_BENCH_DIR (default: <tmp>/vantor-bench).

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
#include "containers/img_editing.h"
#include "containers/npk_pack.h"
#include "settings/text_encoding.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/picture_image.h"
#include "ui/widgets/row_list.h"
#include "ui/widgets/thumbnail_loader.h"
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

// A version-2 IMG of one 48 × 48 frame: a ball on a transparent ground.
vantor::ByteStream ballImg() {
    vantor::PixelMatrix ball;
    ball.allocate(48, 48);
    for (std::uint32_t y = 0; y < 48; ++y)
        for (std::uint32_t x = 0; x < 48; ++x)
            if ((x - 24.0) * (x - 24.0) + (y - 24.0) * (y - 24.0) < 400)
                ball.at(y, x) = vantor::Argb(255, 200, static_cast<std::uint8_t>(x * 5), 60);
    vantor::ImgFile img;
    vantor::createImg(img, 2);
    vantor::FrameInfo info;
    vantor::ByteStream data;
    vantor::makeFrame(img, ball, info, data);
    vantor::appendFrame(img, info, data);
    vantor::ByteStream bytes;
    vantor::serialize(img, bytes);
    return bytes;
}

const std::string& ballArchive() {
    static const std::string path = [] {
        const std::string p = vantor::bench::benchDir() + "/balls-100000.npk";
        if (!std::filesystem::exists(p)) {
            const vantor::ByteStream img = ballImg();
            const std::uint64_t dataStart = vantor::kNpkHeaderSize +
                                            std::uint64_t{kEntries} * vantor::kNpkRecordSize +
                                            vantor::kNpkDigestSize;
            std::ofstream out(p, std::ios::binary);
            vantor::bench::writeArchiveHead(out, kEntries, dataStart + kEntries * img.length());
            for (std::uint32_t i = 0; i < kEntries; ++i)
                out.write(reinterpret_cast<const char*>(img.bytes().data()),
                          static_cast<std::streamsize>(img.length()));
        }
        return p;
    }();
    return path;
}

// The rows of `list` in view.
std::pair<int, int> rowsInView(const vantor::ui::RowList& list) {
    const QRect area = list.viewport()->rect();
    const int first = list.indexAt(area.topLeft()).row();
    int last = list.indexAt(QPoint(0, area.bottom())).row();
    if (last < 0) last = list.itemCount() - 1;
    return {first, last};
}

// Whether every row in view shows a made thumbnail (the ball's centre, not the placeholder).
bool thumbnailsInView(const vantor::ui::RowList& list) {
    const auto [first, last] = rowsInView(list);
    for (int row = first; row <= last; ++row) {
        const QVariant shown = list.model()->data(list.model()->index(row, 0), Qt::DecorationRole);
        const QImage image = qvariant_cast<QImage>(shown);
        if (image.isNull() || qAlpha(image.pixel(image.width() / 2, image.height() / 2)) == 0)
            return false;
    }
    return true;
}

struct Scroll {
    double perJump = 0;  // seconds
    double worstJump = 0;
    double fill = 0;  // after the last jump, until the rows in view show their thumbnails
    int rowsShown = 0;
};

Scroll scrollList(bool thumbnails) {
    vantor::bench::QuietPlatform platform;
    vantor::ui::EditorSettings settings{QString::fromStdString(vantor::bench::benchDir()),
                                        QString()};
    settings.workspace.thumbnails = thumbnails;
    vantor::ui::MainWindow window{platform, settings};
    window.show();
    window.openPath(QString::fromStdString(ballArchive()));
    QApplication::processEvents();
    vantor::ui::RowList& list = window.imgList();
    if (list.itemCount() != static_cast<int>(kEntries)) std::abort();
    constexpr int kJumps = 300;
    Scroll s;
    for (int jump = 1; jump <= kJumps; ++jump) {
        const double t = vantor::bench::secondsOf([&] {
            list.scrollToRow(static_cast<int>(std::int64_t{kEntries - 1} * jump / kJumps));
            QApplication::processEvents();
        });
        s.perJump += t / kJumps;
        s.worstJump = std::max(s.worstJump, t);
    }
    if (thumbnails) {
        s.fill = vantor::bench::secondsOf([&] {
            while (!thumbnailsInView(list))
                QApplication::processEvents(QEventLoop::AllEvents, 1);
        });
    }
    const auto [first, last] = rowsInView(list);
    s.rowsShown = last - first + 1;
    return s;
}

// The floor for the thumbnails in view: the same rows' pictures made by the core and scaled, one
// after the other on this thread.
double decodeRows(int rows) {
    vantor::NpkPack pack;
    vantor::openFile(pack, ballArchive());
    return vantor::bench::secondsOf([&] {
        for (int row = 0; row < rows; ++row) {
            vantor::ByteStream bytes;
            vantor::ImgFile img;
            vantor::PixelMatrix picture;
            if (!pack.entryContent(kEntries - 1 - static_cast<std::uint32_t>(row)).read(bytes) ||
                !vantor::loadImg(bytes, img) || !vantor::framePixels(img, 0, 0, picture))
                std::abort();
            benchmark::DoNotOptimize(vantor::ui::thumbnailOf(vantor::ui::imageOf(picture)));
        }
    });
}

void BM_ScrollWithThumbnails(benchmark::State& state) {
    scrollList(false);  // warms the page cache and Qt's first-use work
    Scroll plain, shown;
    double decode = 0;
    for (auto _ : state) {
        const Scroll p = scrollList(false);
        const Scroll t = scrollList(true);
        plain.perJump += p.perJump;
        shown.perJump += t.perJump;
        shown.worstJump = std::max(shown.worstJump, t.worstJump);
        plain.worstJump = std::max(plain.worstJump, p.worstJump);
        shown.fill += t.fill;
        decode += decodeRows(t.rowsShown);
        state.SetIterationTime(t.perJump);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["plain_jump_ms"] = plain.perJump * 1000 / n;
    state.counters["thumbs_jump_ms"] = shown.perJump * 1000 / n;
    state.counters["jump_vs_plain"] = shown.perJump / plain.perJump;
    state.counters["plain_worst_ms"] = plain.worstJump * 1000;
    state.counters["thumbs_worst_ms"] = shown.worstJump * 1000;
    state.counters["fill_ms"] = shown.fill * 1000 / n;
    state.counters["decode_ms"] = decode * 1000 / n;
    state.counters["fill_vs_decode"] = shown.fill / decode;
}
BENCHMARK(BM_ScrollWithThumbnails)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return vantor::bench::runUiBenchmarks(argc, argv);
}
