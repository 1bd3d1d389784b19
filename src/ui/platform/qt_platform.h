#pragma once
// QtPlatform: the platform services of the running editor, on Qt's standard dialogs.

#include "ui/platform/platform.h"

namespace vantor::ui {

class QtPlatform final : public Platform {
  public:
    MessageResult ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                              MessageButtons buttons) override;
    void ShowNotice(QWidget* parent, const QString& text, const QString& caption,
                    std::function<void()> dismissed) override;
    std::optional<QStringList> OpenFilesDialog(QWidget* parent,
                                               const FileDialogRequest& request) override;
    std::optional<QString> OpenFileDialog(QWidget* parent,
                                          const FileDialogRequest& request) override;
    std::optional<QString> SaveFileDialog(QWidget* parent,
                                          const FileDialogRequest& request) override;
    std::optional<QString> ChooseFolder(QWidget* parent, const QString& title) override;
    std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) override;
    bool OpenUrl(const QString& url) override;
    bool OpenDocument(const QString& path) override;
    QColor ScreenPixel(const QPoint& globalPosition) override;
};

}  // namespace vantor::ui
