// The colour-adjustment dialog: slider shifts shown in the preview strip and written into the
// palette only by "应用", as one step that undoes and redoes.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "context_fixture.h"
#include "test_support/named_child.h"
#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/colour_dialog_commands.h"
#include "ui/dialogs/hsv_dialog.h"
#include "ui_test_support.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

using test::Loaded;

// 64 colours: red, blue, (10, 20, 30), then greys.
Palette SixtyFour() {
    // The three leading entries differ in colour and the third also in alpha (200), so a test can
    // see whether alpha survives. The loop's greys run from 4 * 3 = 12 to 4 * 63 = 252 and so fit
    // a byte without wrapping.
    Palette p = {Argb(255, 255, 0, 0), Argb(255, 0, 0, 255), Argb(200, 10, 20, 30)};
    for (int i = 3; i < 64; ++i)
        p.emplace_back(255, static_cast<std::uint8_t>(4 * i), static_cast<std::uint8_t>(4 * i),
                       static_cast<std::uint8_t>(4 * i));
    return p;
}

// The dialog over a context of its own, opened by its command.
class ColourAdjust : public ::testing::Test {
  protected:
    // A failed ASSERT in here makes GoogleTest skip the test body, so the tests may use `adjust`
    // without checking it for null.
    void SetUp() override {
        // The command has to be registered before the trigger further down can open the dialog.
        registerColourDialogCommands(editor.context);
        // One index byte for each pixel of the 2 by 2 frame, pointing at the first four palette
        // entries.
        const std::vector<std::uint8_t> indices = {0, 1, 2, 3};
        editor.document.openArchive(
            test::ArchiveOf(
                {{"a.img", Loaded(vantor::test::ImgBuilder(4)
                                      .palette(SixtyFour())
                                      .plainFrame(vantor::test::samplePlainFrame(kArgb1555, 2, 2),
                                                  vantor::test::zlibBytes(indices)))}}),
            QStringLiteral("x.npk"), false);
        editor.document.loadImg(0);
        adjust = editor.shell.window.findChild<HsvDialog*>();
        ASSERT_NE(adjust, nullptr);
        ASSERT_TRUE(editor.actions.trigger(kCmdAdjustColors));
        ASSERT_TRUE(adjust->isVisible());
    }
    // Clearing first makes the given rows the whole selection. Rows are selected one at a time, so
    // the dialog may see partial selections on the way. Each row must exist, since item() gives
    // null beyond the list.
    void Select(std::initializer_list<int> rows) {
        Named<QListWidget>(*adjust, "colours").clearSelection();
        for (const int r : rows)
            Named<QListWidget>(*adjust, "colours").item(r)->setSelected(true);
    }
    const Palette& Colours() const { return editor.document.currentImg().palettes[0]; }
    QUndoStack& stack() { return editor.document.history().stack(); }
    // The index of a QUndoStack counts the steps now applied, so it drops on undo, while count()
    // would keep undone steps.
    int Steps() { return stack().index(); }

    test::EditorFixture editor{EditorSettings{QStringLiteral("/out"), QString()}};
    // Not owned here: the dialog is a child in the window's object tree and goes with `editor`.
    HsvDialog* adjust = nullptr;
};

