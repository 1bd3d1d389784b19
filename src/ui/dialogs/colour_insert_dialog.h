#pragma once
// ColourInsertDialog: inserts a colour into the current palette of the main
// window's IMG, or replaces the selected colour. The colour is typed as four decimal fields,
// taken from the system colour chooser ("浏览") or picked from the screen ("取色"). A perform
// is one undoable step on the document. Created hidden with the window, shown modeless. Controls
// by object name: the fields "alpha", "red", "green", "blue"; the positions "before", "after",
// "atEnd"; "browse", "pick", "ok", "cancel".

#include <optional>

#include <QDialog>
#include <QPoint>
#include <QString>

#include "pixels/argb.h"

#include "ui/dialogs/img_step.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantor::ui {

class EditorContext;

class ColourInsertDialog : public QDialog {
    Q_OBJECT

  public:
    // `runStep` makes the edits the dialog asks for.
    ColourInsertDialog(EditorContext& context, RunImgStep runStep);

    // Insert mode: title "插入颜色", "当前位置之前" checked and every position enabled, the
    // fields 255, 0, 0, 0; shown.
    void openForInsert();
    // Replace mode: title "替换颜色", the positions fixed to the selected colour, the fields
    // showing it; shown. Nothing (the dialog stays hidden) without a selected colour.
    void openForReplace();
    // "浏览": the system colour chooser, starting from the fields' red, green and blue; a
    // chosen colour goes into those three fields.
    void onBrowse();
    // "取色": the mouse is captured; every move picks the screen colour under it (pickAt)
    // until the next release of the left button (endPick).
    void startPick();
    // One pick at a global position: red, green and blue of that screen pixel go into their
    // fields and the position into the pick label; the alpha field is left alone.
    void pickAt(const QPoint& globalPosition);
    void endPick();
    bool picking() const { return picking_; }
    // "确定": checks and performs; true when the palette was changed (the dialog then hides).
    bool perform();

    bool replaceMode = false;

    QPushButton& okButton() const { return *ok_; }
    // The preview as drawn: the fields' colour, in replace mode the old colour on the right.
    QLabel& preview() const { return *preview_; }
    // Where the last screen pick was taken ("" before one).
    QLabel& pickLabel() const { return *pickLabel_; }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Escape while picking hides the dialog: the mouse is let go too.
    void hideEvent(QHideEvent* event) override;

  private:
    void updatePreview();
    void showColour(vantor::Argb colour);
    // The colour the selected row holds now, in replace mode.
    std::optional<vantor::Argb> selectedColour() const;
    void message(const QString& text);

    EditorContext& context_;
    RunImgStep runStep_;
    QLineEdit* alpha_ = nullptr;
    QLineEdit* red_ = nullptr;
    QLineEdit* green_ = nullptr;
    QLineEdit* blue_ = nullptr;
    QRadioButton* before_ = nullptr;
    QRadioButton* after_ = nullptr;
    QRadioButton* atEnd_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* pickLabel_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool picking_ = false;
};

}  // namespace vantor::ui
