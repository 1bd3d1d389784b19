// The frame parameter dialog, the quick base-point dialog and the canvas's Alt+arrow keys: the
// frames each changes, one undoable step per change (a run of key presses merged), the values
// refused because they do not fit their fields.

#include <string_view>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "containers/img_editing.h"
#include "io/byte_stream.h"
#include "scripted_platform.h"
#include "test_support/named_child.h"
#include "ui/actions/command_ids.h"
#include "ui/canvas/canvas_controller.h"
#include "ui/commands/base_point_keys.h"
#include "ui/dialogs/base_point_nudge_dialog.h"
#include "ui/dialogs/frame_parameter_edit.h"
#include "ui/dialogs/frame_parameters_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/text_helpers.h"
#include "ui_test_support.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

using test::ScriptedPlatform;
using Clock = ShiftBasePoints::Clock;
using std::chrono::milliseconds;

// These tests drive a complete main window against a scripted platform that records its messages,
// so no message box waits for a person. The fixture opens an archive with a ten-frame IMG and an
// empty one, then finds the two dialogs and the key handler inside the window. A test sets the
// list's selection and its mark, acts through a dialog or a key event, and compares frame records,
// serialized bytes, list texts and the undo stack. Dialogs and keys push to the same stack, so its
// index and count show how many steps an action made.
std::vector<std::uint8_t> BytesOf(const ImgFile& img) {
    ByteStream bytes;
    EXPECT_TRUE(serialize(img, bytes));
    const auto b = bytes.bytes();
    return {b.begin(), b.end()};
}

// The second component tells the frames apart: frame 5 gives 100. The product fits a byte up to n
// = 12 (240); from 13 on it would wrap.
Argb Colour(int n) {
    return Argb(255, static_cast<std::uint8_t>(20 * n), 7, 9);
}

// Ten 2 × 2 frames; frame n shows Colour(n), has base point (n, −n) and frame domain
// (n + 1, 2n + 1); frame 7 links to frame 0.
ImgFile TenFrames() {
    ImgFile img;
    createImg(img, 2);
    for (int n = 0; n < 10; ++n) {
        FrameInfo info;
        ByteStream data;
        // The link keeps the default base point and domain and appends an empty data stream. Its
        // target, frame 0, is already in the IMG by then.
        if (n == 7) {
            info.format = kLink;
            info.linkTarget = 0;
        } else {
            PixelMatrix picture;
            picture.allocate(2, 2);
            for (Argb& c : picture.pixels())
                c = Colour(n);
            EXPECT_TRUE(makeFrame(img, picture, info, data));
            // Set after makeFrame, which is handed info too, so these are the values that
            // appendFrame receives. Frame 3, for example, gets base point (3, −3) and domain (4,
            // 7).
            info.baseX = n;
            info.baseY = -n;
            info.frameWidth = static_cast<std::uint32_t>(n + 1);
            info.frameHeight = static_cast<std::uint32_t>(2 * n + 1);
        }
        EXPECT_TRUE(appendFrame(img, info, data));
    }
    return img;
}

ImgFile NoFrames() {
    ImgFile img;
    createImg(img, 2);
    return img;
}

// Every test gets a fresh window, document and undo stack, so counts start from zero. No row is
// selected by the fixture itself; tests do that through SelectRows.
class FrameParameters : public ::testing::Test {
  protected:
    void SetUp() override {
        platform.WatchStatusBar(mainWindow.statusBar());
        // The order matters: index 0 is the ten-frame IMG and index 1 the empty one, and the case
        // tables select by these numbers.
        mainWindow.document().openArchive(
            test::ArchiveOf({{"ten.img", TenFrames()}, {"empty.img", NoFrames()}}),
            QStringLiteral("x.npk"), false);
        mainWindow.selectImg(0);
        parametersDialog = mainWindow.findChild<FrameParametersDialog*>();
        nudgeDialog = mainWindow.findChild<BasePointNudgeDialog*>();
        keys = mainWindow.findChild<BasePointKeys*>();
        // A fatal failure in SetUp keeps the test body from running, so no test dereferences a
        // missing dialog.
        ASSERT_NE(parametersDialog, nullptr);
        ASSERT_NE(nudgeDialog, nullptr);
        ASSERT_NE(keys, nullptr);
    }
    // Selection and mark are separate states: rows may be empty while a mark is set, and a mark of
    // −1 means no marked frame. The mark goes last, so it ends as asked whatever selecting rows
    // does to it.
    void SelectRows(std::initializer_list<int> rows, int mark) {
        mainWindow.frameList().clearSelection();
        for (const int r : rows)
            mainWindow.frameList().selectRow(r, true);
        mainWindow.frameList().setSelectionMark(mark);
    }
    // Refers to the live document. A test that needs the values from before a change must copy the
    // frames, as the key test does with its start vector.
    const FrameInfo& frame(int n) const {
        return mainWindow.document().currentImg().frames[static_cast<size_t>(n)];
    }
    QUndoStack& stack() { return mainWindow.document().history().stack(); }
    // Replaces the whole text of the field. QLineEdit::setText does not run a validator, so any
    // text reaches the dialog's own parsing.
    void Type(const char* field, const char* text) {
        Named<QLineEdit>(*parametersDialog, field).setText(QString::fromUtf8(text));
    }

