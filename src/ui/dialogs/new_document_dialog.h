#pragma once
// NewDocumentDialog ("新建"): starts a new document in the main window — an empty
// archive, an empty mix plan, or an archive holding one new, empty IMG of version 2, 4, 5 or 6.
// Created hidden with the window, shown modeless by the new-file command. The kind buttons are
// named "npk", "mixPlan", "imgV2", "imgV4", "imgV5", "imgV6"; the text below is "description".

#include <QDialog>
#include <QString>

class QButtonGroup;
class QPlainTextEdit;

namespace vantor::ui {

class EditorContext;

class NewDocumentDialog : public QDialog {
    Q_OBJECT

  public:
    // The kinds of new document, in the dialog's order.
    enum class Kind { kNone = -1, kNpk, kMixPlan, kImgV2, kImgV4, kImgV5, kImgV6 };

    explicit NewDocumentDialog(EditorContext& context);

    // Selects the NPK kind, places the dialog beside the window's client origin and shows it.
    void present();
    // A click on the button of `kind`: selects it and shows its description.
    void clickKind(Kind kind);
    // "确定": after the window's unsaved-work guard, replaces the window's document with the
    // chosen kind and hides; a cancelled guard leaves everything, the dialog stays open.
    void onOk();
    // "取消": hides.
    void onCancel() { hide(); }

    // The checked kind; kNone for none.
    Kind selectedKind() const;
    QString description() const;

  private:
    EditorContext& context_;
    QButtonGroup* kinds_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
};

}  // namespace vantor::ui
