// The window's canvas: draws on workers that end on the latest selection, the canvas menu
// commands, the mouse readout, the comparison IMG file and playing frames.

#include <QImage>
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

class CanvasControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dlg.document().openArchive(test::ArchiveOf({{"a.img", ManyFrames(8)}}),
                                   QStringLiteral("a.npk"), false);
        dlg.updateImgList();
        dlg.selectImg(0);
        Settle();
    }
    void Settle() {
        ASSERT_TRUE(test::PumpUntil([&] { return dlg.canvas().idle(); }));
    }
    QString Field(const char* id) const { return dlg.findChild<QLineEdit*>(id)->text(); }
    Argb Corner() { return dlg.canvas().picture().at(0, 0); }
    void SelectFrame(int row) {
        dlg.frameList().clearSelection();
        dlg.frameList().selectRow(row, true);
        dlg.frameList().setSelectionMark(row);
    }

    ScriptedPlatform platform;
    MainWindow dlg{platform, EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
};

TEST_F(CanvasControllerTest, SelectingAnImgDrawsItsFirstFrame) {
    const PixelMatrix& picture = dlg.canvas().picture();
    ASSERT_EQ(picture.width(), 620u);
    ASSERT_EQ(picture.height(), 360u);
    EXPECT_EQ(Corner(), Colour(0));
    EXPECT_FALSE(dlg.busy().draw);
    // Painted at the canvas corner (170, 200) of the window.
    const QImage shot = dlg.grab().toImage();
    EXPECT_EQ(shot.pixelColor(170, 200), QColor(0, 0, 99));
    EXPECT_EQ(shot.pixelColor(171, 201), QColor(51, 51, 51));
}

TEST_F(CanvasControllerTest, AFastSequenceOfSelectionsEndsWithTheLastFrameDrawn) {
    for (int row = 1; row < 8; ++row) {
        SelectFrame(row);
        dlg.onFrameListClick(row);
    }
    Settle();
    EXPECT_EQ(Corner(), Colour(7));

    // Arrow keys inside the throttle window: the last one is drawn once the window closes.
    for (int row = 6; row >= 2; --row) {
        SelectFrame(row);
        dlg.onFrameListKey(row);
    }
    ASSERT_TRUE(test::PumpUntil([&] { return dlg.keyThrottle() == 0 && dlg.canvas().idle(); }));
    EXPECT_EQ(dlg.context().selection().frame(), 2);
    EXPECT_EQ(Corner(), Colour(2));
}

TEST_F(CanvasControllerTest, DisplayToggles) {
    EXPECT_TRUE(dlg.triggerCommand(kCmdCompareDisplay));
    EXPECT_TRUE(dlg.view().compareDisplay());
    EXPECT_TRUE(dlg.view().relativeDisplay());  // turned on with compare mode
    EXPECT_TRUE(dlg.triggerCommand(kCmdCompareDisplay));
    EXPECT_FALSE(dlg.view().compareDisplay());
    EXPECT_TRUE(dlg.view().relativeDisplay());  // and left on
    for (const auto& [id, flag] : {std::pair{kCmdRelativeDisplay, &ViewOptions::relativeDisplay},
                                   std::pair{kCmdMixRelativeDisplay, &ViewOptions::relativeDisplay},
                                   std::pair{kCmdIndexDisplay, &ViewOptions::indexDisplay},
                                   std::pair{kCmdDdsRefDisplay, &ViewOptions::ddsRefDisplay}}) {
        const bool before = (dlg.view().*flag)();
        EXPECT_TRUE(dlg.triggerCommand(id));
        EXPECT_NE((dlg.view().*flag)(), before) << id;
    }
    Settle();
}