    // Must stay above mainWindow, whose initializer takes it: members are built in this order and
    // destroyed in reverse, so the platform outlives the window.
    ScriptedPlatform platform;
    MainWindow mainWindow{platform, EditorSettings{QStringLiteral("/out"), QString()}};
    // Borrowed from the window's object tree, which deletes them; the fixture must not.
    FrameParametersDialog* parametersDialog = nullptr;
    BasePointNudgeDialog* nudgeDialog = nullptr;
    BasePointKeys* keys = nullptr;
};

TEST_F(FrameParameters, OpeningPresetsTheMarkedFrameAndTheScopeBoxesAreOneChoice) {
    SelectRows({3}, 3);
    // Both boxes start opposite to the expected state, so the checks below pass only if opening
    // resets them.
    Named<QCheckBox>(*parametersDialog, "all").setChecked(true);
    Named<QCheckBox>(*parametersDialog, "relative").setChecked(true);
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdFrameParameters));
    EXPECT_TRUE(parametersDialog->isVisible());
    EXPECT_EQ(parametersDialog->windowTitle(), QStringLiteral("修改图片帧参数"));
    EXPECT_TRUE(Named<QCheckBox>(*parametersDialog, "current").isChecked());
    for (const char* box : {"selected", "all", "relative"})
        EXPECT_FALSE(Named<QCheckBox>(*parametersDialog, box).isChecked()) << box;
    const std::pair<const char*, const char*> fields[] = {
        {"baseX", "3"}, {"baseY", "-3"}, {"frameWidth", "4"}, {"frameHeight", "7"}};
    for (const auto& [field, text] : fields)
        EXPECT_EQ(Named<QLineEdit>(*parametersDialog, field).text(), QString::fromUtf8(text))
            << field;
    EXPECT_FALSE(mainWindow.document().imgModified());  // opening alone changes nothing

    // A click toggles the box and emits clicked, which setChecked does not do, so this goes the
    // way a user's choice goes.
    Named<QCheckBox>(*parametersDialog, "selected").click();
    EXPECT_TRUE(Named<QCheckBox>(*parametersDialog, "selected").isChecked());
    EXPECT_FALSE(Named<QCheckBox>(*parametersDialog, "current").isChecked());
    // A plain check box would be cleared by this second click; the dialog has to keep it checked,
    // or no scope would be left.
    Named<QCheckBox>(*parametersDialog, "selected").click();  // stays the choice
    EXPECT_TRUE(Named<QCheckBox>(*parametersDialog, "selected").isChecked());

    // With no marked frame there is nothing to preset. The fields must show 0 and not the values
    // of frame 3 from the opening before.
    SelectRows({}, -1);
    parametersDialog->present();
    for (const auto& [field, text] : fields)
        EXPECT_EQ(Named<QLineEdit>(*parametersDialog, field).text(), QStringLiteral("0")) << field;
}

