/*
 * Keeps each command's caption and handler in one map entry: define makes the entry, setHandler
 * fills it and trigger runs it, so a command has to be defined before it can get a handler.
 */
#include "ui/actions/action_table.h"

#include <utility>

namespace vantor::ui {

void ActionTable::define(int id, const QString& caption) {
    // Renaming a command leaves its handler in place.
    commands_[id].caption = caption;
}

bool ActionTable::setHandler(int id, Handler handler) {
    const auto it = commands_.find(id);
    if (it == commands_.end()) return false;
    it->second.handler = std::move(handler);
    return true;
}

bool ActionTable::trigger(int id) const {
    const auto it = commands_.find(id);
    if (it == commands_.end() || !it->second.handler) return false;
    // A copy: the handler may replace handlers while it runs.
    const Handler handler = it->second.handler;
    if (guard_) {
        guard_(handler);
    } else {
        handler();
    }
    // True means that a handler was found; whether it ran is up to the guard.
    return true;
}

bool ActionTable::hasHandler(int id) const {
    const auto it = commands_.find(id);
    return it != commands_.end() && static_cast<bool>(it->second.handler);
}

QString ActionTable::caption(int id) const {
    const auto it = commands_.find(id);
    return it == commands_.end() ? QString() : it->second.caption;
}

}  // namespace vantor::ui
