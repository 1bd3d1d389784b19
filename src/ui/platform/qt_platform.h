/*
 * Declares the concrete side of the Platform interface, so that tools reach dialogs, colour
 * picking, screen pixels and links through a Platform reference.
 */
#pragma once
// QtPlatform: the platform services of the running editor, on Qt's standard dialogs.

#include "ui/platform/platform.h"

namespace vantor::ui {

class QtPlatform final : public Platform {
  public:
    MessageResult showMessage(QWidget* parent, const QString& text, const QString& caption,
                              MessageButtons buttons) override;
    // Callers may pass an empty function as dismissed, as the IMG locator does with {}, so it has
    // to be tested before the call: an empty std::function throws when called.
    void showNotice(QWidget* parent, const QString& text, const QString& caption,
                    std::function<void()> dismissed) override;
    std::optional<QStringList> openFilesDialog(QWidget* parent,
                                               const FileDialogRequest& request) override;
    std::optional<QString> openFileDialog(QWidget* parent,
                                          const FileDialogRequest& request) override;
    std::optional<QString> saveFileDialog(QWidget* parent,
                                          const FileDialogRequest& request) override;
    // An empty optional means that no folder was chosen; callers then return and leave their state
    // as it is.
    std::optional<QString> chooseFolder(QWidget* parent, const QString& title) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    bool openUrl(const QString& url) override;
    bool openDocument(const QString& path) override;
    QColor screenPixel(const QPoint& globalPosition) override;
};

}  // namespace vantor::ui
