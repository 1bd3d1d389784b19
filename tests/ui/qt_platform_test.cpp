/*
 * Checks QtPlatform::showMessage against real message boxes: the button pressed must come back as
 * the right MessageResult, and the box must carry the expected labels. showMessage does not return
 * until its box is closed, so the helper starts a repeating timer first. The timer's callback runs
 * in the event loop of the open box, reads the labels, then presses a button or rejects the box,
 * which lets showMessage return. The test feeds the helper from a table of button sets, presses
 * and answers.
 */
#include "ui/platform/qt_platform.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace vantor::ui {
namespace {

// Runs showMessage on real Qt message boxes, pressing `press` once the box is up; the labels of
// its buttons, sorted, are stored in `labels`.
MessageResult Answer(MessageButtons buttons, QMessageBox::StandardButton press,
                     QStringList& labels) {
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may not be up at the first tick; the timer repeats, so a later tick looks again.
        if (!box) return;
        timer.stop();
        labels.clear();
        for (QAbstractButton* b : box->buttons())
            labels += b->text();
        labels.sort();
        // NoButton is never in the box, so button(press) would return null here and could not be
        // clicked.
        if (press == QMessageBox::NoButton) {
            box->reject();  // closed by its frame or Escape
        } else {
            box->button(press)->click();
        }
    });
    // Must start before showMessage, which blocks with nobody else to close the box.
    timer.start(5);
    QtPlatform platform;
    return platform.showMessage(nullptr, QStringLiteral("打开a.npk喵？"), QStringLiteral("提示喵"),
                                buttons);
}

TEST(QtPlatform, EveryButtonOfEveryMessageGivesItsAnswer) {
    struct Case {
        MessageButtons buttons;
        QMessageBox::StandardButton press;
        MessageResult expected;
        QStringList labels;  // sorted
    };
    const QStringList okCancel = {QStringLiteral("取消"), QStringLiteral("确定")};
    // Qt's own Chinese labels.
    const QStringList yesNo = {QStringLiteral("否(&N)"), QStringLiteral("是(&Y)")};
    const QStringList saveDiscard = {QStringLiteral("丢弃"), QStringLiteral("保存"),
                                     QStringLiteral("取消")};
    const Case cases[] = {
        {MessageButtons::kOk, QMessageBox::Ok, MessageResult::kOk, {QStringLiteral("确定")}},
        {MessageButtons::kOkCancel, QMessageBox::Ok, MessageResult::kOk, okCancel},
        {MessageButtons::kOkCancel, QMessageBox::Cancel, MessageResult::kCancel, okCancel},
        {MessageButtons::kOkCancel, QMessageBox::NoButton, MessageResult::kCancel, okCancel},
        {MessageButtons::kYesNo, QMessageBox::Yes, MessageResult::kYes, yesNo},
        {MessageButtons::kYesNo, QMessageBox::No, MessageResult::kNo, yesNo},
        {MessageButtons::kSaveDiscardCancel, QMessageBox::Save, MessageResult::kYes, saveDiscard},
        {MessageButtons::kSaveDiscardCancel, QMessageBox::Discard, MessageResult::kNo, saveDiscard},
        {MessageButtons::kSaveDiscardCancel, QMessageBox::NoButton, MessageResult::kCancel,
         saveDiscard},
    };
    for (const Case& c : cases) {
        QStringList labels;
        EXPECT_EQ(Answer(c.buttons, c.press, labels), c.expected)
            << static_cast<int>(c.buttons) << " " << c.press;
        // Sorting both lists the same way leaves the order of the buttons on screen, which Qt
        // varies by platform, out of the comparison.
        QStringList expected = c.labels;
        expected.sort();
        EXPECT_EQ(labels, expected) << static_cast<int>(c.buttons);
    }
}

}  // namespace
}  // namespace vantor::ui
