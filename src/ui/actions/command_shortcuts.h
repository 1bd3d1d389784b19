#pragma once
// The keys of the editor's commands: which key runs which command, shown beside the caption in
// every menu. Window-wide keys are installed on the window; the others belong to a list, which
// handles them itself.

#include <functional>
#include <vector>

#include <QKeySequence>
#include <QList>

class QWidget;

namespace vantor::ui {

struct CommandKeys {
    int id = 0;
    QList<QKeySequence> keys;  // the first is the one menus show
    bool windowWide = false;   // false: a list's own key (Delete, F2 …)
};

// Every command that has a key.
const std::vector<CommandKeys>& commandKeyTable();
// The key shown for command `id`; empty when it has none.
QKeySequence commandShortcut(int id);
// Adds one action per window-wide key to `window`; a key runs `trigger(id)`.
void installWindowShortcuts(QWidget& window, const std::function<void(int)>& trigger);

}  // namespace vantor::ui