TEST_F(CanvasControllerTest, AutoOriginPutsTheSelectedFrameAtTheCanvasCorner) {
    dlg.view().setRelativeDisplay(true);
    dlg.redraw(0);
    Settle();
    EXPECT_EQ(Corner(), Argb(255, 51, 51, 51));  // base (-3, 5) from origin (0, 0)
    EXPECT_TRUE(dlg.triggerCommand(kCmdAutoOrigin));
    EXPECT_EQ(dlg.view().originX(), 3);
    EXPECT_EQ(dlg.view().originY(), -5);
    EXPECT_EQ(Field("originX"), QStringLiteral("3"));
    EXPECT_EQ(Field("originY"), QStringLiteral("-5"));
    Settle();
    EXPECT_EQ(Corner(), Colour(0));

    // Relative display off: only a redraw, the origin stays.
    dlg.view().setRelativeDisplay(false);
    dlg.view().setOrigin(7, dlg.view().originY());
    EXPECT_TRUE(dlg.triggerCommand(kCmdMixAutoOrigin));
    EXPECT_EQ(dlg.view().originX(), 7);
    Settle();
}

// A change of the view options, from anywhere, redraws the canvas and updates the origin fields
// and the blend mode's name; no one has to ask for the draw.
TEST_F(CanvasControllerTest, ChangedViewOptionsRedrawOnTheirOwn) {
    dlg.view().setRelativeDisplay(true);
    dlg.view().setOrigin(3, -5);
    EXPECT_FALSE(dlg.canvas().idle());  // a draw is due
    Settle();
    EXPECT_EQ(Corner(), Colour(0));  // base (-3, 5) at the origin (3, -5): the corner
    EXPECT_EQ(Field("originX"), QStringLiteral("3"));
    EXPECT_EQ(Field("originY"), QStringLiteral("-5"));
    dlg.view().setBlendMode(vantor::kBlendNormal + 1);
    EXPECT_EQ(Field("blendMode"),
              QString::fromUtf8(vantor::blendModeStatusText(vantor::kBlendNormal + 1)));
    dlg.view().setOrigin(0, 0);
    Settle();
    EXPECT_EQ(Corner(), Argb(255, 51, 51, 51));
}

TEST_F(CanvasControllerTest, BlendModeCommandsSetTheModeAndItsStatusText) {
    struct Case {
        int id;
        int mode;
        const char* text;
    };
    for (const Case& c :
         {Case{kCmdBlendMode0, 0, "覆盖"}, Case{kCmdBlendMode0 + 1, 1, "变暗"},
          Case{kCmdBlendMode0 + 9, 9, "重叠"}, Case{kCmdBlendModeLast, 16, "差值"}}) {
        EXPECT_TRUE(dlg.triggerCommand(c.id));
        EXPECT_EQ(dlg.view().blendMode(), c.mode);
        EXPECT_EQ(Field("blendMode"), QString::fromUtf8(c.text));
    }
    Settle();
}

TEST_F(CanvasControllerTest, RedrawsOfAnUnchangedFrameDecodeNothingAndEditsShowAtOnce) {
    const DecodedFrameCache& cache = dlg.canvas().frameCache();
    dlg.document().setCompareImg(ManyFrames(8, 20));
    EXPECT_TRUE(dlg.triggerCommand(kCmdCompareDisplay));
    EXPECT_TRUE(dlg.triggerCommand(kCmdAutoOrigin));  // both frames at the canvas corner
    Settle();
    const std::size_t decodes = cache.decodes();
    Argb faint = Colour(20);
    faint.alpha = 79;
    const auto shown = [&](const Argb front, const Argb behind, BlendMode mode) {
        return blendPixel(front, blendPixel(behind, kCanvasBackground, mode), mode);
    };
    EXPECT_EQ(Corner(), shown(Colour(0), faint, 0));

    // Blend modes, a display toggle that changes nothing here, a plain repaint request.
    for (const int id : {int{kCmdBlendModeLast}, kCmdBlendMode0 + 1, int{kCmdIndexDisplay},
                         int{kCmdIndexDisplay}}) {
        EXPECT_TRUE(dlg.triggerCommand(id));
        Settle();
    }
    dlg.redraw(0);
    Settle();
    EXPECT_EQ(cache.decodes(), decodes);
    EXPECT_EQ(Corner(), shown(Colour(0), faint, 1));

    // Changed IMGs, however they were changed, are drawn from their new content.
    EXPECT_TRUE(dlg.document().editCurrentImg(QStringLiteral("edit"), [](ImgFile& img) {
        img = ManyFrames(8, 5);
        return true;
    }));
    dlg.redraw(0);
    Settle();
    EXPECT_EQ(Corner(), shown(Colour(5), faint, 1));
    dlg.document().setCompareImg(ManyFrames(8, 9));
    faint = Colour(9);
    faint.alpha = 79;
    dlg.redraw(0);
    Settle();
    EXPECT_EQ(Corner(), shown(Colour(5), faint, 1));
    EXPECT_EQ(cache.decodes(), decodes + 2);
}

