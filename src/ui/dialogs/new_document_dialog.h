#pragma once
// NewDocumentDialog ("新建"): starts a new document in the main window — an empty
// archive, an empty mix plan, or an archive holding one new, empty IMG of version 2, 4, 5 or 6.
// Created hidden with the window, shown modeless by the new-file command.

#include <QDialog>
#include <QString>

class QButtonGroup;
class QPlainTextEdit;

// Control ids of the dialog.
enum DialogNewControlId : int {
    kIdcNewDescription = 1014,
    kIdcNewNpk = 1017,
    kIdcNewMixPlan = 1018,
    kIdcNewImgV2 = 1019,
    kIdcNewImgV4 = 1020,
    kIdcNewImgV5 = 1021,
    kIdcNewImgV6 = 1022,
};

namespace vantor::ui {
class EditorContext;
}

class NewDocumentDialog : public QDialog {
    Q_OBJECT

  public:
    explicit NewDocumentDialog(vantor::ui::EditorContext& context);

    // Selects the NPK kind, places the dialog beside the window's client origin and shows it.
    void Open();
    // A click on radio button `id` (1017 to 1022): selects it and shows its description.
    void ClickKind(int id);
    // "确定": after the window's unsaved-work guard, replaces the window's document with the
    // chosen kind and hides; a cancelled guard leaves everything, the dialog stays open.
    void OnOk();
    // "取消": hides.
    void OnCancel() { hide(); }

    // The checked radio button's id; -1 for none.
    int SelectedKind() const;
    QString Description() const;

  private:
    vantor::ui::EditorContext& context_;
    QButtonGroup* kinds_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
};
