/*
 * Carries out the Platform services with Qt's own dialogs, desktop services and screen grabs.
 * Message boxes and choosers run modally and return the person's answer, while showNotice returns
 * at once and reports through its callback. The three file dialogs share runFileDialog and differ
 * only in its flags. A cancelled chooser comes back as nullopt, so callers need not know Qt's
 * empty strings or invalid colours.
 */
#include "ui/platform/qt_platform.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <utility>

#include "ui/platform/file_filter.h"

namespace vantor::ui {

namespace {

// The display name falls back to the application name when none has been set.
QString captionOrTitle(const QString& caption) {
    return caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption;
}

QMessageBox::StandardButtons buttonsOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::kYesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::kOkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::kSaveDiscardCancel:
            return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
        case MessageButtons::kOk:
            break;
    }
    return QMessageBox::Ok;
}

// When it returns a list, the list has at least one path, which is what lets the callers take
// constFirst unchecked. `many` has no effect when `save` is set.
std::optional<QStringList> runFileDialog(QWidget* parent, const FileDialogRequest& request,
                                         bool save, bool many = false) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save   ? QFileDialog::AnyFile
                       : many ? QFileDialog::ExistingFiles
                              : QFileDialog::ExistingFile);
    // The either-case patterns are noise to a reader; the descriptions already name them.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The converted filters are joined by ";;" and split again here, one entry per description. An
    // empty result leaves the dialog's own default, which shows all files.
    const QString filters = qtFilterFromText(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters.split(QStringLiteral(";;")));
    // Added by the dialog only to a name typed without an extension.
    if (!request.defaultExtension.isEmpty()) dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.proposedName.isEmpty()) dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles();
}

}  // namespace

MessageResult QtPlatform::showMessage(QWidget* parent, const QString& text, const QString& caption,
                                      MessageButtons buttons) {
    QMessageBox box(QMessageBox::NoIcon, captionOrTitle(caption), text, buttonsOf(buttons), parent);
    // Makes Escape and the frame's close button answer Cancel. button() is null for a box without
    // Cancel, which then keeps Qt's own choice of escape button.
    if (box.button(QMessageBox::Cancel)) box.setEscapeButton(QMessageBox::Cancel);
    // Save and Discard are folded into kYes and kNo, so a caller handles the save question like a
    // Yes/No box with an added Cancel.
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MessageResult::kOk;
        case QMessageBox::Yes:
        case QMessageBox::Save:
            return MessageResult::kYes;
        case QMessageBox::No:
        case QMessageBox::Discard:
            return MessageResult::kNo;
        case QMessageBox::Cancel:
            return MessageResult::kCancel;
        default:
            break;
    }
    // Closing a Yes/No box by its frame counts as No, any box with Cancel as Cancel.
    if (buttons == MessageButtons::kYesNo) return MessageResult::kNo;
    // Yes/No has been dealt with above, so what is left besides kOk are the two sets that contain
    // Cancel.
    if (buttons != MessageButtons::kOk) return MessageResult::kCancel;
    return MessageResult::kOk;
}

void QtPlatform::showNotice(QWidget* parent, const QString& text, const QString& caption,
                            std::function<void()> dismissed) {
    // On the heap because the box outlives this call; WA_DeleteOnClose frees it once closed, even
    // without a parent.
    auto* box = new QMessageBox(QMessageBox::NoIcon, captionOrTitle(caption), text, QMessageBox::Ok,
                                parent);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // `finished` comes however the box is closed, by its button, Escape or the frame, so
    // `dismissed` does not depend on OK being pressed. An empty function is allowed.
    QObject::connect(box, &QMessageBox::finished, box, [dismissed = std::move(dismissed)] {
        if (dismissed) dismissed();
    });
    box->show();
}

std::optional<QString> QtPlatform::openFileDialog(QWidget* parent,
                                                  const FileDialogRequest& request) {
    const std::optional<QStringList> chosen = runFileDialog(parent, request, false);
    if (!chosen) return std::nullopt;
    return chosen->constFirst();
}

std::optional<QStringList> QtPlatform::openFilesDialog(QWidget* parent,
                                                       const FileDialogRequest& request) {
    return runFileDialog(parent, request, false, true);
}

std::optional<QString> QtPlatform::saveFileDialog(QWidget* parent,
                                                  const FileDialogRequest& request) {
    // Qt's dialog itself asks before an existing file is chosen for saving, so the path returned
    // may already exist.
    const std::optional<QStringList> chosen = runFileDialog(parent, request, true);
    if (!chosen) return std::nullopt;
    return chosen->constFirst();
}

std::optional<QString> QtPlatform::chooseFolder(QWidget* parent, const QString& title) {
    const QString folder = QFileDialog::getExistingDirectory(parent, title);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

std::optional<QColor> QtPlatform::chooseColor(QWidget* parent, const QColor& initial) {
    const QColor colour = QColorDialog::getColor(initial, parent);
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!colour.isValid()) return std::nullopt;
    return colour;
}

bool QtPlatform::openUrl(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}

bool QtPlatform::openDocument(const QString& path) {
    // fromLocalFile keeps characters that mean something in a URL: parsed as an address, a "#" in
    // a file name would start a fragment and cut the path short.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QColor QtPlatform::screenPixel(const QPoint& globalPosition) {
    // Null when the position lies on no screen, for instance in a gap between two monitors.
    QScreen* screen = QGuiApplication::screenAt(globalPosition);
    if (screen == nullptr) return QColor(0, 0, 0);
    // grabWindow counts from the screen's own corner: on a second screen that starts at x = 1920,
    // the global x 2000 becomes 80.
    const QPoint local = globalPosition - screen->geometry().topLeft();
    const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (pixel.isNull()) return QColor(0, 0, 0);  // e.g. a compositor that refuses grabs
    // On a scaled screen the grab may hold more than one device pixel; the top-left one is taken.
    return QColor(pixel.pixel(0, 0));
}

}  // namespace vantor::ui
