#pragma once
// TextureInsertDialog: adds a DDS texture to the main window's current
// version-5 IMG, or replaces the texture selected in the texture list, from a DDS file taken as
// it is or from a PNG file encoded as DXT5. Checks its input in a fixed order (the first failing
// check shows its message and changes nothing); a successful perform is one undoable step on
// the document. Created hidden with the window, shown modeless. Controls by object name:
// "source", "path", "browse", the positions "before", "after", "atEnd", "ok", "cancel".

#include <string>

#include <QDialog>
#include <QString>

#include "containers/img_file.h"
#include "io/byte_stream.h"

#include "ui/dialogs/img_step.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QCheckBox;
class QRadioButton;

namespace vantor::ui {

class EditorContext;

class TextureInsertDialog : public QDialog {
    Q_OBJECT

  public:
    // `runStep` makes the edits the dialog asks for.
    TextureInsertDialog(EditorContext& context, RunImgStep runStep);

    // Title "插入DDS贴图" (for both modes); the source list reset to its two entries with the
    // DDS file chosen; "当前位置之前" checked, the positions enabled only to insert; the path
    // kept from the last use; shown.
    void present(bool replace);
    // A new choice in the source list: recorded as the source kind, nothing else changes.
    void onSourceChanged();
    // "浏览": the file chooser for the source kind; a choice replaces the path.
    void onBrowse();
    // "确定": checks and performs; true when the IMG was changed (the dialog then hides).
    bool perform();

    bool replaceMode = false;
    // 0 DDS file, 1 PNG file, -1 none chosen.
    int sourceKind = 0;

    QComboBox& sourceList() const { return *sourceList_; }
    QLineEdit& pathEdit() const { return *path_; }
    QPushButton& okButton() const { return *ok_; }
    QPushButton& cancelButton() const { return *cancel_; }

  private:
    void message(const QString& text);
    // The texture record and its stored (zlib) bytes from the file at `path`; false, after the
    // message, when the file cannot make a texture.
    bool textureFromDds(const std::string& path, vantor::TextureInfo& info,
                        vantor::ByteStream& data);
    bool textureFromPng(const std::string& path, vantor::TextureInfo& info,
                        vantor::ByteStream& data);

    EditorContext& context_;
    RunImgStep runStep_;
    QComboBox* sourceList_ = nullptr;
    QLineEdit* path_ = nullptr;
    QPushButton* browse_ = nullptr;
    QRadioButton* before_ = nullptr;
    QRadioButton* after_ = nullptr;
    QRadioButton* atEnd_ = nullptr;
    QCheckBox* keepReferences_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace vantor::ui
