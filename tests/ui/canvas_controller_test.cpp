// The window's canvas: draws on workers that end on the latest selection, the canvas menu
// commands, the mouse readout, the comparison IMG file and playing frames.

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <gtest/gtest.h>

#include "io/byte_stream.h"
#include "scripted_platform.h"
#include "test_support/img_builder.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/canvas/canvas_controller.h"
#include "ui/canvas/color_swatch.h"
#include "ui/main_window/main_window.h"
#include "ui_test_support.h"

namespace vantor::ui {
namespace {

using test::Loaded;
using test::ScriptedPlatform;

// Frame n of the IMG is one pixel of colour Colour(n), base point (-3, 5).
Argb Colour(int n) {
    // Red tells the frames apart. 10 * n fits a byte up to n = 25; Colour(26) wraps round to red
    // 4.
    return Argb(255, static_cast<std::uint8_t>(10 * n), 0, 99);
}

// Frame n shows Colour(n + shift).
ImgFile ManyFrames(int count, int shift = 0) {
    vantor::test::ImgBuilder b(2);
    for (int n = 0; n < count; ++n) {
        vantor::test::ByteWriter w;
        w.pixel8888(Colour(n + shift));
        b.plainFrame(vantor::test::samplePlainFrame(kArgb8888, 1, 1),
                     vantor::test::zlibBytes(w.bytes()));
    }
    return Loaded(b);
}

// Every test starts with an archive of one IMG with eight frames, its frame 0 selected and already
// drawn.
class CanvasControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mainWindow.document().openArchive(test::ArchiveOf({{"a.img", ManyFrames(8)}}),
                                          QStringLiteral("a.npk"), false);
        mainWindow.updateImgList();
        mainWindow.selectImg(0);
        Settle();
    }
    // Pumps events until no draw is pending or running. Without it Corner() may still read the
    // picture of an earlier draw.
    void Settle() {
        ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.canvas().idle(); }));
    }
    // Looks the field up by object name and dereferences the result, so renaming a field in the
    // window crashes these tests instead of failing a check.
    QString Field(const char* id) const { return mainWindow.findChild<QLineEdit*>(id)->text(); }
    Argb Corner() { return mainWindow.canvas().picture().at(0, 0); }
    // Clearing first makes `row` the only selected one. The mark is moved as well, because
    // selection and mark are separate states of the list. Tests of clicks and keys then call the
    // window's list handler themselves.
    void SelectFrame(int row) {
        mainWindow.frameList().clearSelection();
        mainWindow.frameList().selectRow(row, true);
        mainWindow.frameList().setSelectionMark(row);
    }

    ScriptedPlatform platform;
    MainWindow mainWindow{
        platform, test::Classic(EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")})};
};

TEST_F(CanvasControllerTest, SelectingAnImgDrawsItsFirstFrame) {
    const PixelMatrix& picture = mainWindow.canvas().picture();
    // The frame is a single pixel, yet the picture covers the whole 620 x 360 canvas area, with
    // background around the frame.
    ASSERT_EQ(picture.width(), 620u);
    ASSERT_EQ(picture.height(), 360u);
    EXPECT_EQ(Corner(), Colour(0));
    EXPECT_FALSE(mainWindow.busy().draw);
    // Painted at the canvas corner (170, 200) of the window.
    const QImage shot = mainWindow.grab().toImage();
    // Colour(0) has red 0, green 0 and blue 99. The next pixel down and to the right lies outside
    // the 1 x 1 frame and shows the background grey.
    EXPECT_EQ(shot.pixelColor(170, 200), QColor(0, 0, 99));
    EXPECT_EQ(shot.pixelColor(171, 201), QColor(51, 51, 51));
}

TEST_F(CanvasControllerTest, AFastSequenceOfSelectionsEndsWithTheLastFrameDrawn) {
    // There is no Settle() inside the loop, so new selections arrive while earlier draws may be
    // unfinished. An outdated draw that finished last would leave a red value other than 70.
    for (int row = 1; row < 8; ++row) {
        SelectFrame(row);
        mainWindow.onFrameListClick(row);
    }
    Settle();
    EXPECT_EQ(Corner(), Colour(7));

    // Arrow keys inside the throttle window: the last one is drawn once the window closes.
    for (int row = 6; row >= 2; --row) {
        SelectFrame(row);
        mainWindow.onFrameListKey(row);
    }
    // Both conditions are needed: the canvas can be idle while a key press is still held back by
    // the throttle, with its draw yet to come.
    ASSERT_TRUE(test::PumpUntil(
        [&] { return mainWindow.keyThrottle() == 0 && mainWindow.canvas().idle(); }));
    EXPECT_EQ(mainWindow.context().selection().frame(), 2);
    EXPECT_EQ(Corner(), Colour(2));
}

TEST_F(CanvasControllerTest, DisplayToggles) {
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdCompareDisplay));
    EXPECT_TRUE(mainWindow.view().compareDisplay());
    EXPECT_TRUE(mainWindow.view().relativeDisplay());  // turned on with compare mode
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdCompareDisplay));
    EXPECT_FALSE(mainWindow.view().compareDisplay());
    EXPECT_TRUE(mainWindow.view().relativeDisplay());  // and left on
    // Each id is paired with the getter of the flag it flips. Two ids share relativeDisplay, so
    // that flag goes off and on again, which is why each round compares with the value read just
    // before it.
    for (const auto& [id, flag] : {std::pair{kCmdRelativeDisplay, &ViewOptions::relativeDisplay},
                                   std::pair{kCmdMixRelativeDisplay, &ViewOptions::relativeDisplay},
                                   std::pair{kCmdIndexDisplay, &ViewOptions::indexDisplay},
                                   std::pair{kCmdDdsRefDisplay, &ViewOptions::ddsRefDisplay}}) {
        const bool before = (mainWindow.view().*flag)();
        EXPECT_TRUE(mainWindow.triggerCommand(id));
        EXPECT_NE((mainWindow.view().*flag)(), before) << id;
    }
    Settle();
}

