#pragma once
// InsertImgDialog ("插入IMG"): adds one entry to the window's archive — a new
// empty IMG of a chosen version or an IMG file — under a typed name at a chosen position.
// Created hidden with the window, shown modeless by the insert-IMG commands. Controls by object
// name: "emptyImg" with "version", "imgFile" with "path" and "browse"; "before", "after",
// "last", "at" with "number"; "name".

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

class InsertImgDialog : public QDialog {
    Q_OBJECT

  public:
    // Makes the insertion the person chose: `img` under the typed name at an index (clamped);
    // false when refused (message shown).
    using Insert = std::function<bool(int index, const vantor::ImgFile& img, const QString& name)>;
    // What is inserted.
    enum class Source { kEmpty, kFile };
    // Where it goes: before or after the selected entry, last, or at a typed index.
    enum class Place { kNone = -1, kBefore, kAfter, kLast, kAt };

    InsertImgDialog(EditorContext& context, Insert insert);

    // Sets the position choices for the window's selection, resets the name to "newIMG.img",
    // places the dialog beside the window's client origin and shows it.
    void present();
    // A click on a source button or on a position button: it is checked, the others cleared.
    void click(Source source);
    void click(Place place);
    // "浏览": an IMG file chosen for the path, its entry name for the name.
    void onBrowse();
    // "确定": inserts and hides; a refused insertion leaves the dialog open.
    void onOk();
    void onCancel() { hide(); }
    // The checked position; kNone for none.
    Place position() const;

  private:
    // The insertion index the position choice gives (before clamping).
    int index() const;

    EditorContext& context_;
    Insert insert_;
    QButtonGroup* sources_ = nullptr;
    QButtonGroup* positions_ = nullptr;
    QComboBox* version_ = nullptr;
    QLineEdit* path_ = nullptr;
    QPushButton* browse_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
};

}  // namespace vantor::ui
