/*
 * Keeps the list of recently opened files and mirrors it in a fixed range of menu commands, one
 * per position. Each change of the list goes through store, which writes the profile if the list
 * is persistent and then redefines the commands. A chosen command calls open with its position,
 * which checks that the file still exists before handing the path to the callback. The submenu is
 * trimmed separately, by showIn, to the positions in use.
 */
#include "ui/main_window/recent_files_menu.h"

#include <utility>

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>

#include "settings/recent_files.h"
#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_settings.h"
#include "ui/context/editor_shell.h"
#include "ui/platform/platform.h"

namespace {
// The texts of this file, translated in the context "RecentFilesMenu".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(RecentFilesMenu)
};
}  // namespace

namespace vantor::ui {

namespace {

// Both ends of the id range count, hence the + 1.
constexpr int kCount = kCmdRecentFileLast - kCmdRecentFile0 + 1;

// "&3 /path/to/a.npk": the number is the item's key; an '&' of the path stays an '&'.
QString caption(int index, const QString& path) {
    // The path's own '&' is doubled before the key's '&' is put in front; the other way round, the
    // key would be lost. Index 0 with "/a&b.npk" gives "&1 /a&&b.npk", and index 9 gets the key 0.
    QString shown = path;
    shown.replace(u'&', QStringLiteral("&&"));
    return u'&' + QString::number((index + 1) % 10) + u' ' + shown;
}

}  // namespace

RecentFilesMenu::RecentFilesMenu(EditorContext& context, bool persistent,
                                 std::function<void(const QString&)> open)
    : QObject(context.shell().dialogParent()),
      context_(context),
      open_(std::move(open)),
      persistent_(persistent) {
    // A list that is not persistent starts empty and never reads or writes the profile.
    if (persistent_) {
        for (const std::string& path :
             vantor::readRecentFiles(context_.settings().profilePath.toStdString()))
            paths_ += QString::fromStdString(path);
    }
    updateCommands();
}

void RecentFilesMenu::add(const QString& path) {
    std::vector<std::string> paths;
    for (const QString& p : paths_)
        paths.push_back(p.toStdString());
    paths =
        vantor::pushRecentFile(std::move(paths), QFileInfo(path).absoluteFilePath().toStdString());
    paths_.clear();
    for (const std::string& p : paths)
        paths_ += QString::fromStdString(p);
    store();
}

void RecentFilesMenu::open(int index) {
    if (index < 0 || index >= paths_.size()) return;
    // A copy, not a reference: the entry may be removed below while the message still needs its
    // path.
    const QString path = paths_.at(index);
    if (!QFileInfo(path).isFile()) {
        paths_.removeAt(index);
        store();
        context_.platform().showMessage(
            context_.shell().dialogParent(),
            Tr::tr("找不到文件%1，已从最近打开的文件中去掉了喵！").arg(path), Tr::tr("提示喵"));
        return;
    }
    open_(path);
}

// Finds the submenu by its title and does nothing if `menu` has none. Items are matched to files
// by the command id in their data, so with 3 files those at index 3 and above are deleted.
void RecentFilesMenu::showIn(QMenu& menu) const {
    QMenu* submenu = nullptr;
    for (QAction* action : menu.actions()) {
        if (action->menu() && action->text() == recentFilesMenuTitle()) submenu = action->menu();
    }
    if (submenu == nullptr) return;
    for (QAction* action : submenu->actions()) {
        const int index = action->data().toInt() - kCmdRecentFile0;
        if (index >= paths_.size()) delete action;  // leaves the menu with it
    }
    if (paths_.isEmpty()) submenu->addAction(Tr::tr("（无）"))->setEnabled(false);
}

void RecentFilesMenu::store() {
    if (persistent_) {
        std::vector<std::string> paths;
        for (const QString& p : paths_)
            paths.push_back(p.toStdString());
        vantor::writeRecentFiles(context_.settings().profilePath.toStdString(), paths);
    }
    updateCommands();
}

// Handlers hold a position, not a path, so this must run after every change of `paths_` to keep
// captions and files in step. All positions are redone, because adding or removing one file shifts
// others.
void RecentFilesMenu::updateCommands() {
    ActionTable& actions = context_.actions();
    for (int i = 0; i < kCount; ++i) {
        const int id = kCmdRecentFile0 + i;
        if (i < paths_.size()) {
            actions.define(id, caption(i, paths_.at(i)));
            actions.setHandler(id, [this, i] { open(i); });
        } else {
            // An unused position keeps just its number as text and loses its handler, so an entry
            // that is gone cannot be opened through it.
            actions.define(id, u'&' + QString::number((i + 1) % 10));
            actions.setHandler(id, nullptr);
        }
    }
}

}  // namespace vantor::ui