TEST_F(CanvasControllerTest, AutoOriginPutsTheSelectedFrameAtTheCanvasCorner) {
    mainWindow.view().setRelativeDisplay(true);
    mainWindow.redraw(0);
    Settle();
    // The frame lies at (-3, 5), left of the picture, so the corner shows only background. The
    // automatic origin is the negated base point, (3, -5), which moves the frame to 3 - 3 = 0 and
    // -5 + 5 = 0.
    EXPECT_EQ(Corner(), Argb(255, 51, 51, 51));  // base (-3, 5) from origin (0, 0)
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdAutoOrigin));
    EXPECT_EQ(mainWindow.view().originX(), 3);
    EXPECT_EQ(mainWindow.view().originY(), -5);
    EXPECT_EQ(Field("originX"), QStringLiteral("3"));
    EXPECT_EQ(Field("originY"), QStringLiteral("-5"));
    Settle();
    EXPECT_EQ(Corner(), Colour(0));

    // Relative display off: only a redraw, the origin stays.
    mainWindow.view().setRelativeDisplay(false);
    // 7 differs from the 3 that the automatic origin would give, so a command that still moved it
    // would be noticed.
    mainWindow.view().setOrigin(7, mainWindow.view().originY());
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdMixAutoOrigin));
    EXPECT_EQ(mainWindow.view().originX(), 7);
    Settle();
}

// A change of the view options, from anywhere, redraws the canvas and updates the origin fields
// and the blend mode's name; no one has to ask for the draw.
TEST_F(CanvasControllerTest, ChangedViewOptionsRedrawOnTheirOwn) {
    mainWindow.view().setRelativeDisplay(true);
    mainWindow.view().setOrigin(3, -5);
    // This must come before any events are pumped: it shows that the setters themselves leave a
    // draw due.
    EXPECT_FALSE(mainWindow.canvas().idle());  // a draw is due
    Settle();
    EXPECT_EQ(Corner(), Colour(0));  // base (-3, 5) at the origin (3, -5): the corner
    EXPECT_EQ(Field("originX"), QStringLiteral("3"));
    EXPECT_EQ(Field("originY"), QStringLiteral("-5"));
    // The name is expected in the field at once, without waiting for the draw.
    mainWindow.view().setBlendMode(vantor::kBlendNormal + 1);
    EXPECT_EQ(Field("blendMode"),
              QString::fromUtf8(vantor::blendModeStatusText(vantor::kBlendNormal + 1)));
    mainWindow.view().setOrigin(0, 0);
    Settle();
    EXPECT_EQ(Corner(), Argb(255, 51, 51, 51));
}

