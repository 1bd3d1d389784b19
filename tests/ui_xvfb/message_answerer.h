#pragma once
// Real-window tests: answers the real message boxes as a person would.

#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace vantor::ui {

// Presses OK on every message box that comes up, keeping its text: the modal ones and the
// modeless completion notices of workers.
class MessageAnswerer {
  public:
    MessageAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (box != nullptr) break;
                if (auto* notice = qobject_cast<QMessageBox*>(w); notice && notice->isVisible())
                    box = notice;
            }
            if (box == nullptr) return;
            texts.push_back(box->text());
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        });
        timer_.start(10);
    }
    std::vector<QString> texts;

  private:
    QTimer timer_;
};

}  // namespace vantor::ui
