// What the editor's benchmarks share: a platform that presses OK on everything, and a main()
// that runs the benchmarks offscreen under a QApplication.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

#include <QApplication>
#include <QColor>
#include <QPoint>
#include <QString>

#include "ui/platform/platform.h"

namespace vantor::bench {

class QuietPlatform final : public vantor::ui::Platform {
  public:
    vantor::ui::MessageResult showMessage(QWidget*, const QString&, const QString&,
                                          vantor::ui::MessageButtons) override {
        return vantor::ui::MessageResult::kOk;
    }
    void showNotice(QWidget*, const QString&, const QString&, std::function<void()> done) override {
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
    QColor screenPixel(const QPoint&) override { return QColor(0, 0, 0); }
};

// The body of a benchmark program's main(): the benchmarks, offscreen unless told otherwise.
inline int runUiBenchmarks(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace vantor::bench
