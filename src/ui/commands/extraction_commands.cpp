/*
 * Writes frames and textures of the current IMG to disk: the marked row at once in the calling
 * thread, or a whole list on a worker. A single extraction goes through extractSelected, which
 * runs its handler's two callbacks before it returns and shows the outcome. An "extract all" goes
 * through extractAll, which copies the IMG and gives runExtractionSteps a function that writes
 * file i; the step numbers are shared out among several threads, and the failures come back in
 * step order for the final message. The worker and the cancel button share one atomic flag, which
 * is read before each step is handed out.
 */
#include "ui/commands/extraction_commands.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "containers/frame_access.h"
#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/extraction_report.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_settings.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"
#include "ui/workers/progress_dialog.h"

namespace {
// The texts of this file, translated in the context "ExtractionCommands".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ExtractionCommands)
};
}  // namespace

namespace vantor::ui {

namespace {

QString captionText() {
    return Tr::tr("提示喵");
}

// The colour scheme frame pictures are drawn with: the scheme box's choice for version 6.
std::int32_t schemeOf(const EditorContext& context) {
    // Other versions use scheme 0 whatever the box says, and a negative choice becomes 0 too: on
    // version 6 a choice of 2 gives 2 and −1 gives 0, on version 5 a 2 gives 0.
    return context.document().currentImg().version == 6
               ? std::max(0, context.selection().paletteScheme())
               : 0;
}

// One single extraction of the marked row of `list`: nothing without a mark; the message names
// the file written, or the file that could not be and why.
void extractSelected(
    EditorContext& context, Selection::List list,
    const std::function<std::string(std::int32_t, const ExtractionPlace&)>& path,
    const std::function<ExtractionResult(std::int32_t, const ExtractionPlace&)>& extract) {
    // Everything here runs before the function returns, which is what lets the handlers pass
    // lambdas that capture their locals by reference.
    const std::int32_t n = context.selection().mark(list);
    if (n < 0) return;
    const ExtractionPlace place = extractionPlaceOf(context);
    const ExtractionResult result = extract(n, place);
    context.platform().showMessage(context.shell().dialogParent(),
                                   singleExtractionText(path(n, place), result), captionText());
}

// One step of an "extract all" over the IMG: writes file i.
using AllStep = std::function<ExtractionResult(const ImgFile&, std::uint32_t,
                                               const ExtractionPlace&, DecodeCache&)>;
// The path of file i of an "extract all".
using AllPath = std::function<std::string(const ImgFile&, std::uint32_t, const ExtractionPlace&)>;

// Starts the worker of an "extract all" over a snapshot of the current IMG, with a "取消"
// button on the progress dialog.
void extractAll(EditorContext& context, ExtractionKind kind, AllStep step, AllPath path) {
    // The worker reads this copy and not the document's IMG. Shared ownership keeps it alive after
    // this function returns.
    auto img = std::make_shared<const ImgFile>(context.document().currentImg());
    const ExtractionPlace place = extractionPlaceOf(context);
    const std::uint32_t count = extractionSteps(*img, kind);
    // Owned by both the worker and the button's handler, since either may outlive the other.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    const bool started = context.startProgressWorker(
        WorkerKind::kExtract, [img, place, count, cancel, step = std::move(step),
                               path = std::move(path)](const ProgressContext& context) {
            std::vector<StepFailure> failures;
            // A default stop_token never asks for a stop, so here only `cancel` ends the handing
            // out of steps early; a closing window is dealt with inside the step.
            const ExtractionCounts counts = runExtractionSteps(
                count, std::max(1u, std::thread::hardware_concurrency()), *cancel,
                std::stop_token(),
                [&](std::uint32_t i, DecodeCache& cache) {
                    // A stop asked by the window's closing: this file is not written.
                    if (context.stopRequested())
                        return ExtractionResult{SkipReason::kNoImg, {}, {}};
                    return step(*img, i, place, cache);
                },
                [&](std::uint32_t done) {
                    // `done` counts from 1 and the position passed on counts from 0: the first
                    // finished file of 20 is reported as 0 of 20.
                    context.step(static_cast<int>(done) - 1, static_cast<int>(count));
                },
                &failures);
            std::vector<FailedFile> failed;
            failed.reserve(failures.size());
            for (StepFailure& f : failures)
                failed.push_back({path(*img, f.step, place), std::move(f.why)});
            // A cancel that arrives during the last files may leave nothing undone: with count 10,
            // 7 written, 1 skipped and 2 passed add up to 10 and the run is told as complete; a
            // sum of 8 is told as cancelled.
            const bool cancelled =
                cancel->load() && counts.written + counts.skipped + counts.passed < count;
            WorkerOutcome outcome;
            outcome.caption = captionText();
            outcome.message =
                manyExtractionText(imgFolder(place), counts.written, failed, cancelled);
            return outcome;
        });
    // The button only sets the flag, so files already being written are still finished.
    if (started) context.progress().offerCancel([cancel] { cancel->store(true); });
}

}  // namespace

