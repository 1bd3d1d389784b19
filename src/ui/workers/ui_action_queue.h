#pragma once
// UiActionQueue: hands actions from worker threads to the thread the queue lives on.

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

namespace vantor::ui {

class UiActionQueue : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // Queues `action` to run on this object's thread, after every action pushed before it.
    // Safe from any thread.
    void push(std::function<void()> action);

  private:
    // The actions travel through our own lock rather than inside Qt's event, so the hand-off
    // is visible to the thread sanitizer; Qt only carries a wake-up per action.
    Q_INVOKABLE void runNext();

    std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
};

}  // namespace vantor::ui
