#include "ui/main_window/recent_files_menu.h"

#include <utility>

#include <QAction>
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

namespace vantor::ui {

namespace {

constexpr int kCount = kCmdRecentFileLast - kCmdRecentFile0 + 1;

// "&3 /path/to/a.npk": the number is the item's key; an '&' of the path stays an '&'.
QString Caption(int index, const QString& path) {
    QString shown = path;
    shown.replace(u'&', QStringLiteral("&&"));
    return u'&' + QString::number((index + 1) % 10) + u' ' + shown;
}

}  // namespace

RecentFilesMenu::RecentFilesMenu(EditorContext& context, bool persistent,
                                 std::function<void(const QString&)> open)
    : QObject(context.shell().Window()),
      context_(context),
      open_(std::move(open)),
      persistent_(persistent) {
    if (persistent_) {
        for (const std::string& path :
             vantor::ReadRecentFiles(context_.settings().profileFolder.toStdString()))
            paths_ += QString::fromStdString(path);
    }
    UpdateCommands();
}

void RecentFilesMenu::Add(const QString& path) {
    std::vector<std::string> paths;
    for (const QString& p : paths_)
        paths.push_back(p.toStdString());
    paths =
        vantor::pushRecentFile(std::move(paths), QFileInfo(path).absoluteFilePath().toStdString());
    paths_.clear();
    for (const std::string& p : paths)
        paths_ += QString::fromStdString(p);
    Store();
}

void RecentFilesMenu::Open(int index) {
    if (index < 0 || index >= paths_.size()) return;
    const QString path = paths_.at(index);
    if (!QFileInfo(path).isFile()) {
        paths_.removeAt(index);
        Store();
        context_.platform().ShowMessage(context_.shell().Window(),
                                        QStringLiteral("找不到文件") + path +
                                            QStringLiteral("，已从最近打开的文件中去掉了喵！"),
                                        QStringLiteral("提示喵"));
        return;
    }
    open_(path);
}

void RecentFilesMenu::ShowIn(QMenu& menu) const {
    QMenu* submenu = nullptr;
    for (QAction* action : menu.actions()) {
        if (action->menu() && action->text() == QString::fromUtf8(kRecentFilesMenu))
            submenu = action->menu();
    }
    if (submenu == nullptr) return;
    for (QAction* action : submenu->actions()) {
        const int index = action->data().toInt() - kCmdRecentFile0;
        if (index >= paths_.size()) delete action;  // leaves the menu with it
    }
    if (paths_.isEmpty()) submenu->addAction(QStringLiteral("（无）"))->setEnabled(false);
}

void RecentFilesMenu::Store() {
    if (persistent_) {
        std::vector<std::string> paths;
        for (const QString& p : paths_)
            paths.push_back(p.toStdString());
        vantor::WriteRecentFiles(context_.settings().profileFolder.toStdString(), paths);
    }
    UpdateCommands();
}

void RecentFilesMenu::UpdateCommands() {
    ActionTable& actions = context_.actions();
    for (int i = 0; i < kCount; ++i) {
        const int id = kCmdRecentFile0 + i;
        if (i < paths_.size()) {
            actions.Define(id, Caption(i, paths_.at(i)));
            actions.SetHandler(id, [this, i] { Open(i); });
        } else {
            actions.Define(id, u'&' + QString::number((i + 1) % 10));
            actions.SetHandler(id, nullptr);
        }
    }
}

}  // namespace vantor::ui