ExtractionPlace extractionPlaceOf(const EditorContext& context) {
    return ExtractionPlace{
        context.settings().outputFolder.toStdString(), context.document().npkPath().toStdString(),
        context.document().imgPath().toStdString(), context.settings().pngCompression};
}

// The calling thread works beside the helpers, all drawing numbers from one counter, so a slow
// file holds up one thread while the others go on. `step` runs outside the lock and must bear
// running on several threads at once; it must not throw, since an exception leaving a helper
// thread ends the program.
ExtractionCounts runExtractionSteps(
    std::uint32_t count, unsigned threads, const std::atomic<bool>& cancel, std::stop_token stop,
    const std::function<ExtractionResult(std::uint32_t, DecodeCache&)>& step,
    const std::function<void(std::uint32_t done)>& finished, std::vector<StepFailure>* failures) {
    // The shared locals stand before the pool: the helpers hold references to them and have to be
    // joined before they go.
    std::atomic<std::uint32_t> next{0};
    std::mutex report;  // keeps the counts and the progress calls in one order
    ExtractionCounts counts;
    std::uint32_t done = 0;
    const auto work = [&] {
        DecodeCache cache;
        while (!cancel.load() && !stop.stop_requested()) {
            // Each number goes to one thread only. Without a cancel every thread draws one number
            // past the end: with count 3 and two threads, 0, 1 and 2 are run, and 3 and 4 end the
            // loops.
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
            // Called under the lock, which keeps `done` rising from call to call; a slow callback
            // holds up the other threads as they finish their steps.
            if (finished) finished(done);
        }
    };
    // The calling thread is one of the workers, hence the − 1, and no more threads run than there
    // are steps: 8 threads with count 3 give 2 helpers. The lower bounds of 1 keep the unsigned
    // subtraction from wrapping when either is 0.
    const unsigned helpers = std::min(std::max(threads, 1u), std::max(count, 1u)) - 1;
    std::vector<std::jthread> pool;
    pool.reserve(helpers);
    for (unsigned t = 0; t < helpers; ++t)
        pool.emplace_back(work);
    work();
    // Has to come before `failures` and `counts` are used without the lock. The stop request a
    // jthread makes when destroyed does not reach `work`, which takes no stop_token, so the
    // helpers still finish the remaining steps.
    pool.clear();  // joins
    // Threads may finish step 4 before step 2; sorting restores the order of the list.
    if (failures) std::ranges::sort(*failures, {}, &StepFailure::step);
    return counts;
}

