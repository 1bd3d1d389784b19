#pragma once
// RecentFilesMenu: "最近打开的文件" of the main menu — the last archives, mix plans and IMG files
// the window opened, newest first, kept in profile.ini when the window's settings came from it.

#include <functional>

#include <QObject>
#include <QStringList>

class QMenu;

namespace vantor::ui {

class EditorContext;

class RecentFilesMenu : public QObject {
  public:
    // Reads the list (when `persistent`, from profile.ini of the settings' profile folder) and
    // sets the handlers of its menu commands, which open a file with `open`.
    RecentFilesMenu(EditorContext& context, bool persistent,
                    std::function<void(const QString&)> open);

    // Newest first.
    const QStringList& paths() const { return paths_; }
    // Puts `path` (made absolute) first and stores the list.
    void add(const QString& path);
    // Opens entry `index`; a file that is gone is taken off the list, with a message.
    void open(int index);
    // Fills the submenu of `menu`: one item per file, or one greyed item when there is none.
    void showIn(QMenu& menu) const;

  private:
    void store();
    void updateCommands();

    EditorContext& context_;
    std::function<void(const QString&)> open_;
    bool persistent_;
    QStringList paths_;
};

}  // namespace vantor::ui
