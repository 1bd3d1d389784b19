#pragma once
// The protocol of every long operation with progress (extraction, conversion, expand or crop,
// trim, merge): refused while one of its kind runs, the shared progress dialog shown with the
// kind's title, one step text and bar position per step, the completion message shown on the
// user-interface thread, and only once it is dismissed the dialog hidden and the kind's flag
// cleared.
//
// The work runs on a worker thread over a snapshot the command took on the user-interface
// thread (copies of the IMG, names, palette choice); it never reads the window. Its results
// come back in a WorkerOutcome and are applied on the user-interface thread.

#include <atomic>
#include <functional>
#include <stop_token>

#include <QString>

class QWidget;

namespace vantor::ui {

class Platform;
class ProgressDialog;
class WorkerHost;

// What a kind of operation shows.
struct ProgressKind {
    std::atomic<bool>* flag = nullptr;  // the kind's operation-running flag; nullptr for none
    QString busyMessage;                // shown (caption "提示喵") when the flag is already set
    QString title;                      // the progress dialog's title, e.g. "提取中"
    std::function<QString(int step, int count)> stepText;  // step counted from 1
    // For work whose result changes the document: asked on the user-interface thread when the
    // result lands; false (the document changed since the work's snapshot) drops the result,
    // which is then reported with `staleMessage` in place of the completion message.
    std::function<bool()> resultStillApplies;
    QString staleMessage;
};

// What the work hands back.
struct WorkerOutcome {
    std::function<void()> apply;  // user-interface thread, before the message: the results
    QString message;              // the completion message; empty for none
    QString caption;
    std::function<void()> done;  // user-interface thread, after the dialog is hidden
};

// The worker thread's view of its operation.
class ProgressContext {
  public:
    ProgressContext(const WorkerHost& workers, ProgressDialog& bar, const ProgressKind& kind,
                    std::stop_token stop)
        : workers_(workers), bar_(bar), kind_(kind), stop_(std::move(stop)) {}

    // Step i (from 0) of n begins: posts its step text and the bar position (i + 1) × 1000 / n.
    void step(int i, int n) const;
    // Queues an action to the user-interface thread, in order with the steps.
    void post(std::function<void()> action) const;
    // Runs `question` (a message box, say) on the user-interface thread and waits for its
    // answer; false when the window closes first.
    bool ask(std::function<bool()> question) const;
    // The window is closing: end the work early (its outcome is then dropped).
    bool stopRequested() const { return stop_.stop_requested(); }

  private:
    const WorkerHost& workers_;
    ProgressDialog& bar_;
    const ProgressKind& kind_;
    std::stop_token stop_;
};

// Steps 0 … n − 1: step(i, n), then step(i). A step that fails simply returns; it counts as done.
void forEachStep(const ProgressContext& context, int n, const std::function<void(int)>& step);

// What the protocol needs of the window.
struct ProgressServices {
    WorkerHost& workers;
    ProgressDialog& bar;
    Platform& platform;
    QWidget* parent;  // of the messages
};

// Starts `work` under the protocol. False, after the kind's busy message, when one of its kind
// runs (test and set in one step); true once the worker has started. Call on the
// user-interface thread.
bool startProgressWorker(const ProgressServices& services, const ProgressKind& kind,
                         std::function<WorkerOutcome(const ProgressContext&)> work);

}  // namespace vantor::ui
