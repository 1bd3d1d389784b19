#pragma once
// ProgressDialog: the one progress dialog every long operation with progress shares — a title, the
// text of the current step and a bar from 0 to 1000. Created hidden with the window; touched
// only on the user-interface thread.

#include <functional>

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vantor::ui {

class ProgressDialog : public QDialog {
    Q_OBJECT

  public:
    explicit ProgressDialog(QWidget* parent = nullptr);

    // Places the dialog with its top-left corner 100 pixels left of and above the screen's
    // centre, shows it and sets its title field.
    void showProgress(const QString& title);
    // The step text and the bar position (0 to 1000).
    void setStep(const QString& text, int value);
    void hideProgress();
    // Shows a "取消" button under the bar that calls `onCancel` once when clicked; the next
    // showProgress or hideProgress takes it away again.
    void offerCancel(std::function<void()> onCancel);
    QPushButton& cancelButton() { return *cancel_; }

    QString titleText() const;
    QString stepText() const;
    int barValue() const;
    QProgressBar& bar() { return *bar_; }

  private:
    QLineEdit* title_;
    QLineEdit* step_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    std::function<void()> onCancel_;
};

}  // namespace vantor::ui
