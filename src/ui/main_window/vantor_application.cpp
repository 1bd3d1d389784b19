#include "ui/main_window/vantor_application.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include "io/stop_requests.h"
#include "ui/context/editor_settings.h"
#include "ui/document/recovery_keeper.h"
#include "ui/main_window/app_icon.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/recovery_offer.h"
#include "ui/main_window/translations.h"
#include "ui/main_window/window_placement.h"
#include "ui/platform/qt_platform.h"

namespace vantor::ui {

int VantorApplication::run(const QString& startFile, const QString& profile) {
    // The title of message boxes without a caption.
    QApplication::setApplicationName(QStringLiteral("Vantor"));
    // Every window of the editor (the main window, its dialogs and tools) shows it.
    QApplication::setWindowIcon(vantorIcon());
    // Lets the desktop match the windows with the menu entry vantor.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("vantor"));
    const QString profilePath = editorProfilePath(profile);
    EditorSettings settings = readEditorSettings(profilePath);
    settings.language = spokenLanguage(profilePath);
    installTranslations(*qApp, settings.language);
    QtPlatform platform;
    MainWindow window(platform, settings);
    QObject::connect(&window, &QDialog::finished, qApp, &QCoreApplication::quit);
    RecoveryKeeper keeper(window.document(), RecoveryKeeper::defaultFolder());
    // A stop signal (shutdown, `kill`) or the desktop's logout cannot wait for an answer: the
    // unsaved work goes into the recovery copy, and the window closes without asking.
    vantor::StopRequests stops;
    std::unique_ptr<QSocketNotifier> stopNotifier;
    if (stops.install()) {
        stopNotifier = std::make_unique<QSocketNotifier>(stops.fd(), QSocketNotifier::Read);
        QObject::connect(stopNotifier.get(), &QSocketNotifier::activated, &window, [&] {
            stops.drain();
            keeper.keepOnExit();
            window.closeWithoutAsking();
            QCoreApplication::exit(0);
        });
    }
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                     [&keeper](QSessionManager&) { keeper.keepOnExit(); });
    placeOnScreen(window);
    window.show();
    // Once the window is up, so that its messages have a parent on screen.
    QTimer::singleShot(0, &window, [&window, &keeper, &platform, startFile] {
        offerRecovery(window, keeper, platform);
        if (!startFile.isEmpty()) window.openPath(startFile);
    });
    return QApplication::exec();
}

}  // namespace vantor::ui