TEST_F(ColourAdjust, ShiftsShowInThePreviewAndApplyIsOneStep) {
    EXPECT_EQ(Named<QListWidget>(*adjust, "colours").count(), 64);
    EXPECT_EQ(Named<QListWidget>(*adjust, "colours").item(0)->text(), QStringLiteral("颜色0"));
    EXPECT_EQ(Named<QLineEdit>(*adjust, "field1").text(), QStringLiteral("H:0"));
    EXPECT_EQ(Named<QSlider>(*adjust, "slider1").maximum(), 360);

    Select({0});
    Named<QSlider>(*adjust, "slider1").setValue(180);  // hue 180 on red gives cyan
    EXPECT_EQ(Named<QLineEdit>(*adjust, "field1").text(), QStringLiteral("H:180"));
    // Red has hue 0, so the shift lands on hue 180, which is (0, 255, 255). Alpha stays 255.
    EXPECT_EQ(adjust->session().result()[0], Argb(255, 0, 255, 255));
    EXPECT_EQ(Colours(), SixtyFour());  // nothing written before "应用"
    // The samples at x = 7 lie in the first colour's cell. The strip's upper part shows the
    // palette as it was and the lower part the shifted colours, with the black and white marker
    // rows drawn over the top edge.
    const QImage strip = adjust->previewPicture();
    ASSERT_EQ(strip.size(), QSize(450, 30));
    EXPECT_EQ(strip.pixelColor(7, 5), QColor(255, 0, 0));     // initial band
    EXPECT_EQ(strip.pixelColor(7, 25), QColor(0, 255, 255));  // result band
    EXPECT_EQ(strip.pixelColor(7, 0), QColor(0, 0, 0));       // the selection's marker
    EXPECT_EQ(strip.pixelColor(7, 1), QColor(255, 255, 255));

    // A new selection keeps the shift so far; saturation -100 then turns both colours grey.
    Select({0, 1});
    // The slider is back at 0 although colour 0 is still shifted, so slider values count from the
    // latest selection and not from the original palette.
    EXPECT_EQ(Named<QSlider>(*adjust, "slider1").value(), 0);
    Named<QSlider>(*adjust, "slider2").setValue(-100);
    for (const int i : {0, 1}) {
        // Equal channels are enough to prove a grey; which grey each colour becomes is left open.
        const Argb c = adjust->session().result()[static_cast<std::size_t>(i)];
        EXPECT_TRUE(c.red == c.green && c.green == c.blue) << i;
    }
    Named<QPushButton>(*adjust, "apply").click();
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Colours()[0], adjust->session().result()[0]);
    // Colour 2 was never selected, so applying must leave it as it was.
    EXPECT_EQ(Colours()[2], SixtyFour()[2]);
    // Applying puts the sliders back to 0, which is why the second click has no shift left to
    // write.
    EXPECT_EQ(Named<QSlider>(*adjust, "slider2").value(), 0);
    Named<QPushButton>(*adjust, "apply").click();  // nothing new: no step
    EXPECT_EQ(Steps(), 1);
    stack().undo();
    EXPECT_EQ(Colours(), SixtyFour());
    // The palette changed under the dialog: it starts again from it.
    EXPECT_EQ(adjust->session().initial(), SixtyFour());
    EXPECT_EQ(adjust->session().result(), SixtyFour());
    stack().redo();
    // Redo changes the palette from outside the dialog again, and the session must follow it just
    // as it did after the undo.
    EXPECT_EQ(Colours()[1], adjust->session().result()[1]);
}

TEST_F(ColourAdjust, RgbModeScrollingAndCancel) {
    Named<QRadioButton>(*adjust, "rgbMode").click();
    EXPECT_EQ(Named<QLineEdit>(*adjust, "field3").text(), QStringLiteral("B:0"));
    EXPECT_EQ(Named<QSlider>(*adjust, "slider3").minimum(), -255);
    Select({2});
    // Adding 255 to (10, 20, 30) would give 265, 275 and 285; each channel stops at 255, and alpha
    // keeps its 200.
    for (const char* slider : {"slider1", "slider2", "slider3"})
        Named<QSlider>(*adjust, slider).setValue(255);
    EXPECT_EQ(adjust->session().result()[2], Argb(200, 255, 255, 255));

    // 64 colours: ">" moves the strip up to colour 34, "<" back to 0.
    for (int i = 0; i < 40; ++i)
        Named<QPushButton>(*adjust, "forward").click();
    EXPECT_EQ(adjust->session().firstShown(), 34u);
    Named<QPushButton>(*adjust, "back").click();
    EXPECT_EQ(adjust->session().firstShown(), 33u);

    // The shift of colour 2 is still pending here, so cancelling has something to drop: the
    // palette stays whole and the history empty.
    Named<QPushButton>(*adjust, "cancel").click();
    EXPECT_FALSE(adjust->isVisible());
    EXPECT_EQ(Colours(), SixtyFour());
    EXPECT_EQ(Steps(), 0);
}

}  // namespace
}  // namespace vantor::ui
