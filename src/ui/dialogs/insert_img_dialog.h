#pragma once
// InsertImgDialog ("插入IMG"): adds one entry to the window's archive — a new
// empty IMG of a chosen version or an IMG file — under a typed name at a chosen position.
// Created hidden with the window, shown modeless by the insert-IMG commands.

#include <functional>

#include <QDialog>
#include <QString>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vantor {
struct ImgFile;
}
namespace vantor::ui {
class EditorContext;
}  // namespace vantor::ui

// Control ids of the dialog.
enum DlgInsertControlId : int {
    kIdcInsertPath = 1014,
    kIdcInsertNumber = 1015,
    kIdcInsertBrowse = 1016,
    kIdcInsertBefore = 1017,
    kIdcInsertAfter = 1018,
    kIdcInsertLast = 1019,
    kIdcInsertAt = 1020,
    kIdcInsertName = 1021,
    kIdcInsertEmpty = 1022,
    kIdcInsertFile = 1023,
    kIdcInsertVersion = 1024,
};

class InsertImgDialog : public QDialog {
    Q_OBJECT

  public:
    // Makes the insertion the person chose: `img` under the typed name at an index (clamped);
    // false when refused (message shown).
    using Insert = std::function<bool(int index, const vantor::ImgFile& img, const QString& name)>;

    InsertImgDialog(vantor::ui::EditorContext& context, Insert insert);

    // Sets the position choices for the window's selection, resets the name to "newIMG.img",
    // places the dialog beside the window's client origin and shows it.
    void Open();
    // A click on the source buttons (1022, 1023) or the position buttons (1017 to 1020).
    void Click(int id);
    // "浏览": an IMG file chosen for the path, its entry name for the name.
    void OnBrowse();
    // "确定": inserts and hides; a refused insertion leaves the dialog open.
    void OnOk();
    void OnCancel() { hide(); }
    // The control with a resource id; nullptr for an unknown one.
    QWidget* Control(int id) const;
    // The checked position button's id; -1 for none.
    int Position() const;

  private:
    // The insertion index the position choice gives (before clamping).
    int Index() const;

    vantor::ui::EditorContext& context_;
    Insert insert_;
    QButtonGroup* sources_ = nullptr;
    QButtonGroup* positions_ = nullptr;
    QComboBox* version_ = nullptr;
    QLineEdit* path_ = nullptr;
    QPushButton* browse_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
};
