#pragma once
// FrameInsertDialog: inserts a frame into the main window's current IMG, or
// replaces the selected frame, as a link, from PNG files, from index data (.pid) or as a
// reference into a texture of a version-5 IMG. Checks its input in a fixed order (the first
// failing check shows its message and changes nothing); a successful perform is one undoable
// step on the document. Created hidden with the window, shown modeless.

#include <functional>
#include <map>

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "containers/img_file.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Control ids of the dialog.
enum DlgInsert2ControlId : int {
    kIdcInsert2Kind = 1024,
    kIdcInsert2Path = 1014,
    kIdcInsert2Browse = 1016,
    kIdcInsert2Before = 1017,
    kIdcInsert2After = 1018,
    kIdcInsert2AtEnd = 1019,
    kIdcInsert2LinkTarget = 1015,
    kIdcInsert2BaseX = 1020,
    kIdcInsert2BaseY = 1021,
    kIdcInsert2FrameWidth = 1022,
    kIdcInsert2FrameHeight = 1023,
    kIdcInsert2Texture = 1025,
    kIdcInsert2Left = 1026,
    kIdcInsert2Top = 1027,
    kIdcInsert2Right = 1028,
    kIdcInsert2Bottom = 1029,
};

namespace vantor::ui {
class EditorContext;
}

class FrameInsertDialog : public QDialog {
    Q_OBJECT

  public:
    explicit FrameInsertDialog(vantor::ui::EditorContext& context);

    // Insert mode: title "插入贴图", the insert labels for the current IMG's version, the
    // position preset from the frame list's selection mark, the second kind chosen; shown.
    void OpenForInsert();
    // Replace mode: title "替换贴图", the replace labels, positions fixed to the selected frame,
    // the link kind chosen for a link frame and the second kind otherwise; shown.
    void OpenForReplace();
    // A new choice in the kind list: enables and fills the inputs of that kind from the
    // selected frame.
    void OnKindChanged();
    // "浏览": the file chooser for the kind; PNG files may be chosen several at once.
    void OnBrowse();
    // "确定": checks and performs; true when the IMG was changed (the dialog then hides).
    bool Perform();

    int version = 0;
    bool replaceMode = false;
    int kind = 0;

    // The control with a resource id; nullptr for an unknown id.
    QWidget* Control(int id) const;
    QComboBox& KindList() const { return *kindList_; }
    QLineEdit& Edit(int id) const;
    QRadioButton& Position(int id) const;
    QPushButton& OkButton() const { return *ok_; }

    // The files the path edit names: one path, or several written as "a.png" "b.png" (as
    // file choosers show them), in natural order of their names (帧号2 before 帧号10).
    static QStringList PathsOf(const QString& text);

  private:
    void Message(const QString& text, const QString& caption = QStringLiteral("提示喵"));
    bool PerformLink(int p);
    bool PerformPng(int p);
    bool PerformPid(int p);
    bool PerformTextureRef(int p);
    // Runs the edit as one step and reports it; false when the edit failed.
    bool Finish(int p, const std::function<bool(vantor::ImgFile&)>& edit);
    int Number(int id) const;

    vantor::ui::EditorContext& context_;
    QComboBox* kindList_ = nullptr;
    QPushButton* browse_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::map<int, QWidget*> controls_;
};
