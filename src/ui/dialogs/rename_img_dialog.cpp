/*
 * Lets the user edit a copy of an entry's name and hands the typed text to the callback given at
 * construction, which does the renaming and decides by its result whether the dialog closes.
 */
#include "ui/dialogs/rename_img_dialog.h"

#include <utility>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The texts of this file, translated in the context "RenameImgDialog".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(RenameImgDialog)
};
}  // namespace

namespace vantor::ui {

RenameImgDialog::RenameImgDialog(QWidget& window, Rename rename)
    : QDialog(&window), rename_(std::move(rename)) {
    setWindowTitle(Tr::tr("重命名IMG"));
    current_ = new QLineEdit;
    current_->setObjectName(QStringLiteral("currentName"));
    current_->setReadOnly(true);
    new_ = new QLineEdit;
    new_->setObjectName(QStringLiteral("newName"));
    new_->setMinimumWidth(360);
    auto* form = new QFormLayout;
    form->addRow(Tr::tr("当前IMG名字"), current_);
    form->addRow(Tr::tr("修改为"), new_);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(Tr::tr("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Tr::tr("取消"), QDialogButtonBox::RejectRole);
    // Installing this layout on the dialog gives the parentless edits and the button box their
    // parent, so Qt deletes them with the dialog.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { onOk(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { onCancel(); });
}

void RenameImgDialog::present(const QString& fullName, const QPoint& position) {
    current_->setText(fullName);
    new_->setText(fullName);
    move(position);
    show();
}

void RenameImgDialog::onOk() {
    // The text goes over as typed, even when empty or unchanged; judging it is left to the
    // callback, which must not be an empty function.
    if (rename_(new_->text())) hide();
}

}  // namespace vantor::ui
