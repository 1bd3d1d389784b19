#pragma once
// RenameImgDialog ("重命名IMG"): renames the entry selected in the IMG list.
// Created hidden with the window, shown modeless by the rename command.

#include <functional>

#include <QDialog>
#include <QString>

class QLineEdit;

namespace vantor::ui {

class RenameImgDialog : public QDialog {
    Q_OBJECT

  public:
    // Renames the entry to the typed name; false when refused (message shown).
    using Rename = std::function<bool(const QString& typedName)>;

    RenameImgDialog(QWidget& window, Rename rename);

    // Both name fields set to `fullName`, placed at `position` and shown.
    void present(const QString& fullName, const QPoint& position);
    // "确定": renames and hides; a refused name leaves the dialog open.
    void onOk();
    void onCancel() { hide(); }
    QLineEdit& currentName() { return *current_; }
    QLineEdit& newName() { return *new_; }

  private:
    Rename rename_;
    QLineEdit* current_ = nullptr;
    QLineEdit* new_ = nullptr;
};

}  // namespace vantor::ui
