#pragma once
// Real-window tests: the editor window shown, active (so it gets the keys) and holding an
// archive read from disk, as a person would have it after Open.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "containers/npk_pack.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/context/editor_settings.h"
#include "ui/main_window/main_window.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/row_list.h"
#include "ui_xvfb/message_answerer.h"

namespace vantor::ui {

// Window settings whose output and game folders lie in `dir` (neither needs to exist).
inline EditorSettings SettingsIn(const vantor::test::TempDir& dir) {
    return EditorSettings{QString::fromStdString(dir.file("out")),
                          QString::fromStdString(dir.file("game"))};
}

// Shows `mainWindow` at `size` and waits until it is exposed and active; false when it never is.
inline bool ShowActive(MainWindow& mainWindow, QSize size) {
    mainWindow.resize(size);
    mainWindow.show();
    if (!QTest::qWaitForWindowExposed(&mainWindow)) return false;
    mainWindow.activateWindow();
    return QTest::qWaitForWindowActive(&mainWindow);
}

// Reads the archive at `path` and makes it the window's document; false when it cannot be read.
inline bool OpenArchiveFile(MainWindow& mainWindow, const std::string& path) {
    vantor::NpkPack pack;
    if (!vantor::openFile(pack, path)) return false;
    mainWindow.document().openArchive(std::move(pack), QString::fromStdString(path), false);
    return true;
}

// Hands the next pop-up menu to open to `withMenu`, from inside the event loop that runs it:
// call it just before the click that opens the menu. It waits for the menu as long as a loaded
// machine may need (a fixed delay fired too early under the sanitizers), and fails the test when
// none opens.
inline void WhenPopupOpens(std::function<void(QMenu&)> withMenu) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    QObject::connect(poll, &QTimer::timeout, [poll, deadline, withMenu = std::move(withMenu)] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr && std::chrono::steady_clock::now() < deadline) return;
        poll->stop();
        poll->deleteLater();
        if (menu == nullptr) {
            ADD_FAILURE() << "no pop-up menu opened";
            return;
        }
        withMenu(*menu);
    });
    poll->start();
}

// Right-clicks row `row` of `list` (the blank space below the rows when negative) as a person
// would, hands the pop-up that opens to `withMenu`, and closes it if still open.
inline void RightClick(vantor::ui::RowList& list, int row,
                       const std::function<void(QMenu&)>& withMenu) {
    WhenPopupOpens([&withMenu](QMenu& menu) {
        withMenu(menu);
        if (menu.isVisible()) menu.close();
    });
    const QPoint at = row >= 0 ? list.rowRect(row).center()
                               : QPoint(10, list.viewport()->height() - 10);
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, at);
    // The press the window system would follow with its context-menu request.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &request);
    QTest::qWait(100);
}

// Where a screenshot called `name` goes: the folder VANTOR_SHOTS names; empty when it is unset
// (no screenshots asked for).
inline QString ShotPath(const char* name) {
    const char* folder = std::getenv("VANTOR_SHOTS");
    return folder == nullptr ? QString()
                             : QString::fromLocal8Bit(folder) + u'/' + QString::fromUtf8(name);
}

// Confirms the current IMG and saves the archive through the window's commands, as a person
// would, then reads entry `entry` of the file at `path` back into `img`. False when a command is
// refused, the save is never reported or the entry cannot be read.
inline bool ConfirmSaveAndReadBack(MainWindow& mainWindow, const MessageAnswerer& answers,
                                   const std::string& path, std::uint32_t entry,
                                   vantor::ImgFile& img) {
    if (!mainWindow.triggerCommand(kCmdConfirmImg) || !mainWindow.triggerCommand(kCmdSave))
        return false;
    if (!test::PumpUntil([&] {
            return !answers.texts.empty() &&
                   answers.texts.back() == QStringLiteral("NPK保存完毕喵！");
        })) {
        return false;
    }
    vantor::NpkPack saved;
    return vantor::openFile(saved, path) && saved.loadEntryImg(entry, img);
}

// Chooses `action` in the open `menu` with the keyboard, as a person would: the menu closes and
// the command runs.
inline void ChooseInMenu(QMenu& menu, QAction* action) {
    menu.setActiveAction(action);
    QTest::keyClick(&menu, Qt::Key_Return);
}

// The dialog of type D that `owner` holds once it is on screen; nullptr when none shows up.
template <typename D>
D* ShownDialog(QObject& owner) {
    D* dialog = nullptr;
    test::PumpUntil([&] {
        dialog = owner.findChild<D*>();
        return dialog != nullptr && dialog->isVisible();
    });
    return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
}

// Saves a picture of `widget` as `name` when screenshots are asked for.
inline void Shot(QWidget& widget, const char* name) {
    if (const QString path = ShotPath(name); !path.isEmpty()) {
        QTest::qWait(300);
        widget.grab().save(path);
    }
}

// Saves a picture of the whole screen (pop-up menus and other windows included) as `name` when
// screenshots are asked for.
inline void ScreenShot(const char* name) {
    if (const QString path = ShotPath(name); !path.isEmpty()) {
        QTest::qWait(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    }
}

}  // namespace vantor::ui
