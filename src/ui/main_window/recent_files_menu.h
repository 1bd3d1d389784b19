#pragma once
// RecentFilesMenu: "最近打开的文件" of the main menu — the last archives, mix plans and IMG files
// the window opened, newest first, kept in profile.ini when the window's settings came from it.

#include <QObject>
#include <QStringList>

class CVantorDlg;
class QMenu;

namespace vantor::ui {

class RecentFilesMenu : public QObject {
  public:
    // Reads the list (when `persistent`, from the window's profile.ini) and sets the handlers of
    // its menu commands.
    RecentFilesMenu(CVantorDlg& window, bool persistent);

    // Newest first.
    const QStringList& Paths() const { return paths_; }
    // Puts `path` (made absolute) first and stores the list.
    void Add(const QString& path);
    // Opens entry `index`; a file that is gone is taken off the list, with a message.
    void Open(int index);
    // Fills the submenu of `menu`: one item per file, or one greyed item when there is none.
    void ShowIn(QMenu& menu) const;

  private:
    void Store();
    void UpdateCommands();

    CVantorDlg& window_;
    bool persistent_;
    QStringList paths_;
};

}  // namespace vantor::ui