TEST_F(CanvasControllerTest, BlendModeCommandsSetTheModeAndItsStatusText) {
    struct Case {
        int id;
        int mode;
        const char* text;
    };
    // A command's offset from kCmdBlendMode0 is the mode itself, from 0 to 16. The status text is
    // separate from the menu caption: mode 9 reads differently in the two places.
    for (const Case& c :
         {Case{kCmdBlendMode0, 0, "覆盖"}, Case{kCmdBlendMode0 + 1, 1, "变暗"},
          Case{kCmdBlendMode0 + 9, 9, "重叠"}, Case{kCmdBlendModeLast, 16, "差值"}}) {
        EXPECT_TRUE(mainWindow.triggerCommand(c.id));
        EXPECT_EQ(mainWindow.view().blendMode(), c.mode);
        EXPECT_EQ(Field("blendMode"), QString::fromUtf8(c.text));
    }
    Settle();
}

TEST_F(CanvasControllerTest, RedrawsOfAnUnchangedFrameDecodeNothingAndEditsShowAtOnce) {
    const DecodedFrameCache& cache = mainWindow.canvas().frameCache();
    // Shifted by 20, the comparison frame 0 has red 200 against red 0 in the current IMG, so the
    // two layers can be told apart.
    mainWindow.document().setCompareImg(ManyFrames(8, 20));
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdCompareDisplay));
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdAutoOrigin));  // both frames at the canvas corner
    Settle();
    // The baseline is taken after the first complete draw, when both frames have been decoded.
    const std::size_t decodes = cache.decodes();
    Argb faint = Colour(20);
    faint.alpha = 79;
    // Expected pixel of compare mode: the comparison frame, at alpha 79, is blended onto the
    // background first, then the current frame onto that result, both with the same mode.
    const auto shown = [&](const Argb front, const Argb behind, BlendMode mode) {
        return blendPixel(front, blendPixel(behind, kCanvasBackground, mode), mode);
    };
    EXPECT_EQ(Corner(), shown(Colour(0), faint, 0));

    // Blend modes, a display toggle that changes nothing here, a plain repaint request.
    for (const int id : {int{kCmdBlendModeLast}, kCmdBlendMode0 + 1, int{kCmdIndexDisplay},
                         int{kCmdIndexDisplay}}) {
        EXPECT_TRUE(mainWindow.triggerCommand(id));
        Settle();
    }
    mainWindow.redraw(0);
    Settle();
    EXPECT_EQ(cache.decodes(), decodes);
    EXPECT_EQ(Corner(), shown(Colour(0), faint, 1));

    // Changed IMGs, however they were changed, are drawn from their new content.
    EXPECT_TRUE(mainWindow.document().editCurrentImg(QStringLiteral("edit"), [](ImgFile& img) {
        // The whole IMG is replaced in place. Its frame 0 is now Colour(5), so a cached decode of
        // the old content would still show red 0.
        img = ManyFrames(8, 5);
        return true;
    }));
    mainWindow.redraw(0);
    Settle();
    EXPECT_EQ(Corner(), shown(Colour(5), faint, 1));
    mainWindow.document().setCompareImg(ManyFrames(8, 9));
    faint = Colour(9);
    faint.alpha = 79;
    mainWindow.redraw(0);
    Settle();
    EXPECT_EQ(Corner(), shown(Colour(5), faint, 1));
    // One decode for the edited frame and one for the new comparison frame. Each time the other,
    // unchanged frame came from the cache.
    EXPECT_EQ(cache.decodes(), decodes + 2);
}

