#include "ui/workers/progress_worker.h"

#include <atomic>
#include <memory>
#include <new>
#include <utility>

#include <QCoreApplication>

#include "ui/platform/platform.h"
#include "ui/workers/progress_dialog.h"
#include "ui/workers/worker_host.h"

namespace {
// The texts of this file, translated in the context "ProgressWorker".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ProgressWorker)
};
}  // namespace

namespace vantor::ui {

void ProgressContext::step(int i, int n) const {
    if (n <= 0) return;
    const QString text = kind_.stepText ? kind_.stepText(i + 1, n) : QString();
    // Widened first, since (i + 1) × 1000 passes the int range after about 2.1 million steps. For
    // i = 2 and n = 8 the bar goes to 375.
    const int value = static_cast<int>((static_cast<long long>(i) + 1) * 1000 / n);
    // Captures the dialog's address, not this: the context lives on the worker's stack and may be
    // gone when the action runs.
    workers_.post([bar = &bar_, text, value] { bar->setStep(text, value); });
}

void ProgressContext::post(std::function<void()> action) const {
    workers_.post(std::move(action));
}

bool ProgressContext::ask(std::function<bool()> question) const {
    // Shared, because a stop lets the worker leave while the question is still queued or open.
    auto answered = std::make_shared<Gate>();
    auto yes = std::make_shared<std::atomic<bool>>(false);
    workers_.post([answered, yes, question = std::move(question)] {
        yes->store(question());
        answered->open();
    });
    return answered->wait(stop_) && yes->load();
}

void forEachStep(const ProgressContext& context, int n, const std::function<void(int)>& step) {
    for (int i = 0; i < n && !context.stopRequested(); ++i) {
        context.step(i, n);
        step(i);
    }
}

bool startProgressWorker(const ProgressServices& services, const ProgressKind& kind,
                         std::function<WorkerOutcome(const ProgressContext&)> work) {
    if (kind.flag != nullptr && kind.flag->exchange(true)) {
        if (!kind.busyMessage.isEmpty())
            services.platform.showMessage(services.parent, kind.busyMessage, Tr::tr("提示喵"));
        return false;
    }
    services.bar.showProgress(kind.title);
    // The worker keeps only what it uses: the texts shown here stay on this thread, so that no
    // text a widget holds is released by the worker (Qt, not built for ThreadSanitizer, frees
    // it unseen).
    ProgressKind workerKind = kind;
    workerKind.title.clear();
    workerKind.busyMessage.clear();
    services.workers.start([services, kind = std::move(workerKind),
                            work = std::move(work)](std::stop_token stop) {
        const ProgressContext context(services.workers, services.bar, kind, stop);
        WorkerOutcome outcome;
        try {
            outcome = work(context);
        } catch (const std::bad_alloc&) {
            // Every worker must reach its end, or its kind would stay blocked.
            outcome = WorkerOutcome{{}, Tr::tr("内存不足，操作未能完成喵！"), Tr::tr("提示喵"), {}};
        }
        if (stop.stop_requested()) return;

        auto dismissed = std::make_shared<Gate>();
        services.workers.post([services, kind, outcome, dismissed] {
            QString message = outcome.message;
            QString caption = outcome.caption;
            if (outcome.apply && kind.resultStillApplies && !kind.resultStillApplies()) {
                // Applied now, the result would overwrite the newer state (an undo, say).
                message = kind.staleMessage;
                caption = Tr::tr("提示喵");
            } else if (outcome.apply) {
                outcome.apply();
            }
            if (message.isEmpty()) {
                dismissed->open();
                return;
            }
            services.platform.showNotice(services.parent, message, caption,
                                         [dismissed] { dismissed->open(); });
        });
        if (!dismissed->wait(stop)) return;
        services.workers.post([bar = &services.bar, flag = kind.flag, done = outcome.done] {
            bar->hideProgress();
            if (done) done();
            if (flag != nullptr) flag->store(false);
        });
    });
    return true;
}

}  // namespace vantor::ui
