#include "ui/workers/ui_action_queue.h"

#include <QMetaObject>
#include <utility>

namespace vantor::ui {

void UiActionQueue::push(std::function<void()> action) {
    {
        const std::lock_guard lock(mutex_);
        actions_.push_back(std::move(action));
    }
    QMetaObject::invokeMethod(this, "runNext", Qt::QueuedConnection);
}

// One wake-up per action: an action that opens a nested event loop (a message box) lets the
// later ones run meanwhile, in their order, as queued events would.
void UiActionQueue::runNext() {
    std::function<void()> action;
    {
        const std::lock_guard lock(mutex_);
        if (actions_.empty()) return;
        action = std::move(actions_.front());
        actions_.pop_front();
    }
    action();
}

}  // namespace vantor::ui