TEST_F(FrameParameters, PerformChangesTheFramesOfItsScopeAsOneStep) {
    struct Expect {
        int frame;
        std::int32_t x, y;
        std::uint32_t w, h;
    };
    const struct Case {
        const char* name;
        int img;
        const char* scope;  // the checked scope box; nullptr: none
        bool relative;
        std::vector<int> rows;
        int mark;
        // Parsing is lenient: " +8" gives 8, "-8xyz" gives −8 and "abc" gives 0. The domain fields
        // are unsigned and accept up to 4294967295.
        const char *x, *y, *w, *h;
        // Relative applies to the base point alone: frame 9 goes from (9, −9) by (5, −3) to (14,
        // −12), while its domain becomes 60 × 70 as typed. The link 7 is missing from each list
        // because it is skipped.
        std::vector<Expect> changed;  // every other frame stays as it was
    } cases[] = {
        {"the marked frame, as typed",
         0,
         "current",
         false,
         {},
         2,
         "12",
         "-30",
         "40",
         "50",
         {{2, 12, -30, 40, 50}}},
        {"the marked frame is a link: nothing", 0, "current", false, {}, 7, "1", "1", "1", "1", {}},
        {"selected 2, 7, 9: the link 7 is skipped",
         0,
         "selected",
         false,
         {2, 7, 9},
         9,
         " +8",
         "-8xyz",
         "abc",
         "4294967295",
         {{2, 8, -8, 0, 4294967295u}, {9, 8, -8, 0, 4294967295u}}},
        {"all frames, relative (5, -3)",
         0,
         "all",
         true,
         {},
         0,
         "5",
         "-3",
         "60",
         "70",
         {{0, 5, -3, 60, 70},
          {1, 6, -4, 60, 70},
          {2, 7, -5, 60, 70},
          {3, 8, -6, 60, 70},
          {4, 9, -7, 60, 70},
          {5, 10, -8, 60, 70},
          {6, 11, -9, 60, 70},
          {8, 13, -11, 60, 70},
          {9, 14, -12, 60, 70}}},
        {"no box checked: no frame", 0, nullptr, false, {1}, 1, "9", "9", "9", "9", {}},
        {"all frames of an IMG without frames", 1, "all", false, {}, -1, "1", "2", "3", "4", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mainWindow.selectImg(c.img);
        SelectRows({}, -1);
        for (const int r : c.rows)
            mainWindow.frameList().selectRow(r, true);
        mainWindow.frameList().setSelectionMark(c.mark);
        // Comes before the boxes and fields are set, because presenting resets both and would
        // overwrite the case's input.
        parametersDialog->present();
        // Uses setChecked, since clicking always leaves one scope chosen and the case without a
        // checked box could not be reached.
        for (const char* box : {"current", "selected", "all"})
            Named<QCheckBox>(*parametersDialog, box)
                .setChecked(c.scope != nullptr && std::string_view(box) == c.scope);
        Named<QCheckBox>(*parametersDialog, "relative").setChecked(c.relative);
        Type("baseX", c.x);
        Type("baseY", c.y);
        Type("frameWidth", c.w);
        Type("frameHeight", c.h);
        platform.ClearMessages();
        const ImgFile before = mainWindow.document().currentImg();
        // The index, not the count: an undone command can stay on the stack and still be counted,
        // whereas undo moves the index back.
        const int steps = stack().index();

        parametersDialog->okButton().click();
        // The same message is due in every case, also where no frame changes.
        EXPECT_EQ(platform.Messages(),
                  (std::vector<test::RecordedMessage>{{QStringLiteral("修改完毕！"), QString(),
                                                       MessageButtons::kOk, false, true}}));
        EXPECT_FALSE(parametersDialog->isVisible());
        // Starts from the frames as they were and replaces the listed ones, so the comparison also
        // catches a change to a frame outside the scope.
        std::vector<FrameInfo> expected = before.frames;
        for (const Expect& e : c.changed) {
            FrameInfo& f = expected[static_cast<size_t>(e.frame)];
            f.baseX = e.x;
            f.baseY = e.y;
            f.frameWidth = e.w;
            f.frameHeight = e.h;
        }
        EXPECT_EQ(mainWindow.document().currentImg().frames, expected);
        // The list shows the new values and keeps its selection.
        EXPECT_EQ(mainWindow.frameList().selectedRows(), QList<int>(c.rows.begin(), c.rows.end()));
        EXPECT_EQ(mainWindow.frameList().getSelectionMark(), c.mark);
        // Nothing changed, so no empty step may be pushed. The rest of the loop needs a changed
        // frame, and front() on an empty vector is undefined.
        if (c.changed.empty()) {
            EXPECT_EQ(stack().index(), steps);
            continue;
        }
        const Expect& first = c.changed.front();
        EXPECT_EQ(mainWindow.frameList().itemText(first.frame, 2), pointText(first.x, first.y));
        EXPECT_EQ(stack().index(), steps + 1);
        EXPECT_EQ(stack().undoText(), QStringLiteral("修改贴图坐标和帧域"));
        EXPECT_TRUE(mainWindow.document().imgModified());
        // Comparing serialized bytes covers the whole file, not just the four fields, when undo
        // and redo are checked.
        const std::vector<std::uint8_t> after = BytesOf(mainWindow.document().currentImg());
        mainWindow.undo();
        EXPECT_EQ(BytesOf(mainWindow.document().currentImg()), BytesOf(before));
        mainWindow.redo();
        EXPECT_EQ(BytesOf(mainWindow.document().currentImg()), after);
        ImgFile reloaded;  // the records themselves hold the values
        ASSERT_TRUE(loadImg(ByteStream::fromBytes(after), reloaded));
        EXPECT_EQ(reloaded.frames, expected);
        // Takes the redone step back, so the next case starts from the frames that TenFrames
        // built.
        mainWindow.undo();
        mainWindow.document().discardImgChanges();
    }
}

TEST_F(FrameParameters, ValuesThatDoNotFitTheirFieldsAreRefusedAndChangeNothing) {
    constexpr auto kCurrent = FrameParametersDialog::Scope::kCurrent;
    constexpr auto kAll = FrameParametersDialog::Scope::kAll;
    const struct Case {
        const char* name;
        FrameParametersDialog::Scope scope;
        bool relative;
        // The other two fields keep what present() filled in from frame 2: base y −2 and domain
        // height 5. Any refusal therefore comes from x or w. 2147483648 and 4294967296 are each
        // one past the largest value of their field.
        const char *x, *w;
    } cases[] = {
        {"base x beyond 32 bits", kCurrent, false, "2147483648", "1"},
        {"base x far beyond 64 bits", kCurrent, false, "-99999999999999999999999", "1"},
        {"relative: frame 9 would pass the largest x", kAll, true, "2147483640", "1"},
        {"negative frame domain", kCurrent, false, "0", "-1"},
        {"frame domain beyond 32 bits", kCurrent, false, "0", "4294967296"},
    };
    SelectRows({2}, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parametersDialog->present();
        parametersDialog->chooseScope(c.scope);
        Named<QCheckBox>(*parametersDialog, "relative").setChecked(c.relative);
        Type("baseX", c.x);
        Type("frameWidth", c.w);
        platform.ClearMessages();
        // In the relative case frames 0 to 6 would still fit (2147483640 + 6 = 2147483646), while
        // 8 and 9 would not. Equal bytes afterwards show that the refusal covers all frames and
        // leaves no partial change.
        const std::vector<std::uint8_t> before = BytesOf(mainWindow.document().currentImg());
        EXPECT_FALSE(parametersDialog->perform());
        EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{outOfRangeMessage()});
        // A refused entry leaves the dialog open, unlike the successful OK above, which closes it.
        EXPECT_TRUE(parametersDialog->isVisible());
        EXPECT_EQ(BytesOf(mainWindow.document().currentImg()), before);
        EXPECT_EQ(stack().count(), 0);
        EXPECT_FALSE(mainWindow.document().imgModified());
    }
}

