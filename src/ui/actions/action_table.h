#pragma once
// ActionTable: command id → caption → handler. Menus show the captions and run the handlers
// through it, so a test triggers exactly what a menu click does.

#include <functional>
#include <map>
#include <utility>

#include <QString>

namespace vantor::ui {

class ActionTable {
  public:
    using Handler = std::function<void()>;

    // The table with the caption of every command of the editor, no handlers yet.
    static ActionTable withCommandCaptions();

    // Adds command `id` with its caption, or renames it.
    void define(int id, const QString& caption);
    // Sets the handler of a defined command; false when `id` is not defined.
    bool setHandler(int id, Handler handler);

    // Runs the handler of `id` (through the guard, when one is set); false when the command
    // is unknown or has no handler yet.
    bool trigger(int id) const;
    // Wraps every handler run: the command boundary, where the window reports failures such as
    // running out of memory.
    void setGuard(std::function<void(const Handler&)> guard) { guard_ = std::move(guard); }

    bool has(int id) const { return commands_.contains(id); }
    bool hasHandler(int id) const;
    // The caption of `id`; empty when unknown.
    QString caption(int id) const;

  private:
    struct Command {
        QString caption;
        Handler handler;
    };
    std::map<int, Command> commands_;
    std::function<void(const Handler&)> guard_;
};

}  // namespace vantor::ui
