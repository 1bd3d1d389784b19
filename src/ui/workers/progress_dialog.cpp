/*
 * Shows the title, step text and bar of the running operation at fixed pixel positions, with an
 * optional cancel button. showProgress and hideProgress both put the dialog back to its short form
 * without the button, so offerCancel has to follow showProgress. The dialog only displays:
 * stopping the work is left to the callback.
 */
#include "ui/workers/progress_dialog.h"

#include <utility>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace {
// The texts of this file, translated in the context "ProgressDialog".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ProgressDialog)
};
}  // namespace

namespace vantor::ui {

ProgressDialog::ProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint),
      title_(new QLineEdit(this)),
      step_(new QLineEdit(this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton(Tr::tr("取消"), this)) {
    // 124 × 64 dialog units of the original template, in pixels.
    setFixedSize(186, 104);
    title_->setReadOnly(true);
    step_->setReadOnly(true);
    title_->setGeometry(10, 8, 166, 22);
    step_->setGeometry(10, 38, 166, 22);
    bar_->setGeometry(10, 70, 166, 22);
    bar_->setRange(0, 1000);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    // Lies below the 104 pixel height of the short form; offerCancel makes room for it by growing
    // the dialog to 134.
    cancel_->setGeometry(56, 100, 74, 24);
    cancel_->hide();
    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancel_->setEnabled(false);
        // The callback is moved out before it runs, so it is called once at most and may itself
        // hide the dialog or offer a new cancel, which replace onCancel_.
        if (const std::function<void()> onCancel = std::exchange(onCancel_, {}); onCancel)
            onCancel();
    });
}

void ProgressDialog::offerCancel(std::function<void()> onCancel) {
    onCancel_ = std::move(onCancel);
    setFixedSize(186, 134);
    // An earlier click left the button disabled.
    cancel_->setEnabled(true);
    cancel_->show();
}

void ProgressDialog::hideProgress() {
    hide();
    onCancel_ = {};
    cancel_->hide();
    setFixedSize(186, 104);
}

void ProgressDialog::showProgress(const QString& title) {
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
        const QRect area = screen->geometry();
        // On a 1920 × 1080 screen at the origin this gives (860, 440).
        move(area.x() + area.width() / 2 - 100, area.y() + area.height() / 2 - 100);
    }
    onCancel_ = {};
    cancel_->hide();
    setFixedSize(186, 104);
    show();
    title_->setText(title);
}

void ProgressDialog::setStep(const QString& text, int value) {
    step_->setText(text);
    bar_->setValue(value);
}

QString ProgressDialog::titleText() const {
    return title_->text();
}
QString ProgressDialog::stepText() const {
    return step_->text();
}
int ProgressDialog::barValue() const {
    return bar_->value();
}

}  // namespace vantor::ui
