// Converting an IMG of 300 colours to version 4 on the real platform: the question comes up as a
// real message box; No leaves the entry and reports the overflow, Yes reduces the colours.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "containers/img_editing.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/img_list_commands.h"
#include "ui/dialogs/convert_version_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/qt_platform.h"
#include "ui/ui_test_support.h"
#include "ui_xvfb/shown_window.h"

namespace vantor::ui {
namespace {

// Answers every message box: the colour question with `reduce` (Yes or No), the rest with OK.
class Answerer {
  public:
    Answerer() {
        // Polling by timer also works while a modal box runs its own event loop, so a box can be
        // answered while the call that opened it has not returned yet.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (box == nullptr || !box->isVisible()) continue;
                texts.push_back(box->text());
                QAbstractButton* button = box->button(QMessageBox::Ok);
                // The colour question is told from other boxes by having no OK button, not by its
                // text.
                if (button == nullptr)
                    button = box->button(reduce ? QMessageBox::Yes : QMessageBox::No);
                button->click();
            }
        });
        timer_.start(10);
    }
    // Read when a box is answered, so it must be set before the question comes up.
    bool reduce = false;
    std::vector<QString> texts;

  private:
    // The connection ends with this timer, its sender, so the lambda cannot outlive the object it
    // captures.
    QTimer timer_;
};

ImgFile ThreeHundredColours() {
    ImgFile img;
    createImg(img, 2);
    PixelMatrix m;
    m.allocate(300, 1);
    // Splitting v over two channels keeps all 300 pixels distinct: 43 gives (43, 0) and 299 gives
    // (43, 1). With the low byte alone there would be just 256 colours and no question.
    for (int v = 0; v < 300; ++v)
        m.push(Argb(255, static_cast<std::uint8_t>(v & 255), static_cast<std::uint8_t>(v >> 8), 7));
    FrameInfo info;
    ByteStream data;
    makeFrame(img, m, info, data);
    appendFrame(img, info, data);
    return img;
}

TEST(RealWindow, ReduceColoursQuestionAnsweredNoThenYes) {
    QtPlatform platform;
    vantor::test::TempDir dir;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    mainWindow.resize(900, 640);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    mainWindow.document().openArchive(test::ArchiveOf({{"sprite/many.img", ThreeHundredColours()}}),
                                      QString::fromStdString(dir.file("doc.npk")), false);
    mainWindow.updateDocumentViews();
    mainWindow.selectImg(0);
    Answerer answers;
    ConvertVersionDialog& convert = mainWindow.imgCommands().convertDialog();
    const QString question = QStringLiteral("颜色超过256种，要减少颜色喵？");

    // No has to go first: it leaves the entry at version 2 with its 300 colours, so the second
    // pass can ask again.
    for (const bool reduce : {false, true}) {
        answers.reduce = reduce;
        answers.texts.clear();
        ASSERT_TRUE(mainWindow.triggerCommand(kCmdConvertImg));
        ASSERT_TRUE(test::PumpUntil([&] { return convert.isVisible(); }));
        QTest::mouseClick(convert.choice(4), Qt::LeftButton);
        convert.onOk();
        // Events run during these waits, which lets the timer collect the closing notice before
        // the texts are compared.
        ASSERT_TRUE(test::PumpUntil([&] { return !mainWindow.busy().convert; }));
        ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.workers().running() == 0; }));
        // Compares the whole list, so a missing, extra or reordered box fails too.
        EXPECT_EQ(answers.texts, (std::vector<QString>{
                                     question, reduce ? QStringLiteral("转换完毕！")
                                                      : QStringLiteral("转换失败，颜色表溢出！")}));
        ImgFile entry;
        // Reads the entry from the document in memory; this test saves nothing to disk.
        ASSERT_TRUE(mainWindow.document().npk().loadEntryImg(0, entry));
        EXPECT_EQ(entry.version, reduce ? 4u : 2u);
    }
    mainWindow.hide();
    QTest::qWait(200);
}

}  // namespace
}  // namespace vantor::ui