// The handlers keep a bare pointer to the context, so it must live as long as they can be called.
void registerExtractionCommands(EditorContext& context) {
    ActionTable& actions = context.actions();
    EditorContext* editor = &context;
    actions.setHandler(kCmdExtractFramePng, [editor] {
        const std::int32_t k = schemeOf(*editor);
        const ImgFile& img = editor->document().currentImg();
        extractSelected(
            *editor, Selection::List::kFrame,
            [&](std::int32_t n, const ExtractionPlace& p) { return framePngPath(img, n, k, p); },
            [&](std::int32_t n, const ExtractionPlace& p) {
                return extractFramePng(img, n, k, p);
            });
    });
    actions.setHandler(kCmdExtractFramePid, [editor] {
        const ImgFile& img = editor->document().currentImg();
        extractSelected(
            *editor, Selection::List::kFrame,
            [](std::int32_t n, const ExtractionPlace& p) { return framePidPath(n, p); },
            [&](std::int32_t n, const ExtractionPlace& p) { return extractFramePid(img, n, p); });
    });
    actions.setHandler(kCmdExtractTexturePng, [editor] {
        const ImgFile& img = editor->document().currentImg();
        extractSelected(
            *editor, Selection::List::kTexture,
            [](std::int32_t n, const ExtractionPlace& p) { return texturePngPath(n, p); },
            [&](std::int32_t n, const ExtractionPlace& p) { return extractTexturePng(img, n, p); });
    });
    actions.setHandler(kCmdExtractTextureDds, [editor] {
        const ImgFile& img = editor->document().currentImg();
        extractSelected(
            *editor, Selection::List::kTexture,
            [](std::int32_t n, const ExtractionPlace& p) { return textureDdsPath(n, p); },
            [&](std::int32_t n, const ExtractionPlace& p) { return extractTextureDds(img, n, p); });
    });
    const auto number = [](std::uint32_t i) { return static_cast<std::int32_t>(i); };
    actions.setHandler(kCmdExtractAllFramePngs, [editor, number] {
        // The scheme is taken when the command starts: the worker works on a snapshot.
        const std::int32_t k = schemeOf(*editor);
        // These lambdas run after the handler has returned, so they capture k and number by value,
        // unlike the single extractions above.
        extractAll(
            *editor, ExtractionKind::kFramePngs,
            [k, number](const ImgFile& img, std::uint32_t i, const ExtractionPlace& p,
                        DecodeCache& cache) {
                // Frame pictures are the one kind that passes the thread's decode cache on; the
                // other three steps leave it unused.
                return extractFramePng(img, number(i), k, p, &cache);
            },
            [k, number](const ImgFile& img, std::uint32_t i, const ExtractionPlace& p) {
                return framePngPath(img, number(i), k, p);
            });
    });
    actions.setHandler(kCmdExtractAllFramePids, [editor, number] {
        extractAll(
            *editor, ExtractionKind::kFramePids,
            [number](const ImgFile& img, std::uint32_t i, const ExtractionPlace& p, DecodeCache&) {
                return extractFramePid(img, number(i), p);
            },
            [number](const ImgFile&, std::uint32_t i, const ExtractionPlace& p) {
                return framePidPath(number(i), p);
            });
    });
    actions.setHandler(kCmdExtractAllTexturePngs, [editor, number] {
        extractAll(
            *editor, ExtractionKind::kTexturePngs,
            [number](const ImgFile& img, std::uint32_t i, const ExtractionPlace& p, DecodeCache&) {
                return extractTexturePng(img, number(i), p);
            },
            [number](const ImgFile&, std::uint32_t i, const ExtractionPlace& p) {
                return texturePngPath(number(i), p);
            });
    });
    actions.setHandler(kCmdExtractAllTextureDds, [editor, number] {
        extractAll(
            *editor, ExtractionKind::kTextureDds,
            [number](const ImgFile& img, std::uint32_t i, const ExtractionPlace& p, DecodeCache&) {
                return extractTextureDds(img, number(i), p);
            },
            [number](const ImgFile&, std::uint32_t i, const ExtractionPlace& p) {
                return textureDdsPath(number(i), p);
            });
    });
}

}  // namespace vantor::ui
