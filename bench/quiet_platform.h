// A person who presses OK on everything: the platform the editor's benchmarks run it with.
#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

#include "ui/platform/platform.h"

namespace vantor::bench {

// Answers each request at once with a fixed value and opens no window, so a benchmark run never
// waits for input. It keeps no state: messages get OK, pickers give no value, and both open calls
// return false.
class QuietPlatform final : public vantor::ui::Platform {
  public:
    vantor::ui::MessageResult showMessage(QWidget*, const QString&, const QString&,
                                          vantor::ui::MessageButtons) override {
        return vantor::ui::MessageResult::kOk;
    }
    void showNotice(QWidget*, const QString&, const QString&, std::function<void()> done) override {
        // Runs inside the call, before showNotice returns; the test matters because calling an
        // empty std::function throws.
        if (done) done();
    }
    std::optional<QString> openFileDialog(QWidget*, const vantor::ui::FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFileDialog(QWidget*, const vantor::ui::FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return std::nullopt; }
    bool openUrl(const QString&) override { return false; }
    bool openDocument(const QString&) override { return false; }
    // Opaque black at any point, since QColor's alpha defaults to 255.
    QColor screenPixel(const QPoint&) override { return QColor(0, 0, 0); }
};

}  // namespace vantor::bench
