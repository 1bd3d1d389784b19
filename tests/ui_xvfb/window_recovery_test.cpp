// The whole program (its application object, window and platform) told to stop with unsaved
// work, as a logout or shutdown does: the work is kept in a recovery copy, the next start offers
// it back, and a clean close afterwards leaves nothing behind. Set VANTOR_SHOTS to keep
// screenshots.

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "containers/recovery_copy.h"
#include "test_support/temp_dir.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/vantor_application.h"
#include "ui/ui_test_support.h"
#include "ui_xvfb/shown_window.h"

namespace vantor::ui {
namespace {

namespace fs = std::filesystem;

MainWindow* RunningWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* mainWindow = qobject_cast<MainWindow*>(w); mainWindow && mainWindow->isVisible())
            return mainWindow;
    return nullptr;
}

std::vector<fs::path> CopiesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".npk") found.push_back(e.path());
    return found;
}

// Answers every message box as the person of this test: yes to the recovery, "不保存" to the
// save question, OK to the rest; keeps the texts.
class Answerer {
  public:
    Answerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            texts.push_back(box->text());
            if (box->text().contains(QStringLiteral("恢复"))) Shot(*box, "recovery_offer.png");
            for (const auto role :
                 {QMessageBox::Yes, QMessageBox::Discard, QMessageBox::No, QMessageBox::Ok}) {
                if (QAbstractButton* b = box->button(role)) {
                    b->click();
                    return;
                }
            }
            box->reject();
        });
        timer_.start(20);
    }
    std::vector<QString> texts;

  private:
    QTimer timer_;
};

TEST(RealWindow, StoppedWithUnsavedWorkTheNextStartOffersItBack) {
    const vantor::test::TempDir dir;
    const fs::path data = fs::path(dir.path()) / "data";
    ASSERT_EQ(::setenv("XDG_DATA_HOME", data.c_str(), 1), 0);
    // The editor's profile.ini goes there too, not into the user's folders.
    const fs::path config = fs::path(dir.path()) / "config";
    ASSERT_EQ(::setenv("XDG_CONFIG_HOME", config.c_str(), 1), 0);
    const fs::path recovery = data / "vantor" / "recovery";
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.path())));

    NpkPack made;
    made.create();
    ImgFile img;
    createImg(img, 2);
    ASSERT_TRUE(made.appendImg(img, "first.img"));
    ASSERT_TRUE(made.appendImg(img, "second.img"));
    const std::string archive = dir.file("work.npk");
    ASSERT_TRUE(saveFile(made, archive));

    // First run: an edit, then SIGTERM as at logout. The program ends at once, without asking.
    {
        Answerer answers;
        bool edited = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            MainWindow* window = RunningWindow();
            if (edited || window == nullptr || !window->document().documentOpen()) return;
            edited = window->document().renameEntry(1, "renamed.img");
            std::raise(SIGTERM);
        });
        poll.start(50);
        EXPECT_EQ(VantorApplication().run(QString::fromStdString(archive)), 0);
        ASSERT_TRUE(edited);
        for (const QString& t : answers.texts)
            EXPECT_FALSE(t.contains(QStringLiteral("保存"))) << t.toStdString();
    }
    const std::vector<fs::path> copies = CopiesIn(recovery);
    ASSERT_EQ(copies.size(), 1u);
    NpkPack onDisk;
    ASSERT_TRUE(openFile(onDisk, archive));
    EXPECT_EQ(onDisk.entry(1).name, "second.img");  // nothing was saved over the archive
    NpkPack kept;
    RecoveryInfo info;
    ASSERT_TRUE(readRecoveryCopy(copies[0].string(), kept, info));
    EXPECT_EQ(kept.entry(1).name, "renamed.img");
    EXPECT_EQ(info.archivePath, archive);

    // Second run: the work is offered; yes brings it back as unsaved work on the same file.
    {
        Answerer answers;
        bool checked = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            MainWindow* window = RunningWindow();
            if (checked || window == nullptr || !window->document().documentOpen()) return;
            checked = true;
            const EditorDocument& doc = window->document();
            EXPECT_EQ(doc.npk().entry(1).name, "renamed.img");
            EXPECT_TRUE(doc.hasUnsavedWork());
            EXPECT_TRUE(doc.hasFile());
            EXPECT_EQ(doc.npkPath().toStdString(), archive);
            EXPECT_FALSE(fs::exists(copies[0]));  // its own copy holds the work now
            Shot(*window, "recovered_work.png");
            // A clean close: the person gives the work up, and nothing is left to recover.
            window->close();
        });
        poll.start(50);
        EXPECT_EQ(VantorApplication().run(), 0);
        ASSERT_TRUE(checked);
        ASSERT_FALSE(answers.texts.empty());
        EXPECT_TRUE(answers.texts.front().contains(QString::fromStdString(archive)))
            << answers.texts.front().toStdString();
    }
    EXPECT_TRUE(CopiesIn(recovery).empty());
    QDir::setCurrent(startedIn);
}

}  // namespace
}  // namespace vantor::ui
