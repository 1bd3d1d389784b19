// MainWindow: start-up state, texts and columns, and the layout of its controls.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "scripted_platform.h"
#include "ui/main_window/main_window.h"
#include "ui/workers/progress_dialog.h"
#include "ui_test_support.h"

namespace vantor::ui {
namespace {

using test::ScriptedPlatform;

// Builds a main window with an output and a game folder and opens no document, so a test first
// meets the window in its fresh state. Controls are found by object name, which makes those names
// part of what is tested. Geometry is checked by calling layoutControls with fixed sizes, which
// keeps the expected numbers independent of the screen. What the window says to the user is read
// from the scripted platform's record.
class MainWindowStartup : public ::testing::Test {
  protected:
    // Reads a line edit or a plain text box. For an unknown name findChild gives null,
    // qobject_cast passes null on, and the marker text at the end makes the comparison fail
    // without a crash.
    QString text(const char* id) const {
        if (const auto* line = qobject_cast<const QLineEdit*>(mainWindow.findChild<QWidget*>(id)))
            return line->text();
        if (const auto* box =
                qobject_cast<const QPlainTextEdit*>(mainWindow.findChild<QWidget*>(id)))
            return box->toPlainText();
        return QStringLiteral("<no text control>");
    }
    // The name must exist, as the result is dereferenced unchecked. The rectangle is relative to
    // the control's parent.
    QRect Place(const char* id) const { return mainWindow.findChild<QWidget*>(id)->geometry(); }

