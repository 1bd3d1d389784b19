#include "ui/main_window/vantor_app.h"

#include <QApplication>
#include <QTimer>

#include "ui/main_window/app_icon.h"
#include "ui/main_window/vantor_dlg.h"
#include "ui/main_window/window_placement.h"
#include "ui/platform/qt_platform.h"

int CVantorApp::Run(const QString& startFile) {
    // The title of message boxes without a caption.
    QApplication::setApplicationName(QStringLiteral("Vantor"));
    // Every window of the editor (the main window, its dialogs and tools) shows it.
    QApplication::setWindowIcon(vantor::ui::VantorIcon());
    // Lets the desktop match the windows with the menu entry vantor.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("vantor"));
    vantor::ui::QtPlatform platform;
    CVantorDlg window(platform);
    QObject::connect(&window, &QDialog::finished, qApp, &QCoreApplication::quit);
    vantor::ui::PlaceOnScreen(window);
    window.show();
    // Once the window is up, so that its messages have a parent on screen.
    if (!startFile.isEmpty())
        QTimer::singleShot(0, &window, [&window, startFile] { window.OpenPath(startFile); });
    return QApplication::exec();
}
