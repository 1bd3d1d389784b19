#include "ui/main_window/vantor_app.h"

#include <QApplication>

#include "ui/main_window/vantor_dlg.h"
#include "ui/platform/qt_platform.h"

int CVantorApp::Run() {
    // The title of message boxes without a caption.
    QApplication::setApplicationName(QStringLiteral("Vantor"));
    vantor::ui::QtPlatform platform;
    CVantorDlg window(platform);
    QObject::connect(&window, &QDialog::finished, qApp, &QCoreApplication::quit);
    window.show();
    return QApplication::exec();
}
