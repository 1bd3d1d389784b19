#pragma once
// Real-window tests: answers the real message boxes as a person would.

#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QString>
#include <QTimer>

namespace vantor::ui {

// Presses OK on every message box that comes up, keeping its text: the modal ones and the
// modeless completion notices of workers. The successes the windows' status bars show are kept
// among them, in order.
class MessageAnswerer {
  public:
    MessageAnswerer() {
        watchStatusBars();
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            watchStatusBars();
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (box != nullptr) break;
                if (auto* notice = qobject_cast<QMessageBox*>(w); notice && notice->isVisible())
                    box = notice;
            }
            if (box == nullptr) return;
            texts.push_back(box->text());
            for (const QAbstractButton* b : box->buttons())
                buttons.push_back(b->text());
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        });
        timer_.start(10);
    }
    std::vector<QString> texts;
    std::vector<QString> buttons;  // the labels of the boxes' buttons

  private:
    void watchStatusBars() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (QStatusBar* bar : w->findChildren<QStatusBar*>()) {
                if (watched_.contains(bar)) continue;
                watched_.append(bar);
                QObject::connect(bar, &QStatusBar::messageChanged, &timer_,
                                 [this](const QString& text) {
                                     if (!text.isEmpty()) texts.push_back(text);
                                 });
            }
        }
    }

    QList<QPointer<QStatusBar>> watched_;
    QTimer timer_;
};

}  // namespace vantor::ui
