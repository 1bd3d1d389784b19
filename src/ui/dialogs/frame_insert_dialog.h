#pragma once
// FrameInsertDialog: inserts a frame into the main window's current IMG, or
// replaces the selected frame, as a link, from PNG files, from index data (.pid) or as a
// reference into a texture of a version-5 IMG. Checks its input in a fixed order (the first
// failing check shows its message and changes nothing); a successful perform is one undoable
// step on the document. Created hidden with the window, shown modeless. Controls by object
// name: "kind", "path", "browse", the positions "before", "after", "atEnd"; the fields
// "linkTarget", "baseX", "baseY", "frameWidth", "frameHeight", "texture", "left", "top", "right",
// "bottom"; "ok", "cancel".

#include <functional>
#include <vector>

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "containers/img_file.h"

#include "ui/dialogs/img_step.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantor::ui {

class EditorContext;

class FrameInsertDialog : public QDialog {
    Q_OBJECT

  public:
    // `runStep` makes the edits the dialog asks for.
    FrameInsertDialog(EditorContext& context, RunImgStep runStep);

    // Insert mode: title "插入贴图", the insert labels for the current IMG's version, the
    // position preset from the frame list's selection mark, the second kind chosen; shown.
    void openForInsert();
    // Replace mode: title "替换贴图", the replace labels, positions fixed to the selected frame,
    // the link kind chosen for a link frame and the second kind otherwise; shown.
    void openForReplace();
    // A new choice in the kind list: enables and fills the inputs of that kind from the
    // selected frame.
    void onKindChanged();
    // "浏览": the file chooser for the kind; PNG files may be chosen several at once.
    void onBrowse();
    // "确定": checks and performs; true when the IMG was changed (the dialog then hides).
    bool perform();

    int version = 0;
    bool replaceMode = false;
    int kind = 0;

    QComboBox& kindList() const { return *kindList_; }
    QPushButton& okButton() const { return *ok_; }

    // The files the path edit names: one path, or several written as "a.png" "b.png" (as
    // file choosers show them), in natural order of their names (帧号2 before 帧号10).
    static QStringList pathsOf(const QString& text);

  private:
    void message(const QString& text, const QString& caption);
    // The same under "提示喵".
    void message(const QString& text);
    bool performLink(int p);
    bool performPng(int p);
    bool performPid(int p);
    bool performTextureRef(int p);
    // Runs the edit, which inserts `inserted` frames at p (or replaces), as one step and reports
    // it; with "保持链接帧的指向" on, the links to frames from p on are renumbered first. False
    // when the edit failed.
    bool finish(int p, int inserted, const std::function<bool(vantor::ImgFile&)>& edit);
    // The field of that object name.
    QLineEdit& edit(const char* name) const;
    // The whole number in the field of that object name.
    int number(const char* name) const;

    EditorContext& context_;
    RunImgStep runStep_;
    QComboBox* kindList_ = nullptr;
    QPushButton* browse_ = nullptr;
    QRadioButton* before_ = nullptr;
    QRadioButton* after_ = nullptr;
    QRadioButton* atEnd_ = nullptr;
    QCheckBox* keepLinks_ = nullptr;
    std::vector<QWidget*> inputs_;  // the path, its "浏览" and the fields, enabled by kind
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace vantor::ui