TEST_F(FrameParameters, QuickButtonsNudgeTheMarkedFrameOneStepPerClick) {
    // Frame 4's base point is (4, -4): every button once, each from where the last left it.
    SelectRows({4}, 4);
    platform.ClearMessages();
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdQuickBasePoint));
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<QString>{QStringLiteral(
                  "请将显示模式调整为“相对坐标显示”，\r\n否则将看不到调整基准点后的效果。")});
    EXPECT_TRUE(nudgeDialog->isVisible());
    EXPECT_EQ(nudgeDialog->basePointField().text(), QStringLiteral("4,-4"));
    // Running totals that the model, the field and the list must match. The x clicks go 4, −96,
    // −106, −107, −106, −96, 4; the amounts for an axis add up to zero, so both end where they
    // began.
    std::int32_t x = 4, y = -4;
    for (const char axis : {'x', 'y'}) {
        for (const int amount : {-100, -10, -1, 1, 10, 100}) {
            // QString::number writes the minus sign but no plus, so that is added here. The label
            // with the axis in front is the button's object name, such as "x+10" or "y-100".
            const QString text =
                (amount > 0 ? QStringLiteral("+") : QString()) + QString::number(amount);
            const std::string name = axis + text.toStdString();
            SCOPED_TRACE(name);
            QPushButton& button = Named<QPushButton>(*nudgeDialog, name.c_str());
            EXPECT_EQ(button.text(), text);
            button.click();
            (axis == 'y' ? y : x) += amount;
            EXPECT_EQ(frame(4).baseX, x);
            EXPECT_EQ(frame(4).baseY, y);
            EXPECT_EQ(nudgeDialog->basePointField().text(),
                      QString::number(x) + u',' + QString::number(y));
            EXPECT_EQ(mainWindow.frameList().itemText(4, 2), pointText(x, y));
            // The mark has to survive the list update, because the next click nudges whichever
            // frame is marked.
            EXPECT_EQ(mainWindow.frameList().getSelectionMark(), 4);
        }
    }
    // Two axes with six buttons each. Clicks are not merged, in contrast to a quick run of key
    // presses.
    EXPECT_EQ(stack().count(), 12);
    EXPECT_EQ(stack().undoText(), QStringLiteral("快速修改贴图坐标"));
    EXPECT_TRUE(nudgeDialog->isVisible());  // stays open for the next click
    mainWindow.undo();
    // Undo takes back the last click, y+100: from −4 to −104.
    EXPECT_EQ(frame(4).baseY, y - 100);
    EXPECT_EQ(nudgeDialog->basePointField().text(),
              QStringLiteral("0,0"));  // the list's mark is 0 now
}