    // Declared before mainWindow, which takes it at construction and is destroyed first.
    ScriptedPlatform platform;
    MainWindow mainWindow{
        platform, test::Classic(EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")})};
};

TEST_F(MainWindowStartup, InitialStateTextsAndColumns) {
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("Vantor.3.2)"));
    EXPECT_EQ(mainWindow.palette().color(QPalette::Window), QColor(255, 204, 204));
    EXPECT_EQ(mainWindow.settings().outputFolder, QStringLiteral("/out"));
    EXPECT_EQ(mainWindow.settings().gameFolder, QStringLiteral("/game"));
    EXPECT_EQ(mainWindow.document().npkPath(), QStringLiteral("newNPK.npk"));
    EXPECT_EQ(mainWindow.document().imgPath(), QStringLiteral("newIMG.img"));
    EXPECT_EQ(mainWindow.document().selectedImg(), -1);
    EXPECT_FALSE(mainWindow.document().documentOpen());
    EXPECT_EQ(mainWindow.document().compareImg().version, 2u);
    EXPECT_TRUE(mainWindow.document().compareImg().frames.empty());
    EXPECT_EQ(mainWindow.clientSize().width(), 800);
    EXPECT_EQ(mainWindow.clientSize().height(), 600);

    ASSERT_EQ(mainWindow.imgList().columnCount(), 1);
    EXPECT_EQ(mainWindow.imgList().columnTitle(0), QStringLiteral("IMG名"));
    // The names take the list's width (no horizontal scroll bar), whatever width it has.
    mainWindow.show();
    // Lets the pending layout run, so that the viewport has its real width when the column is
    // compared with it.
    QCoreApplication::processEvents();
    EXPECT_EQ(mainWindow.imgList().columnWidth(0), mainWindow.imgList().viewport()->width());
    mainWindow.hide();
    EXPECT_EQ(text("npkInfo"), QStringLiteral("这里显示NPK文件的信息"));
    EXPECT_EQ(text("imgInfo"), QStringLiteral("这里显示IMG文件的信息"));
    EXPECT_EQ(text("originX"), QStringLiteral("0"));
    EXPECT_EQ(text("originY"), QStringLiteral("0"));
    EXPECT_EQ(text("blendMode"), QStringLiteral("覆盖"));
    EXPECT_EQ(text("statusSaved"), QString());  // blank until the first refresh

    // Version-2 arrangement: five frame columns, no colour or texture list, one hidden scheme.
    ASSERT_EQ(mainWindow.frameList().columnCount(), 5);
    EXPECT_EQ(mainWindow.frameList().columnTitle(4), QStringLiteral("帧域尺寸"));
    EXPECT_EQ(mainWindow.frameList().columnWidth(1), 90);
    EXPECT_TRUE(mainWindow.colorList().isHidden());
    EXPECT_TRUE(mainWindow.textureList().isHidden());
    EXPECT_TRUE(mainWindow.paletteBox().isHidden());
    ASSERT_EQ(mainWindow.paletteBox().count(), 1);
    EXPECT_EQ(mainWindow.paletteBox().itemText(0), QStringLiteral("调色板方案0"));
    EXPECT_EQ(mainWindow.paletteChoice(), 0);
    EXPECT_TRUE(platform.Messages().empty());
    EXPECT_FALSE(mainWindow.progress().isVisible());
}

TEST_F(MainWindowStartup, LayoutFollowsTheClientSize) {
    // c = 825 is not a multiple of 10, so c/10 and 2c/10 differ by more than d.
    mainWindow.layoutControls(1005, 705);
    // Rectangles are x, y, width, height. The status fields start at 170 + n·c/10, multiplied
    // before dividing: 2 · 825 / 10 = 165 puts statusFrame at 335, one pixel past the end of
    // statusImg (252 + 82 = 334). The hidden lists get their places too; textureList and
    // colourList share one, and frameList runs across it to 875.
    const struct {
        const char* id;
        QRect place;
    } cases[] = {
        {"picture", {10, 10, 150, 40}},       {"menuButton", {10, 60, 60, 35}},
        {"confirmButton", {80, 60, 80, 35}},  {"npkInfo", {10, 105, 150, 85}},
        {"imgList", {10, 200, 150, 495}},     {"pathLine", {170, 10, 825, 30}},
        {"imgInfo", {885, 50, 110, 140}},     {"paletteBox", {885, 170, 100, 20}},
        {"textureList", {705, 50, 170, 140}}, {"colourList", {705, 50, 170, 140}},
        {"frameList", {170, 50, 705, 140}},   {"statusSaved", {170, 675, 82, 20}},
        {"statusImg", {252, 675, 82, 20}},    {"statusFrame", {335, 675, 82, 20}},
        {"statusItem", {417, 675, 82, 20}},   {"mousePosition", {500, 675, 97, 20}},
        {"mouseColour", {597, 675, 97, 20}},  {"blendMode", {777, 675, 82, 20}},
        {"originX", {860, 675, 57, 20}},      {"originXUpDown", {917, 675, 10, 20}},
        {"originY", {927, 675, 57, 20}},      {"originYUpDown", {985, 675, 10, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Place(c.id), c.place) << c.id;
    EXPECT_EQ(mainWindow.clientSize().width(), 1005);
    EXPECT_EQ(mainWindow.clientSize().height(), 705);

    // Sizes below 700 × 500 change nothing.
    std::vector<QRect> before;
    // Taken after the accepted layout, so a refused size is compared with real positions.
    for (const auto& c : cases)
        before.push_back(Place(c.id));
    // One side is too small in each call and the other is large enough, so either limit must
    // refuse by itself.
    mainWindow.layoutControls(699, 600);
    mainWindow.layoutControls(800, 499);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Place(cases[i].id), before[i]) << cases[i].id;
    // A refused size is not recorded either: the client size stays that of the last accepted
    // layout.
    EXPECT_EQ(mainWindow.clientSize().width(), 1005);
    EXPECT_EQ(mainWindow.clientSize().height(), 705);
}

TEST_F(MainWindowStartup, VersionSixNarrowsTheFrameListAndTheInfoBox) {
    mainWindow.document().openImg(test::Loaded(vantor::test::sampleV6Img()),
                                  QStringLiteral("v6.img"), "v6.img");
    // The same size as in the test above, so a difference in the numbers comes from the version
    // alone.
    mainWindow.layoutControls(1005, 705);
    // The box now ends at 50 + 110 = 160, ten pixels above the palette box at 170.
    EXPECT_EQ(Place("imgInfo"), QRect(885, 50, 110, 110));
    // The frame list ends at 170 + 525 = 695, ten pixels before the lists at 705, where it ran to
    // 875 without them.
    EXPECT_EQ(Place("frameList"), QRect(170, 50, 525, 140));
    mainWindow.document().openImg(test::Loaded(vantor::test::sampleV5Img()),
                                  QStringLiteral("v5.img"), "v5.img");
    mainWindow.layoutControls(1005, 705);
    // Version 5 follows version 6 in the same window, so the height has to grow back to 140 while
    // the frame list stays narrow.
    EXPECT_EQ(Place("imgInfo"), QRect(885, 50, 110, 140));
    EXPECT_EQ(Place("frameList"), QRect(170, 50, 525, 140));
}

TEST_F(MainWindowStartup, EnterAndThePictureOnlyAnswerWithAMessage) {
    test::PressKey(&mainWindow, Qt::Key_Return);
    test::click(mainWindow.findChild<QWidget*>("picture"), QPoint(5, 5));
    const std::vector<test::RecordedMessage> expected = {
        {QStringLiteral("不许按回车喵！"), QStringLiteral("提示喵"), MessageButtons::kOk, false},
        {QStringLiteral("不许点我><！"), QStringLiteral("提示喵！"), MessageButtons::kOk, false}};
    // Compares the whole record, so a further message, a repeated one or another order would fail
    // as well.
    EXPECT_EQ(platform.Messages(), expected);
}

}  // namespace
}  // namespace vantor::ui
