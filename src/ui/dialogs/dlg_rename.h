#pragma once
// CDlgRename (dialog resource 137, "重命名IMG"): renames the entry selected in the IMG list.
// Created hidden with the window, shown modeless by the rename command.

#include <QDialog>

class QLineEdit;

namespace vantor::ui {
class ImgListCommands;
}

enum DlgRenameControlId : int {
    kIdcRenameCurrent = 1014,
    kIdcRenameNew = 1015,
};

class CDlgRename : public QDialog {
    Q_OBJECT

  public:
    CDlgRename(QWidget& window, vantor::ui::ImgListCommands& commands);

    // Both name fields set to `fullName`, placed at `position` and shown.
    void Open(const QString& fullName, const QPoint& position);
    // "确定": renames and hides; a refused name leaves the dialog open.
    void OnOk();
    void OnCancel() { hide(); }
    QLineEdit& CurrentName() { return *current_; }
    QLineEdit& NewName() { return *new_; }

  private:
    vantor::ui::ImgListCommands& commands_;
    QLineEdit* current_ = nullptr;
    QLineEdit* new_ = nullptr;
};
