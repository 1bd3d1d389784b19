#include "ui/commands/extraction_commands.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "containers/frame_access.h"
#include "ui/commands/extraction_report.h"
#include "ui/main_window/command_ids.h"
#include "ui/main_window/vantor_dlg.h"
#include "ui/platform/platform.h"
#include "ui/workers/progress_dialog.h"

namespace vantor::ui {

namespace {

const QString kCaption = QStringLiteral("提示喵");

// The colour scheme frame pictures are drawn with: the scheme box's choice for version 6.
std::int32_t SchemeOf(const CVantorDlg& dlg) {
    return dlg.Document().currentImg().version == 6 ? std::max(0, dlg.PaletteChoice()) : 0;
}

// One single extraction of the selected row of `list`: nothing without a selection; the message
// names the file written, or the file that could not be and why.
void ExtractSelected(
    CVantorDlg& dlg, vantor::ui::RowList& list,
    const std::function<std::string(std::int32_t, const ExtractionPlace&)>& path,
    const std::function<ExtractionResult(std::int32_t, const ExtractionPlace&)>& extract) {
    const std::int32_t n = list.GetSelectionMark();
    if (n < 0) return;
    const ExtractionPlace place = ExtractionPlaceOf(dlg);
    const ExtractionResult result = extract(n, place);
    dlg.GetPlatform().ShowMessage(&dlg, SingleExtractionText(path(n, place), result), kCaption);
}

// One step of an "extract all" over the IMG: writes file i.
using AllStep = std::function<ExtractionResult(const ImgFile&, std::uint32_t,
                                               const ExtractionPlace&, TextureCache&)>;
// The path of file i of an "extract all".
using AllPath = std::function<std::string(const ImgFile&, std::uint32_t, const ExtractionPlace&)>;

// Starts the worker of an "extract all" over a snapshot of the current IMG, with a "取消"
// button on the progress dialog.
void ExtractAll(CVantorDlg& dlg, ExtractionKind kind, AllStep step, AllPath path) {
    auto img = std::make_shared<const ImgFile>(dlg.Document().currentImg());
    const ExtractionPlace place = ExtractionPlaceOf(dlg);
    const std::uint32_t count = extractionSteps(*img, kind);
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    const bool started = dlg.StartProgressWorker(
        WorkerKind::kExtract, [img, place, count, cancel, step = std::move(step),
                               path = std::move(path)](const ProgressContext& context) {
            std::vector<StepFailure> failures;
            const ExtractionCounts counts = RunExtractionSteps(
                count, std::max(1u, std::thread::hardware_concurrency()), *cancel,
                std::stop_token(),
                [&](std::uint32_t i, TextureCache& cache) {
                    // A stop asked by the window's closing: this file is not written.
                    if (context.StopRequested())
                        return ExtractionResult{SkipReason::kNoImg, {}, {}};
                    return step(*img, i, place, cache);
                },
                [&](std::uint32_t done) {
                    context.Step(static_cast<int>(done) - 1, static_cast<int>(count));
                },
                &failures);
            std::vector<FailedFile> failed;
            failed.reserve(failures.size());
            for (StepFailure& f : failures)
                failed.push_back({path(*img, f.step, place), std::move(f.why)});
            const bool cancelled =
                cancel->load() && counts.written + counts.skipped + counts.passed < count;
            WorkerOutcome outcome;
            outcome.caption = kCaption;
            outcome.message =
                ManyExtractionText(ImgFolder(place), counts.written, failed, cancelled);
            return outcome;
        });
    if (started) dlg.Progress().OfferCancel([cancel] { cancel->store(true); });
}

}  // namespace

ExtractionPlace ExtractionPlaceOf(const CVantorDlg& dlg) {
    return ExtractionPlace{dlg.Settings().outputFolder.toStdString(),
                           dlg.Document().npkPath().toStdString(),
                           dlg.Document().imgPath().toStdString()};
}

ExtractionCounts RunExtractionSteps(
    std::uint32_t count, unsigned threads, const std::atomic<bool>& cancel, std::stop_token stop,
    const std::function<ExtractionResult(std::uint32_t, TextureCache&)>& step,
    const std::function<void(std::uint32_t done)>& finished, std::vector<StepFailure>* failures) {
    std::atomic<std::uint32_t> next{0};
    std::mutex report;  // keeps the counts and the progress calls in one order
    ExtractionCounts counts;
    std::uint32_t done = 0;
    const auto work = [&] {
        TextureCache cache;
        while (!cancel.load() && !stop.stop_requested()) {
            const std::uint32_t i = next.fetch_add(1);
            if (i >= count) break;
            ExtractionResult result = step(i, cache);
            const std::lock_guard lock(report);
            if (result)
                ++counts.written;
            else if (result.reason == SkipReason::kNotApplicable)
                ++counts.passed;  // nothing of the kind to write
            else {
                ++counts.skipped;
                if (failures) failures->push_back({i, std::move(result)});
            }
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
    if (failures) std::ranges::sort(*failures, {}, &StepFailure::step);
    return counts;
}

void RegisterExtractionCommands(CVantorDlg& dlg) {
    ActionTable& actions = dlg.Actions();
    CVantorDlg* window = &dlg;
    actions.SetHandler(kCmdExtractFramePng, [window] {
        const std::int32_t k = SchemeOf(*window);
        const ImgFile& img = window->Document().currentImg();
        ExtractSelected(
            *window, window->FrameList(),
            [&](std::int32_t n, const ExtractionPlace& p) { return framePngPath(img, n, k, p); },
            [&](std::int32_t n, const ExtractionPlace& p) {
                return extractFramePng(img, n, k, p);
            });
    });
    actions.SetHandler(kCmdExtractFramePid, [window] {
        const ImgFile& img = window->Document().currentImg();
        ExtractSelected(
            *window, window->FrameList(),
            [](std::int32_t n, const ExtractionPlace& p) { return framePidPath(n, p); },
            [&](std::int32_t n, const ExtractionPlace& p) { return extractFramePid(img, n, p); });
    });
    actions.SetHandler(kCmdExtractTexturePng, [window] {
        const ImgFile& img = window->Document().currentImg();
        ExtractSelected(
            *window, window->TextureList(),
            [](std::int32_t n, const ExtractionPlace& p) { return texturePngPath(n, p); },
            [&](std::int32_t n, const ExtractionPlace& p) { return extractTexturePng(img, n, p); });
    });
    actions.SetHandler(kCmdExtractTextureDds, [window] {
        const ImgFile& img = window->Document().currentImg();
        ExtractSelected(
            *window, window->TextureList(),
            [](std::int32_t n, const ExtractionPlace& p) { return textureDdsPath(n, p); },
            [&](std::int32_t n, const ExtractionPlace& p) { return extractTextureDds(img, n, p); });
    });
    const auto number = [](std::uint32_t i) { return static_cast<std::int32_t>(i); };
    actions.SetHandler(kCmdExtractAllFramePngs, [window, number] {
        // The scheme is taken when the command starts: the worker works on a snapshot.
        const std::int32_t k = SchemeOf(*window);
        ExtractAll(
            *window, ExtractionKind::kFramePngs,
            [k, number](const ImgFile& img, std::uint32_t i, const ExtractionPlace& p,
                        TextureCache& cache) {
                return extractFramePng(img, number(i), k, p, &cache);
            },
            [k, number](const ImgFile& img, std::uint32_t i, const ExtractionPlace& p) {
                return framePngPath(img, number(i), k, p);
            });
    });
    actions.SetHandler(kCmdExtractAllFramePids, [window, number] {
        ExtractAll(
            *window, ExtractionKind::kFramePids,
            [number](const ImgFile& img, std::uint32_t i, const ExtractionPlace& p, TextureCache&) {
                return extractFramePid(img, number(i), p);
            },
            [number](const ImgFile&, std::uint32_t i, const ExtractionPlace& p) {
                return framePidPath(number(i), p);
            });
    });
    actions.SetHandler(kCmdExtractAllTexturePngs, [window, number] {
        ExtractAll(
            *window, ExtractionKind::kTexturePngs,
            [number](const ImgFile& img, std::uint32_t i, const ExtractionPlace& p, TextureCache&) {
                return extractTexturePng(img, number(i), p);
            },
            [number](const ImgFile&, std::uint32_t i, const ExtractionPlace& p) {
                return texturePngPath(number(i), p);
            });
    });
    actions.SetHandler(kCmdExtractAllTextureDds, [window, number] {
        ExtractAll(
            *window, ExtractionKind::kTextureDds,
            [number](const ImgFile& img, std::uint32_t i, const ExtractionPlace& p, TextureCache&) {
                return extractTextureDds(img, number(i), p);
            },
            [number](const ImgFile&, std::uint32_t i, const ExtractionPlace& p) {
                return textureDdsPath(number(i), p);
            });
    });
}

}  // namespace vantor::ui