TEST_F(FrameParameters, PlusTenThreeTimesAndTheCanvasShowsTheNudgedFrame) {
    // Frame 5 from (12, -30) as in the worked example; the canvas ends on frame 5, not on
    // row 0 that the list's refill passes through.
    SelectRows({5}, 5);
    // The first argument picks the axis, false for x and true for y: 5 + 7 = 12 and −5 − 25 = −30.
    ASSERT_TRUE(nudgeDialog->nudge(false, 7));
    ASSERT_TRUE(nudgeDialog->nudge(true, -25));
    ASSERT_EQ(frame(5).baseX, 12);
    ASSERT_EQ(frame(5).baseY, -30);
    for (int i = 0; i < 3; ++i)
        Named<QPushButton>(*nudgeDialog, "x+10").click();
    EXPECT_EQ(frame(5).baseX, 42);
    EXPECT_EQ(frame(5).baseY, -30);
    EXPECT_EQ(nudgeDialog->basePointField().text(), QStringLiteral("42,-30"));
    // The canvas finishes its picture later, so reading a pixel before it is idle could find an
    // older one.
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.canvas().idle(); }));
    EXPECT_EQ(mainWindow.canvas().picture().at(0, 0), Colour(5));
    // Removes the three clicks and leaves the two preparing nudges, hence 12 and not 5. The frame
    // is read by its number, as undo may move the mark.
    for (int i = 0; i < 3; ++i)
        mainWindow.undo();
    EXPECT_EQ(mainWindow.document().currentImg().frames[5].baseX, 12);

    // A click in the frame list shows that frame's base point.
    mainWindow.frameList().setSelectionMark(8);
    mainWindow.onFrameListClick(8);
    EXPECT_EQ(nudgeDialog->basePointField().text(), QStringLiteral("8,-8"));
}

