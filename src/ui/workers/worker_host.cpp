/*
 * Owns the worker threads and the queue that takes their actions to the thread of ui. The worker
 * list has no lock, so start, stopAll and running must be called from one thread, while post goes
 * through the queue's own lock.
 */
#include "ui/workers/worker_host.h"

#include <QObject>

namespace vantor::ui {

WorkerHost::WorkerHost(QObject& ui) : actions_(std::make_unique<UiActionQueue>()) {
    actions_->moveToThread(ui.thread());
}

void WorkerHost::start(std::function<void(std::stop_token)> work) {
    // Join the workers that have ended, so the list stays short.
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->finished->load()) {
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
    auto finished = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back(
        Worker{finished, std::jthread([work = std::move(work), finished](std::stop_token stop) {
                   work(stop);
                   finished->store(true);
               })});
}

void WorkerHost::post(std::function<void()> action) const {
    actions_->push(std::move(action));
}

void WorkerHost::stopAll() {
    // Asking all of them first lets them wind down together; clearing alone would stop and join
    // one after another.
    for (Worker& w : workers_)
        w.thread.request_stop();
    workers_.clear();  // joins
}

int WorkerHost::running() const {
    int running = 0;
    for (const Worker& w : workers_)
        running += w.finished->load() ? 0 : 1;
    return running;
}

void Gate::open() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so a waiter cannot miss the notification between its check and its
        // sleep.
        open_ = true;
    }
    opened_.notify_all();
}

bool Gate::wait(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    // Returns the predicate's value: a gate already open gives true even after a stop request.
    return opened_.wait(lock, stop, [this] { return open_; });
}

}  // namespace vantor::ui
