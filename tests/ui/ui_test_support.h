#pragma once
// Helpers of the UI tests: running the event loop until something has happened, and small
// archives built in memory.

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "test_support/img_builder.h"
#include "ui/context/editor_settings.h"

namespace vantor::ui::test {

// Processes events until `done` holds; false when it still does not after a generous time
// (a hang guard, not a speed check).
inline bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// A press and release of `button` at a point of `widget`.
inline void click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, button, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// A left-button drag across `widget` from one of its points to another, as the mouse goes on the
// screen (the widget may move meanwhile).
inline void MouseDrag(QWidget* widget, QPoint from, QPoint to) {
    const QPointF origin = widget->mapToGlobal(QPointF(0, 0));
    const auto send = [widget, origin](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), origin + QPointF(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// A key press sent to `widget`.
inline void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

using vantor::test::Loaded;

// `settings` for the classic window: no bars around the controls, successes as message boxes, the
// canvas's plain background and text-only lists, so that places and pixels are those of the
// classic layout.
inline EditorSettings Classic(EditorSettings settings) {
    settings.workspace.menuBar = false;
    settings.workspace.toolBar = false;
    settings.workspace.statusMessages = false;
    settings.workspace.checkerboard = false;
    settings.workspace.thumbnails = false;
    return settings;
}

// An archive of the given IMGs under the given names (raw bytes, as stored).
inline NpkPack ArchiveOf(const std::vector<std::pair<std::string, ImgFile>>& entries) {
    NpkPack pack;
    pack.create();
    for (const auto& [name, img] : entries)
        pack.appendImg(img, name);
    return pack;
}

}  // namespace vantor::ui::test
