#pragma once
// WorkerHost: starts the window's worker threads, carries their updates to the
// user-interface thread and stops and joins them when the window goes.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "ui/workers/ui_action_queue.h"

namespace vantor::ui {

class WorkerHost {
  public:
    // `ui` lives on the user-interface thread and receives every posted action; actions still
    // queued when it is destroyed are dropped.
    explicit WorkerHost(QObject& ui);
    ~WorkerHost() { stopAll(); }
    WorkerHost(const WorkerHost&) = delete;
    WorkerHost& operator=(const WorkerHost&) = delete;

    // Runs `work` on a thread of its own; the command that calls this returns at once. Call on
    // the user-interface thread.
    void start(std::function<void(std::stop_token)> work);
    // Queues `action` to the user-interface thread. Actions posted by one thread run in the
    // order they were posted. Safe from any thread.
    void post(std::function<void()> action) const;
    // Asks every worker to stop and waits for all of them.
    void stopAll();
    // Workers whose work has not returned yet.
    int running() const;

  private:
    struct Worker {
        std::shared_ptr<std::atomic<bool>> finished;
        std::jthread thread;
    };
    std::unique_ptr<UiActionQueue> actions_;
    std::list<Worker> workers_;
};

// A one-time gate a worker waits at, opened from another thread (a message box dismissed).
class Gate {
  public:
    void open();
    // Waits until the gate is open (true) or a stop is requested (false).
    bool wait(std::stop_token stop);

  private:
    std::mutex mutex_;
    std::condition_variable_any opened_;
    bool open_ = false;
};

}  // namespace vantor::ui
