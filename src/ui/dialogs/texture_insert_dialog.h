#pragma once
// TextureInsertDialog: adds a DDS texture to the main window's current
// version-5 IMG, or replaces the texture selected in the texture list, from a DDS file taken as
// it is or from a PNG file encoded as DXT5. Checks its input in a fixed order (the first failing
// check shows its message and changes nothing); a successful perform is one undoable step on
// the document. Created hidden with the window, shown modeless.

#include <map>
#include <string>

#include <QDialog>
#include <QString>

#include "containers/img_file.h"
#include "io/byte_stream.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Control ids of the dialog.
enum DlgInsert3ControlId : int {
    kIdcInsert3Source = 1024,
    kIdcInsert3Path = 1014,
    kIdcInsert3Browse = 1016,
    kIdcInsert3Before = 1017,
    kIdcInsert3After = 1018,
    kIdcInsert3AtEnd = 1019,
};

namespace vantor::ui {
class EditorContext;
}

class TextureInsertDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TextureInsertDialog(vantor::ui::EditorContext& context);

    // Title "插入DDS贴图" (for both modes); the source list reset to its two entries with the
    // DDS file chosen; "当前位置之前" checked, the positions enabled only to insert; the path
    // kept from the last use; shown.
    void Open(bool replace);
    // A new choice in the source list: recorded as the source kind, nothing else changes.
    void OnSourceChanged();
    // "浏览": the file chooser for the source kind; a choice replaces the path.
    void OnBrowse();
    // "确定": checks and performs; true when the IMG was changed (the dialog then hides).
    bool Perform();

    bool replaceMode = false;
    // 0 DDS file, 1 PNG file, -1 none chosen.
    int sourceKind = 0;

    // The control with a resource id; nullptr for an unknown id.
    QWidget* Control(int id) const;
    QComboBox& SourceList() const { return *sourceList_; }
    QLineEdit& PathEdit() const { return *path_; }
    QRadioButton& Position(int id) const;
    QPushButton& OkButton() const { return *ok_; }
    QPushButton& CancelButton() const { return *cancel_; }

  private:
    void Message(const QString& text);
    // The texture record and its stored (zlib) bytes from the file at `path`; false, after the
    // message, when the file cannot make a texture.
    bool TextureFromDds(const std::string& path, vantor::TextureInfo& info,
                        vantor::ByteStream& data);
    bool TextureFromPng(const std::string& path, vantor::TextureInfo& info,
                        vantor::ByteStream& data);

    vantor::ui::EditorContext& context_;
    QComboBox* sourceList_ = nullptr;
    QLineEdit* path_ = nullptr;
    QPushButton* browse_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::map<int, QWidget*> controls_;
};
