#pragma once
// Platform: every service of the editor that needs a person or the desktop — message boxes,
// file, folder and colour choosers, opening a web address or document, reading a screen
// pixel. The window, the dialogs and the tools receive one at construction, so tests can
// script the person (ScriptedPlatform) and the program uses Qt (QtPlatform).
//
// All calls are made on the user-interface thread.

#include <functional>
#include <optional>

#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

namespace vantor::ui {

// The button sets of a message box. kSaveDiscardCancel shows "保存", "不保存" and "取消" and
// answers kYes, kNo and kCancel.
enum class MessageButtons { kOk, kYesNo, kOkCancel, kSaveDiscardCancel };

// The button that closed a message box.
enum class MessageResult { kOk, kCancel, kYes, kNo };

// What a file dialog shows: the filter in the form "描述|*.ext;*.ext2|描述2|*.ext3||", the
// proposed file name (may be empty) and the extension appended to a typed name that has none
// (without the dot; may be empty).
struct FileDialogRequest {
    QString filter;
    QString proposedName;
    QString defaultExtension;
};

class Platform {
  public:
    virtual ~Platform() = default;

    // A modal message box; an empty caption shows the application's title. The button pressed.
    virtual MessageResult showMessage(QWidget* parent, const QString& text, const QString& caption,
                                      MessageButtons buttons = MessageButtons::kOk) = 0;

    // An OK message box that leaves the window usable (the completion message of a worker);
    // `dismissed` runs on this thread once the person has closed it.
    virtual void showNotice(QWidget* parent, const QString& text, const QString& caption,
                            std::function<void()> dismissed) = 0;

    // The chosen path, or nothing when the person cancels.
    virtual std::optional<QString> openFileDialog(QWidget* parent,
                                                  const FileDialogRequest& request) = 0;
    // Several existing files chosen at once; by default the one-file dialog's choice.
    virtual std::optional<QStringList> openFilesDialog(QWidget* parent,
                                                       const FileDialogRequest& request) {
        std::optional<QString> path = openFileDialog(parent, request);
        if (!path) return std::nullopt;
        return QStringList{*path};
    }
    virtual std::optional<QString> saveFileDialog(QWidget* parent,
                                                  const FileDialogRequest& request) = 0;
    // A folder chosen under `title`, or nothing when cancelled.
    virtual std::optional<QString> chooseFolder(QWidget* parent, const QString& title) = 0;
    // A colour chosen starting from `initial`, or nothing when cancelled.
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;

    // Opens a web address in the default browser; false when nothing could open it.
    virtual bool openUrl(const QString& url) = 0;
    // Opens a file with its default program; false when nothing could open it.
    virtual bool openDocument(const QString& path) = 0;

    // The colour of the screen pixel at a global position, as shown; opaque black when the
    // screen cannot be read.
    virtual QColor screenPixel(const QPoint& globalPosition) = 0;
};

}  // namespace vantor::ui