TEST_F(CanvasControllerTest, MouseReadoutShowsFrameCoordinatesAndTheScreenColour) {
    dlg.view().setOrigin(100, 50);
    platform.SetScreenPixel(QColor(1, 0xAB, 255));
    dlg.canvas().mouseMoved(QPoint(250, 260));
    EXPECT_EQ(Field("mousePosition"), QStringLiteral("x:-20 y:10"));
    EXPECT_EQ(Field("mouseColour"), QStringLiteral("0x01ABFF"));
    EXPECT_EQ(dlg.canvas().swatch().color(), QColor(1, 0xAB, 255));
    EXPECT_EQ(dlg.canvas().swatch().geometry(), QRect(200 + 6 * 62, 570, 62, 20));

    // A real move over the window reaches the readout, the canvas included.
    QMouseEvent move(QEvent::MouseMove, QPointF(170, 200), dlg.mapToGlobal(QPointF(170, 200)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dlg, &move);
    EXPECT_EQ(Field("mousePosition"), QStringLiteral("x:-100 y:-50"));
}

TEST_F(CanvasControllerTest, LoadsTheComparisonImgFromAFile) {
    vantor::test::TempDir dir;
    const std::string good = dir.path() + "/cmp.IMG";
    ASSERT_TRUE(vantor::test::sampleV4Img().stream().saveToFile(good));
    const std::string bad = dir.path() + "/bad.IMG";
    ASSERT_TRUE(ByteStream::fromBytes(std::vector<std::uint8_t>{1, 2, 3}).saveToFile(bad));

    platform.AnswerOpenFile(QString::fromStdString(good));
    EXPECT_TRUE(dlg.triggerCommand(kCmdLoadCompareImg));
    EXPECT_EQ(dlg.document().compareImg().version, 4u);
    EXPECT_EQ(platform.FileDialogs().back().filter, QStringLiteral("IMG文件(*.IMG)|*.IMG||"));

    platform.AnswerOpenFile(QString::fromStdString(bad));
    EXPECT_TRUE(dlg.triggerCommand(kCmdLoadCompareImg));
    EXPECT_EQ(dlg.document().compareImg().version, 4u);  // the old one stays

    platform.AnswerOpenFile(std::nullopt);
    EXPECT_TRUE(dlg.triggerCommand(kCmdLoadCompareImg));
    EXPECT_EQ(platform.MessageTexts(),
              (std::vector<QString>{QStringLiteral("读取完毕！"), QStringLiteral("读取失败！")}));
}

TEST_F(CanvasControllerTest, PlayingRunsOnceToTheLastFrame) {
    SelectFrame(5);
    EXPECT_TRUE(dlg.triggerCommand(kCmdPlayFrames));
    EXPECT_TRUE(dlg.busy().play);
    EXPECT_TRUE(dlg.triggerCommand(kCmdPlayFrames));  // ignored while playing
    ASSERT_TRUE(test::PumpUntil([&] { return !dlg.busy().play; }));
    Settle();
    EXPECT_EQ(dlg.frameList().getSelectionMark(), 7);
    EXPECT_EQ(dlg.frameList().selectedRows(), QList<int>{7});
    EXPECT_EQ(Corner(), Colour(7));
}

TEST_F(CanvasControllerTest, MixViewDrawsEveryEntry) {
    dlg.document().openArchive(
        test::ArchiveOf({{"a.img", ManyFrames(2)}, {"b.img", ManyFrames(1)}}),
        QStringLiteral("ab.npk"), false);
    EXPECT_TRUE(dlg.triggerCommand(kCmdMixDisplay));
    EXPECT_TRUE(dlg.view().mixDisplay());
    EXPECT_TRUE(dlg.view().relativeDisplay());
    EXPECT_EQ(dlg.view().originX(), 3);  // the auto origin
    Settle();
    EXPECT_EQ(Corner(), Colour(0));
}

}  // namespace
}  // namespace vantor::ui
