#include "ui/workers/progress_worker.h"

#include <atomic>
#include <memory>
#include <new>
#include <utility>

#include "ui/platform/platform.h"
#include "ui/workers/progress_dialog.h"
#include "ui/workers/worker_host.h"

namespace vantor::ui {

void ProgressContext::Step(int i, int n) const {
    if (n <= 0) return;
    const QString text = kind_.stepText ? kind_.stepText(i + 1, n) : QString();
    const int value = static_cast<int>((static_cast<long long>(i) + 1) * 1000 / n);
    workers_.Post([bar = &bar_, text, value] { bar->SetStep(text, value); });
}

void ProgressContext::Post(std::function<void()> action) const {
    workers_.Post(std::move(action));
}

bool ProgressContext::Ask(std::function<bool()> question) const {
    auto answered = std::make_shared<Gate>();
    auto yes = std::make_shared<std::atomic<bool>>(false);
    workers_.Post([answered, yes, question = std::move(question)] {
        yes->store(question());
        answered->Open();
    });
    return answered->Wait(stop_) && yes->load();
}

void ForEachStep(const ProgressContext& context, int n, const std::function<void(int)>& step) {
    for (int i = 0; i < n && !context.StopRequested(); ++i) {
        context.Step(i, n);
        step(i);
    }
}

bool StartProgressWorker(const ProgressServices& services, const ProgressKind& kind,
                         std::function<WorkerOutcome(const ProgressContext&)> work) {
    if (kind.flag != nullptr && kind.flag->exchange(true)) {
        if (!kind.busyMessage.isEmpty())
            services.platform.ShowMessage(services.parent, kind.busyMessage,
                                          QStringLiteral("提示喵"));
        return false;
    }
    services.bar.ShowProgress(kind.title);
    services.workers.Start([services, kind, work = std::move(work)](std::stop_token stop) {
        const ProgressContext context(services.workers, services.bar, kind, stop);
        WorkerOutcome outcome;
        try {
            outcome = work(context);
        } catch (const std::bad_alloc&) {
            // Every worker must reach its end, or its kind would stay blocked.
            outcome = WorkerOutcome{
                {}, QStringLiteral("内存不足，操作未能完成喵！"), QStringLiteral("提示喵"), {}};
        }
        if (stop.stop_requested()) return;

        auto dismissed = std::make_shared<Gate>();
        services.workers.Post([services, kind, outcome, dismissed] {
            QString message = outcome.message;
            QString caption = outcome.caption;
            if (outcome.apply && kind.resultStillApplies && !kind.resultStillApplies()) {
                // Applied now, the result would overwrite the newer state (an undo, say).
                message = kind.staleMessage;
                caption = QStringLiteral("提示喵");
            } else if (outcome.apply) {
                outcome.apply();
            }
            if (message.isEmpty()) {
                dismissed->Open();
                return;
            }
            services.platform.ShowNotice(services.parent, message, caption,
                                         [dismissed] { dismissed->Open(); });
        });
        if (!dismissed->Wait(stop)) return;
        services.workers.Post([bar = &services.bar, flag = kind.flag, done = outcome.done] {
            bar->HideProgress();
            if (done) done();
            if (flag != nullptr) flag->store(false);
        });
    });
    return true;
}

}  // namespace vantor::ui
