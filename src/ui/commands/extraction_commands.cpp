#include "ui/commands/extraction_commands.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "containers/frame_access.h"
#include "ui/main_window/command_ids.h"
#include "ui/main_window/dlg_bar.h"
#include "ui/main_window/vantor_dlg.h"
#include "ui/platform/platform.h"

namespace vantor::ui {

namespace {

const QString kCaption = QStringLiteral("提示喵");

// The colour scheme frame pictures are drawn with: the scheme box's choice for version 6.
std::int32_t SchemeOf(const CVantorDlg& dlg) {
    return dlg.currentImg.version == 6 ? std::max(0, dlg.PaletteChoice()) : 0;
}

void ReportSaved(CVantorDlg& dlg, const std::string& path) {
    dlg.GetPlatform().ShowMessage(
        &dlg, QStringLiteral("已保存为") + QString::fromStdString(path) + QStringLiteral("。"),
        kCaption);
}

// One single extraction of the selected row of `list`: nothing without a selection; the
// "saved as" message names the file also when it could not be written.
void ExtractSelected(CVantorDlg& dlg, CGoodListCtrl& list,
                     const std::function<std::string(std::int32_t, const ExtractionPlace&)>& path,
                     const std::function<bool(std::int32_t, const ExtractionPlace&)>& extract) {
    const std::int32_t n = list.GetSelectionMark();
    if (n < 0) return;
    const ExtractionPlace place = ExtractionPlaceOf(dlg);
    extract(n, place);
    ReportSaved(dlg, path(n, place));
}

// One step of an "extract all" over the IMG: writes file i, true when written.
using AllStep =
    std::function<bool(const ImgFile&, std::uint32_t, const ExtractionPlace&, TextureCache&)>;

// Starts the worker of an "extract all" over a snapshot of the current IMG, with a "取消"
// button on the progress dialog.
void ExtractAll(CVantorDlg& dlg, ExtractionKind kind, AllStep step) {
    auto img = std::make_shared<const ImgFile>(dlg.currentImg);
    const ExtractionPlace place = ExtractionPlaceOf(dlg);
    const std::uint32_t count = extractionSteps(*img, kind);
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    const bool started = dlg.StartProgressWorker(
        WorkerKind::kExtract,
        [img, place, count, cancel, step = std::move(step)](const ProgressContext& context) {
            const std::string folder = ImgFolder(place);
            const ExtractionCounts counts = RunExtractionSteps(
                count, std::max(1u, std::thread::hardware_concurrency()), *cancel,
                std::stop_token(),
                [&](std::uint32_t i, TextureCache& cache) {
                    return !context.StopRequested() && step(*img, i, place, cache);
                },
                [&](std::uint32_t done) {
                    context.Step(static_cast<int>(done) - 1, static_cast<int>(count));
                });
            WorkerOutcome outcome;
            outcome.caption = kCaption;
            const QString where = QString::fromStdString(folder);
            if (cancel->load() && counts.written + counts.skipped < count) {
                outcome.message =
                    QStringLiteral("提取已取消喵，已写出") + QString::number(counts.written) +
                    QStringLiteral("个文件到文件夹") + where + QStringLiteral("里了。");
            } else {
                outcome.message =
                    QStringLiteral("已保存到文件夹") + where + QStringLiteral("里了。");
            }
            return outcome;
        });
    if (started) dlg.ProgressDialog().OfferCancel([cancel] { cancel->store(true); });
}

}  // namespace

ExtractionPlace ExtractionPlaceOf(const CVantorDlg& dlg) {
    return ExtractionPlace{dlg.outputFolder.toStdString(), dlg.npkPath.toStdString(),
                           dlg.imgPath.toStdString()};
}

ExtractionCounts RunExtractionSteps(std::uint32_t count, unsigned threads,
                                    const std::atomic<bool>& cancel, std::stop_token stop,
                                    const std::function<bool(std::uint32_t, TextureCache&)>& step,
                                    const std::function<void(std::uint32_t done)>& finished) {
    std::atomic<std::uint32_t> next{0};
    std::mutex report;  // keeps the counts and the progress calls in one order
    ExtractionCounts counts;
    std::uint32_t done = 0;
    const auto work = [&] {
        TextureCache cache;
        while (!cancel.load() && !stop.stop_requested()) {
            const std::uint32_t i = next.fetch_add(1);
            if (i >= count) break;
            const bool written = step(i, cache);
            const std::lock_guard lock(report);
            (written ? counts.written : counts.skipped) += 1;
            ++done;
            if (finished) finished(done);
        }
    };
    const unsigned helpers = std::min(std::max(threads, 1u), std::max(count, 1u)) - 1;
    std::vector<std::jthread> pool;
    pool.reserve(helpers);
    for (unsigned t = 0; t < helpers; ++t)
        pool.emplace_back(work);
    work();
    pool.clear();  // joins
    return counts;
}

void RegisterExtractionCommands(CVantorDlg& dlg) {
    ActionTable& actions = dlg.Actions();
    CVantorDlg* window = &dlg;
    actions.SetHandler(kCmdExtractFramePng, [window] {
        const std::int32_t k = SchemeOf(*window);
        const ImgFile& img = window->currentImg;
        ExtractSelected(
            *window, window->FrameList(),
            [&](std::int32_t n, const ExtractionPlace& p) { return framePngPath(img, n, k, p); },
            [&](std::int32_t n, const ExtractionPlace& p) {
                return static_cast<bool>(extractFramePng(img, n, k, p));
            });
    });
    actions.SetHandler(kCmdExtractFramePid, [window] {
        const ImgFile& img = window->currentImg;
        ExtractSelected(
            *window, window->FrameList(),
            [](std::int32_t n, const ExtractionPlace& p) { return framePidPath(n, p); },
            [&](std::int32_t n, const ExtractionPlace& p) {
                return static_cast<bool>(extractFramePid(img, n, p));
            });
    });
    actions.SetHandler(kCmdExtractTexturePng, [window] {
        const ImgFile& img = window->currentImg;
        ExtractSelected(
            *window, window->TextureList(),
            [](std::int32_t n, const ExtractionPlace& p) { return texturePngPath(n, p); },
            [&](std::int32_t n, const ExtractionPlace& p) {
                return static_cast<bool>(extractTexturePng(img, n, p));
            });
    });
    actions.SetHandler(kCmdExtractTextureDds, [window] {
        const ImgFile& img = window->currentImg;
        ExtractSelected(
            *window, window->TextureList(),
            [](std::int32_t n, const ExtractionPlace& p) { return textureDdsPath(n, p); },
            [&](std::int32_t n, const ExtractionPlace& p) {
                return static_cast<bool>(extractTextureDds(img, n, p));
            });
    });
    actions.SetHandler(kCmdExtractAllFramePngs, [window] {
        // The scheme is taken when the command starts: the worker works on a snapshot.
        const std::int32_t k = SchemeOf(*window);
        ExtractAll(*window, ExtractionKind::kFramePngs,
                   [k](const ImgFile& img, std::uint32_t i, const ExtractionPlace& p,
                       TextureCache& cache) {
                       return static_cast<bool>(
                           extractFramePng(img, static_cast<std::int32_t>(i), k, p, &cache));
                   });
    });
    actions.SetHandler(kCmdExtractAllFramePids, [window] {
        ExtractAll(
            *window, ExtractionKind::kFramePids,
            [](const ImgFile& img, std::uint32_t i, const ExtractionPlace& p, TextureCache&) {
                return static_cast<bool>(extractFramePid(img, static_cast<std::int32_t>(i), p));
            });
    });
    actions.SetHandler(kCmdExtractAllTexturePngs, [window] {
        ExtractAll(
            *window, ExtractionKind::kTexturePngs,
            [](const ImgFile& img, std::uint32_t i, const ExtractionPlace& p, TextureCache&) {
                return static_cast<bool>(extractTexturePng(img, static_cast<std::int32_t>(i), p));
            });
    });
    actions.SetHandler(kCmdExtractAllTextureDds, [window] {
        ExtractAll(
            *window, ExtractionKind::kTextureDds,
            [](const ImgFile& img, std::uint32_t i, const ExtractionPlace& p, TextureCache&) {
                return static_cast<bool>(extractTextureDds(img, static_cast<std::int32_t>(i), p));
            });
    });
}

}  // namespace vantor::ui