TEST_F(CanvasControllerTest, MouseReadoutShowsFrameCoordinatesAndTheScreenColour) {
    mainWindow.view().setOrigin(100, 50);
    platform.SetScreenPixel(QColor(1, 0xAB, 255));
    // The canvas corner is at (170, 200), so the mouse is over picture point (80, 60). Less the
    // origin (100, 50) that reads (-20, 10).
    mainWindow.canvas().mouseMoved(QPoint(250, 260));
    EXPECT_EQ(Field("mousePosition"), QStringLiteral("x:-20 y:10"));
    // The colour comes from the platform's screen pixel, not from the picture, and each channel is
    // padded to two hex digits: 1 becomes 01.
    EXPECT_EQ(Field("mouseColour"), QStringLiteral("0x01ABFF"));
    EXPECT_EQ(mainWindow.canvas().swatch().color(), QColor(1, 0xAB, 255));
    EXPECT_EQ(mainWindow.canvas().swatch().geometry(), QRect(200 + 6 * 62, 570, 62, 20));

    // A real move over the window reaches the readout, the canvas included.
    QMouseEvent move(QEvent::MouseMove, QPointF(170, 200),
                     mainWindow.mapToGlobal(QPointF(170, 200)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Sent to the window as a real event, unlike the direct call above. The canvas corner is
    // picture point (0, 0), which reads as the negated origin.
    QCoreApplication::sendEvent(&mainWindow, &move);
    EXPECT_EQ(Field("mousePosition"), QStringLiteral("x:-100 y:-50"));
}

TEST_F(CanvasControllerTest, LoadsTheComparisonImgFromAFile) {
    vantor::test::TempDir dir;
    const std::string good = dir.path() + "/cmp.IMG";
    ASSERT_TRUE(vantor::test::sampleV4Img().stream().saveToFile(good));
    const std::string bad = dir.path() + "/bad.IMG";
    ASSERT_TRUE(ByteStream::fromBytes(std::vector<std::uint8_t>{1, 2, 3}).saveToFile(bad));

    // The scripted answer has to be set before the command, which asks for the file while it runs.
    platform.AnswerOpenFile(QString::fromStdString(good));
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdLoadCompareImg));
    EXPECT_EQ(mainWindow.document().compareImg().version, 4u);
    EXPECT_EQ(platform.FileDialogs().back().filter, QStringLiteral("IMG文件(*.IMG)|*.IMG||"));

    platform.AnswerOpenFile(QString::fromStdString(bad));
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdLoadCompareImg));
    // A file of three bytes can't be read as an IMG. The failed load must not clear or half
    // replace the comparison IMG.
    EXPECT_EQ(mainWindow.document().compareImg().version, 4u);  // the old one stays

    // No path stands for a cancelled dialog. The command still counts as handled but says nothing,
    // so three commands leave two messages.
    platform.AnswerOpenFile(std::nullopt);
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdLoadCompareImg));
    EXPECT_EQ(platform.MessageTexts(),
              (std::vector<QString>{QStringLiteral("读取完毕！"), QStringLiteral("读取失败！")}));
}

TEST_F(CanvasControllerTest, PlayingLoopsAtTheChosenSpeedUntilStopped) {
    SelectFrame(5);
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdPlaySpeed0 + 4));
    EXPECT_EQ(mainWindow.canvas().playFps(), 30);
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdPlayFrames));
    EXPECT_TRUE(mainWindow.busy().play);
    const auto* readout = mainWindow.findChild<QLabel*>(QStringLiteral("playReadout"));
    // Read before any events are pumped, so playing can't have moved on yet. The frame number
    // counts from 0, while the total is the plain count.
    EXPECT_EQ(readout->text(), QStringLiteral("播放中：帧5（共8帧）"));
    // Past the last frame it starts again at the first.
    std::vector<int> shown;
    // Records the mark whenever it changes, so several polls during one frame add a single entry.
    // Five entries from frame 5 on are enough to pass the end: 5, 6, 7, then 0 and 1.
    ASSERT_TRUE(test::PumpUntil([&] {
        const int mark = mainWindow.frameList().getSelectionMark();
        if (shown.empty() || shown.back() != mark) shown.push_back(mark);
        return shown.size() >= 5;
    }));
    EXPECT_EQ(shown, (std::vector<int>{5, 6, 7, 0, 1}));
    EXPECT_TRUE(mainWindow.busy().play);
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdPlayFrames));  // the same command stops it
    EXPECT_FALSE(mainWindow.busy().play);
    EXPECT_TRUE(readout->text().isEmpty());
    // How far playing got depends on timing, so the final frame is read rather than assumed. List
    // selection and picture must then agree on it.
    const int stoppedAt = mainWindow.frameList().getSelectionMark();
    Settle();
    EXPECT_EQ(mainWindow.frameList().selectedRows(), QList<int>{stoppedAt});
    EXPECT_EQ(Corner(), Colour(stoppedAt));
}

TEST_F(CanvasControllerTest, MixViewDrawsEveryEntry) {
    mainWindow.document().openArchive(
        test::ArchiveOf({{"a.img", ManyFrames(2)}, {"b.img", ManyFrames(1)}}),
        QStringLiteral("ab.npk"), false);
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdMixDisplay));
    EXPECT_TRUE(mainWindow.view().mixDisplay());
    EXPECT_TRUE(mainWindow.view().relativeDisplay());
    // Set as part of the command, before the draw is waited for: the negated base x of -3. With
    // that origin the frames land on the corner checked below.
    EXPECT_EQ(mainWindow.view().originX(), 3);  // the auto origin
    Settle();
    EXPECT_EQ(Corner(), Colour(0));
}

}  // namespace
}  // namespace vantor::ui