TEST_F(FrameParameters, QuickNudgesThatCannotChangeAFrameDoNothing) {
    const struct Case {
        const char* name;
        int mark;
        int amount;
        bool refused;  // with the out-of-range message
    } cases[] = {
        {"no marked frame", -1, 1, false},
        {"a link frame", 7, 10, false},
        {"past the largest x", 9, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings frame 9 to exactly 2147483647, so one more step cannot fit. Clearing the history
        // and the modified state makes the checks below see the refused nudge alone. This case
        // comes last because frame 9 keeps the raised value.
        if (c.refused) {
            SelectRows({9}, 9);
            ASSERT_TRUE(nudgeDialog->nudge(false, 2147483647 - 9));
            mainWindow.document().history().clear();
            mainWindow.document().discardImgChanges();
        }
        // No row is selected, just marked: the nudge goes by the mark.
        SelectRows({}, c.mark);
        platform.ClearMessages();
        const std::vector<std::uint8_t> before = BytesOf(mainWindow.document().currentImg());
        // False covers both outcomes, nothing to nudge and a refused value; the recorded messages
        // tell them apart.
        EXPECT_FALSE(nudgeDialog->nudge(false, c.refused ? 1 : c.amount));
        EXPECT_EQ(platform.MessageTexts(),
                  c.refused ? std::vector<QString>{outOfRangeMessage()} : std::vector<QString>{});
        EXPECT_EQ(BytesOf(mainWindow.document().currentImg()), before);
        EXPECT_EQ(stack().count(), 0);
        EXPECT_FALSE(mainWindow.document().imgModified());
    }
}

TEST_F(FrameParameters, AltArrowsMoveTheSelectedFramesAndARunOfPressesIsOneStep) {
    mainWindow.show();
    QWidget* canvas = keys->canvas();
    ASSERT_NE(canvas, nullptr);
    SelectRows({0, 2, 7}, 2);  // 7 is a link: left alone

    Clock::time_point now = Clock::now();
    // Time moves only when press adds to now, so the one-second limit is tested exactly and
    // without waiting.
    keys->clock = [&now] { return now; };
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers, milliseconds later) {
        now += later;
        // sendEvent delivers straight to the canvas whether or not it has the focus, so ignoring
        // the key without focus is up to the handler.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(canvas, &event);
    };
    // Without the focus on the canvas the keys do nothing.
    mainWindow.frameList().setFocus();
    press(Qt::Key_Right, Qt::AltModifier, milliseconds(0));
    EXPECT_EQ(stack().count(), 0);

    // A click on the canvas gives it the focus.
    mainWindow.activateWindow();
    // Activation arrives through the event loop, and a widget has the focus only in an active
    // window.
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.isActiveWindow(); }));
    test::click(&mainWindow, canvas->geometry().center());
    ASSERT_TRUE(canvas->hasFocus());

    const std::vector<FrameInfo> start = mainWindow.document().currentImg().frames;
    // The steps add up to x + 1 + 1 − 1 = +1 and y + 10, as Shift makes a press count ten. They
    // span 1999 ms in all, so the limit runs from the previous press, not from the first.
    press(Qt::Key_Right, Qt::AltModifier, milliseconds(0));
    press(Qt::Key_Right, Qt::AltModifier, milliseconds(600));
    press(Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier, milliseconds(999));
    press(Qt::Key_Left, Qt::AltModifier, milliseconds(400));
    EXPECT_EQ(stack().count(), 1);  // every press within a second of the one before
    EXPECT_EQ(stack().undoText(), QStringLiteral("移动基准点"));
    for (const int n : {0, 2}) {
        EXPECT_EQ(frame(n).baseX, start[static_cast<size_t>(n)].baseX + 1) << n;
        EXPECT_EQ(frame(n).baseY, start[static_cast<size_t>(n)].baseY + 10) << n;
    }
    EXPECT_EQ(frame(1), start[1]);
    EXPECT_EQ(frame(7), start[7]);
    EXPECT_EQ(mainWindow.frameList().selectedRows(), (QList<int>{0, 2, 7}));
    EXPECT_EQ(mainWindow.frameList().getSelectionMark(), 2);

    press(Qt::Key_Up, Qt::AltModifier, milliseconds(1001));  // a pause: a new step
    EXPECT_EQ(stack().count(), 2);
    EXPECT_EQ(frame(2).baseY, start[2].baseY + 9);
    press(Qt::Key_Up, Qt::NoModifier, milliseconds(10));  // a plain arrow is not ours
    EXPECT_EQ(frame(2).baseY, start[2].baseY + 9);

    mainWindow.undo();
    EXPECT_EQ(frame(2).baseY, start[2].baseY + 10);
    mainWindow.undo();
    // The second undo takes back all four merged presses at once.
    EXPECT_EQ(mainWindow.document().currentImg().frames, start);
    // Redoes the merged run alone; the later Up press stays undone.
    mainWindow.redo();
    EXPECT_EQ(frame(0).baseX, start[0].baseX + 1);

    // Other frames within the second: a step of their own.
    SelectRows({3}, 3);
    press(Qt::Key_Right, Qt::AltModifier, milliseconds(100));
    // Still two: the new step replaces the undone Up press, which QUndoStack drops on a push, and
    // joins the merged run.
    EXPECT_EQ(stack().count(), 2);
    EXPECT_EQ(frame(3).baseX, start[3].baseX + 1);
    mainWindow.hide();
}

}  // namespace
}  // namespace vantor::ui
