// The main window's usability: the keys of the commands, recent files, the pop-up entries (each
// greyed or doing something), and the small faults of the window (canvas before the first
// draw, typed origins, confirming an unchanged IMG, views after New, the highlighted entry).

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QStatusBar>

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

#include "containers/img_editing.h"
#include "document_files.h"
#include "io/byte_stream.h"
#include "scripted_platform.h"
#include "settings/recent_keywords.h"
#include "test_support/img_builder.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/command_shortcuts.h"
#include "ui/actions/menu_layout.h"
#include "ui/canvas/canvas_controller.h"
#include "ui/dialogs/colour_table_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/recent_files_menu.h"
#include "ui_test_support.h"

namespace vantor::ui {
namespace {

using test::Loaded;
using test::Q;
using test::ScriptedPlatform;

// Drives a MainWindow without a user: the tests send key events, trigger commands by id or call
// the document directly, then read the outcome from lists, views and fields. A scripted or
// counting platform takes the place of the real dialogs, so a message becomes data to compare.
// Loading and drawing may still be under way when a call returns, so tests that depend on the
// finished picture wait in Settle() first. The last test gives each command a new window and
// compares a list of visible state taken before and after it.
QString text(MainWindow& mainWindow, const char* id) {
    // A name that matches neither kind of field gives an empty string, just as an empty field
    // does, so callers compare with expected text that is not empty.
    if (auto* line = mainWindow.findChild<QLineEdit*>(id)) return line->text();
    if (auto* box = mainWindow.findChild<QPlainTextEdit*>(id)) return box->toPlainText();
    return {};
}

bool Settle(MainWindow& mainWindow) {
    // All three conditions must hold in the same check, because one kind of work can end while
    // another is still going. Callers assert the result, so a wait that gives up fails there and
    // not in a later comparison.
    return test::PumpUntil([&] {
        return mainWindow.canvas().idle() && mainWindow.workers().running() == 0 &&
               !mainWindow.busy().play;
    });
}

// ---- Keys ----

TEST(WindowKeys, EachKeyRunsItsCommandAndShowsBesideItsCaption) {
    ScriptedPlatform platform;
    MainWindow mainWindow{platform,
                          EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
    // Holds the id of the last handler that ran. It goes back to 0 before each key, so a key that
    // does nothing cannot pass on the value left by the one before.
    int ran = 0;
    // Two keys, plus and equal, lead to the same zoom command, so the table is keyed by key
    // sequence and an id may appear twice.
    const struct {
        QKeySequence keys;
        int id;
    } windowKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), kCmdNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), kCmdOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_S), kCmdSave},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), kCmdSaveAs},
        {QKeySequence(Qt::Key_F1), kCmdWiki},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), kCmdExit},
        {QKeySequence(Qt::CTRL | Qt::Key_0), kCmdZoomFit},
        {QKeySequence(Qt::CTRL | Qt::Key_1), kCmdZoomActual},
        {QKeySequence(Qt::Key_Plus), kCmdZoomIn},
        {QKeySequence(Qt::Key_Equal), kCmdZoomIn},
        {QKeySequence(Qt::Key_Minus), kCmdZoomOut},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), kCmdUndo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), kCmdRedo},
    };
    for (const auto& k : windowKeys) {
        SCOPED_TRACE(k.keys.toString().toStdString());
        // The recording handler replaces the command's own, so keys such as Ctrl+Q or Ctrl+O are
        // tested without closing the window or asking for a file. The id is copied into the
        // lambda, while ran is shared by reference.
        ASSERT_TRUE(mainWindow.actionTable().setHandler(k.id, [&ran, id = k.id] { ran = id; }));
        ran = 0;
        // The window's action that owns the key, activated as the shortcut map does.
        QAction* owner = nullptr;
        // An action can own several sequences, so the search asks whether its list contains the
        // key and does not look at the primary shortcut alone.
        for (QAction* action : mainWindow.actions()) {
            if (action->shortcuts().contains(k.keys)) owner = action;
        }
        ASSERT_NE(owner, nullptr);
        // With this context the key works whichever child of the window has the focus.
        EXPECT_EQ(owner->shortcutContext(), Qt::WindowShortcut);
        QShortcutEvent shortcut(k.keys, false);
        // The event goes straight to the action and is handled before sendEvent returns, so the
        // window needs no focus and ran can be read at once.
        QCoreApplication::sendEvent(owner, &shortcut);
        EXPECT_EQ(ran, k.id);
    }

    // The IMG list's own keys.
    for (const auto& [key, mods, id] :
         {std::tuple{Qt::Key_F2, Qt::NoModifier, int{kCmdRenameImg}},
          std::tuple{Qt::Key_Up, Qt::ControlModifier, int{kCmdMoveImgUp}},
          std::tuple{Qt::Key_Down, Qt::ControlModifier, int{kCmdMoveImgDown}}}) {
        mainWindow.actionTable().setHandler(id, [&ran, id = id] { ran = id; });
        ran = 0;
        QKeyEvent press(QEvent::KeyPress, key, mods);
        // These presses are sent to the list itself and not to an action of the window, since they
        // belong to the list.
        QCoreApplication::sendEvent(&mainWindow.imgList(), &press);
        EXPECT_EQ(ran, id);
    }

    // Menus show the keys after a tab.
    const auto caption = [&mainWindow](int popup, int id) {
        // The menu lives only for this call, so its text is returned as a copy. A missing entry
        // gives an empty string, which fails every comparison below.
        const std::unique_ptr<QMenu> menu = mainWindow.buildPopup(popup);
        QAction* action = findAction(*menu, id);
        return action ? action->text() : QString();
    };
    EXPECT_TRUE(caption(kPopupMain, kCmdNew).endsWith(QStringLiteral("\tCtrl+N")));
    EXPECT_TRUE(caption(kPopupMain, kCmdSaveAs).endsWith(QStringLiteral("\tCtrl+Shift+S")));
    EXPECT_TRUE(caption(kPopupMain, kCmdWiki).endsWith(QStringLiteral("\tF1")));
    EXPECT_TRUE(caption(kPopupMain, kCmdExit).endsWith(QStringLiteral("\tCtrl+Q")));
    EXPECT_TRUE(caption(kPopupImgList, kCmdRenameImg).endsWith(QStringLiteral("\tF2")));
    EXPECT_TRUE(caption(kPopupFrameList, kCmdDeleteFrame).endsWith(QStringLiteral("\tDel")));
    EXPECT_TRUE(caption(kPopupCanvas, kCmdZoomFit).endsWith(QStringLiteral("\tCtrl+0")));
    // Section 0 is the part before the tab, which shows that adding the key left the caption
    // itself unchanged.
    EXPECT_EQ(caption(kPopupCanvas, kCmdZoomFit).section(u'\t', 0, 0),
              QStringLiteral("适合窗口(&F)"));
}

// ---- Recent files ----

class RecentFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // Twelve archives are two more than the list keeps, so the tests can see the oldest ones
        // fall off.
        for (int i = 0; i < 12; ++i)
            test::WriteArchive(File(i), {{"a.img", Loaded(vantor::test::sampleV2Img())}});
        // Lines of others in profile.ini: the folders and the locator's keywords.
        vantor::ByteStream::fromText("/my/out\r\n/my/game\r\n").saveToFile(dir.file("profile.ini"));
        // Written after the folder lines because both share one file: the keywords are added to a
        // profile that already has content.
        ASSERT_TRUE(vantor::writeRecentKeywords(dir.file("profile.ini"), {"coat"}));
    }
    std::string File(int i) const { return dir.file("a" + std::to_string(i) + ".npk"); }
    std::unique_ptr<MainWindow> dialogParent() {
        // Each call reads profile.ini as it stands at that moment, so a second call behaves like
        // starting the program again.
        auto window =
            std::make_unique<MainWindow>(platform, readEditorSettings(Q(dir.file("profile.ini"))));
        // Success texts can appear in the status bar instead of a box; watching it lets
        // MessageTexts() report them too.
        platform.WatchStatusBar(window->statusBar());
        return window;
    }

    vantor::test::TempDir dir;
    ScriptedPlatform platform;
};

TEST_F(RecentFiles, NewestFirstAtMostTenKeptInProfileIni) {
    {
        // This window is destroyed at the end of the block, so the list seen by the next one can
        // only have come from the file.
        auto mainWindow = dialogParent();
        for (int i = 0; i < 12; ++i)
            mainWindow->openPath(Q(File(i)));
        mainWindow->openPath(Q(File(5)));  // opened again: back to the top
        // After files 0 to 11 are opened the list is 11 down to 2, with 0 and 1 dropped. Opening 5
        // again moves it without adding an entry, so 2 stays: 5, 11, 10, 9, 8, 7, 6, 4, 3, 2.
        QStringList expected{Q(File(5))};
        for (int i = 11; i >= 2; --i) {
            if (i != 5) expected += Q(File(i));
        }
        EXPECT_EQ(mainWindow->recentFiles().paths(), expected);

        // The submenu shows them numbered, newest first.
        const std::unique_ptr<QMenu> menu = mainWindow->buildPopup(kPopupMain);
        QAction* first = findAction(*menu, kCmdRecentFile0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->text(), QStringLiteral("&1 ") + Q(File(5)));
        // The list is full, so the last of the reserved ids is in use as well.
        EXPECT_NE(findAction(*menu, kCmdRecentFileLast), nullptr);
    }
    // Read back by the next window; the other lines of the file are as they were.
    auto mainWindow = dialogParent();
    // The size is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(mainWindow->recentFiles().paths().size(), 10);
    EXPECT_EQ(mainWindow->recentFiles().paths().front(), Q(File(5)));
    EXPECT_EQ(mainWindow->settings().outputFolder, QStringLiteral("/my/out"));
    EXPECT_EQ(mainWindow->settings().gameFolder, QStringLiteral("/my/game"));
    EXPECT_EQ(vantor::readRecentKeywords(dir.file("profile.ini")),
              std::vector<std::string>{"coat"});

    // Choosing an entry opens it.
    platform.ClearMessages();
    // Slot n has the id kCmdRecentFile0 + n. The list begins 5, 11, 10, 9, so slot 3 is a9.npk;
    // opening it moves it to the front, which is why the document's path is compared with the
    // first entry below.
    ASSERT_TRUE(mainWindow->triggerCommand(kCmdRecentFile0 + 3));
    EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{QStringLiteral("读取完毕！")});
    EXPECT_EQ(mainWindow->document().npkPath(), mainWindow->recentFiles().paths().front());
}

TEST_F(RecentFiles, AMissingFileIsTakenOffWithAMessage) {
    auto mainWindow = dialogParent();
    mainWindow->openPath(Q(File(0)));
    mainWindow->openPath(Q(File(1)));
    // Deleted only after both files were opened, so the list still names it. File 1 is the newer,
    // which puts file 0 in slot 1.
    std::filesystem::remove(File(0));
    platform.ClearMessages();
    // The command counts as run even though its file cannot be opened; the failure shows only in
    // the message and in the shortened list.
    ASSERT_TRUE(mainWindow->triggerCommand(kCmdRecentFile0 + 1));
    ASSERT_EQ(platform.Messages().size(), 1u);
    EXPECT_TRUE(platform.Messages()[0].text.contains(Q(File(0))));
    EXPECT_EQ(mainWindow->recentFiles().paths(), QStringList{Q(File(1))});
    EXPECT_EQ(mainWindow->document().npkPath(), Q(File(1)));  // nothing else opened
    // A new window reads the profile again, which proves that the removal was saved and not just
    // made in memory.
    EXPECT_EQ(dialogParent()->recentFiles().paths(), QStringList{Q(File(1))});
    // The menu keeps only the one left; with none, one greyed line.
    const std::unique_ptr<QMenu> menu = mainWindow->buildPopup(kPopupMain);
    EXPECT_EQ(findAction(*menu, kCmdRecentFile0 + 1), nullptr);
    // Built from two folders alone, with no profile to read, so its recent list starts empty.
    MainWindow fresh{platform, EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
    const std::unique_ptr<QMenu> empty = fresh.buildPopup(kPopupMain);
    EXPECT_EQ(findAction(*empty, kCmdRecentFile0), nullptr);
}

// ---- The small faults ----

class WindowFaults : public ::testing::Test {
  protected:
    // Declared before the window, which is given a reference to it: members are built in this
    // order and destroyed in reverse, so the platform outlives the window.
    ScriptedPlatform platform;
    MainWindow mainWindow{platform,
                          EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
};

TEST_F(WindowFaults, TheCanvasShowsNoBlackBoxBeforeTheFirstDraw) {
    // grab() renders the widget into a pixmap without the window being shown.
    const QImage shot = mainWindow.grab().toImage();
    const QPoint corner = mainWindow.canvas().viewRect().topLeft();
    for (int y = corner.y(); y < corner.y() + 40; ++y) {
        // ASSERT ends the test at the first wrong pixel; EXPECT could report up to 110 × 40 = 4400
        // failures for a single fault.
        for (int x = corner.x(); x < corner.x() + 110; ++x)
            ASSERT_EQ(shot.pixelColor(x, y), QColor(255, 204, 204)) << x << "," << y;
    }
}

TEST_F(WindowFaults, ATypedOriginTakesEffect) {
    mainWindow.document().openArchive(
        test::ArchiveOf({{"a.img", Loaded(vantor::test::sampleV2Img())}}), QStringLiteral("a.npk"),
        false);
    ASSERT_TRUE(Settle(mainWindow));
    auto* x = mainWindow.findChild<QLineEdit*>("originX");
    auto* y = mainWindow.findChild<QLineEdit*>("originY");
    // The leading space must be accepted: the field is read as 37.
    x->setText(QStringLiteral(" 37"));
    x->setFocus();
    test::PressKey(x, Qt::Key_Return);  // Enter: no "不许按回车喵！" here
    // Only the leading number counts. The origin becomes -12, and the field is rewritten to show
    // the value in use, without the letters.
    y->setText(QStringLiteral("-12abc"));
    Q_EMIT y->editingFinished();  // as Tab leaving the field does
    EXPECT_TRUE(platform.Messages().empty());
    EXPECT_EQ(mainWindow.view().originX(), 37);
    EXPECT_EQ(mainWindow.view().originY(), -12);
    EXPECT_EQ(y->text(), QStringLiteral("-12"));
    // The position is counted from the typed origin: 40 - 37 = 3 across and 3 - (-12) = 15 down.
    mainWindow.canvas().mouseMoved(mainWindow.canvas().viewRect().topLeft() + QPoint(40, 3));
    EXPECT_EQ(text(mainWindow, "mousePosition"), QStringLiteral("x:3 y:15"));
    // The first argument, false, selects the x origin. The step starts from the typed 37, so 38
    // shows that typing changed the value itself and not just the text.
    mainWindow.onOriginStep(false, 1);  // the up-down goes on from the typed value
    EXPECT_EQ(mainWindow.view().originX(), 38);
    EXPECT_EQ(x->text(), QStringLiteral("38"));
}

TEST_F(WindowFaults, ConfirmingAnUnchangedImgLeavesTheArchiveSaved) {
    mainWindow.document().openArchive(
        test::ArchiveOf({{"a.img", Loaded(vantor::test::sampleV2Img())}}), QStringLiteral("a.npk"),
        false);
    // Nothing was edited, so confirming must leave no trace: no modified archive, no unsaved work
    // and no undo step.
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdConfirmImg));
    EXPECT_FALSE(mainWindow.document().npkModified());
    EXPECT_FALSE(mainWindow.document().hasUnsavedWork());
    EXPECT_FALSE(mainWindow.document().history().stack().canUndo());
    // A changed one is written, as before.
    ASSERT_TRUE(mainWindow.document().editCurrentImg(
        QStringLiteral("删除贴图"), [](ImgFile& img) { return removeFrame(img, 1); }));
    // The frame removed above makes the IMG differ from its entry, so this time confirming writes
    // it back and marks the archive as modified.
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdConfirmImg));
    EXPECT_TRUE(mainWindow.document().npkModified());
}

TEST_F(WindowFaults, ViewsOfADiscardedImgAreClearedAndStatusStaysInItsLists) {
    // Two ways to lose the shown IMG, which must end in the same cleared state. The window is
    // shared by both passes, so each one first opens the version 5 archive again.
    const struct {
        const char* name;
        std::function<void(MainWindow&)> replace;
    } cases[] = {
        {"new archive", [](MainWindow& d) { d.document().newArchive(false); }},
        {"empty archive",
         [](MainWindow& d) { d.document().openArchive(test::ArchiveOf({}), "e.npk", false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mainWindow.document().openArchive(
            test::ArchiveOf({{"v5.img", Loaded(vantor::test::sampleV5Img())}}),
            QStringLiteral("a.npk"), false);
        ASSERT_TRUE(Settle(mainWindow));
        // Makes the later check for an empty picture meaningful: there has to be something to
        // clear.
        ASSERT_FALSE(mainWindow.canvas().picture().isEmpty());
        // A selection beyond the list (one texture): no "DDS:6".
        mainWindow.context().selection().setMark(Selection::List::kTexture, 6);
        EXPECT_EQ(text(mainWindow, "statusItem"), QStringLiteral("DDS:未选"));
        // Index 0 is the only valid one in a list of one texture. The status text follows the mark
        // at once, with no settling in between.
        mainWindow.context().selection().setMark(Selection::List::kTexture, 0);
        EXPECT_EQ(text(mainWindow, "statusItem"), QStringLiteral("DDS:0"));

        c.replace(mainWindow);
        ASSERT_TRUE(Settle(mainWindow));
        EXPECT_EQ(mainWindow.frameList().itemCount(), 0);
        EXPECT_EQ(mainWindow.textureList().itemCount(), 0);
        EXPECT_TRUE(mainWindow.textureList().isHidden());
        EXPECT_TRUE(mainWindow.canvas().picture().isEmpty());
        EXPECT_EQ(text(mainWindow, "imgInfo"), QStringLiteral("这里显示IMG文件的信息"));
        // With no entry left, the path line falls back to the name of a new IMG in both cases.
        EXPECT_TRUE(text(mainWindow, "pathLine").startsWith(QStringLiteral("\"newIMG.img\"")));
        EXPECT_EQ(text(mainWindow, "statusImg"), QStringLiteral("IMG:未选"));
        EXPECT_EQ(text(mainWindow, "statusFrame"), QStringLiteral("PIC:未选"));
        const QImage shot = mainWindow.grab().toImage();
        const QPoint inside = mainWindow.canvas().viewRect().topLeft() + QPoint(1, 1);
        EXPECT_EQ(shot.pixelColor(inside), QColor(255, 204, 204));  // no frame, no grey
    }
}

TEST_F(WindowFaults, TheShownEntryIsHighlightedAfterOpen) {
    vantor::test::TempDir dir;
    test::WriteArchive(dir.file("two.npk"), {{"a.img", Loaded(vantor::test::sampleV2Img())},
                                             {"b.img", Loaded(vantor::test::sampleV4Img())}});
    mainWindow.openPath(Q(dir.file("two.npk")));
    // The mark and the highlighted rows are separate state: the mark could be 0 while no row is
    // highlighted, so both are checked.
    EXPECT_EQ(mainWindow.imgList().getSelectionMark(), 0);
    EXPECT_EQ(mainWindow.imgList().selectedRows(), QList<int>{0});
}

// ---- Every pop-up entry is greyed or does something ----

// Answers every question with No or Cancel and every chooser with Cancel, counting the calls.
class CountingPlatform final : public Platform {
  public:
    MessageResult showMessage(QWidget*, const QString&, const QString&,
                              MessageButtons buttons) override {
        ++calls;
        // A box with only an OK button can be answered in just one way; any other gets Cancel, so
        // no command goes on past its question.
        return buttons == MessageButtons::kOk ? MessageResult::kOk : MessageResult::kCancel;
    }
    void showNotice(QWidget*, const QString&, const QString&,
                    std::function<void()> dismissed) override {
        ++calls;
        // Nobody will close the notice, so its callback runs at once. The test before it matters
        // because calling an empty std::function throws.
        if (dismissed) dismissed();
    }
    std::optional<QString> openFileDialog(QWidget*, const FileDialogRequest&) override {
        // The request is counted before it is cancelled, so a command that does no more than open
        // a chooser still shows as having done something.
        ++calls;
        return std::nullopt;
    }
    std::optional<QString> saveFileDialog(QWidget*, const FileDialogRequest&) override {
        ++calls;
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(QWidget*, const QString&) override {
        ++calls;
        return std::nullopt;
    }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override {
        ++calls;
        return std::nullopt;
    }
    // Counts the call and reports success in one expression: the first call raises calls from 0 to
    // 1, and 1 > 0 is true.
    bool openUrl(const QString&) override { return ++calls > 0; }
    bool openDocument(const QString&) override { return ++calls > 0; }
    // Left out of the count, so reading a screen colour does not by itself register as a change.
    QColor screenPixel(const QPoint&) override { return Qt::black; }

    int calls = 0;
};

// What a person could see change after a command.
QStringList Fingerprint(MainWindow& mainWindow, const CountingPlatform& platform) {
    // Each call adds the same number of strings in the same order, so two lists differ only where
    // a value differs. Anything added here must keep that: a variable number of rows is joined
    // into one string for this reason.
    QStringList f;
    // The revision number stands for the document's content, so edits are noticed without
    // comparing archives.
    f << QString::number(platform.calls) << QString::number(mainWindow.document().revision())
      << QString::number(mainWindow.isVisible());
    for (const bool flag : {mainWindow.view().relativeDisplay(), mainWindow.view().indexDisplay(),
                            mainWindow.view().ddsRefDisplay(), mainWindow.view().mixDisplay(),
                            mainWindow.view().compareDisplay()})
        f << QString::number(flag);
    f << QString::number(mainWindow.view().blendMode())
      << QString::number(mainWindow.view().originX())
      << QString::number(mainWindow.view().originY()) << QString::number(mainWindow.canvas().zoom())
      << QString::number(mainWindow.canvas().playing()) << mainWindow.statusBar().currentMessage();
    for (vantor::ui::RowList* list : {&mainWindow.imgList(), &mainWindow.frameList(),
                                      &mainWindow.colorList(), &mainWindow.textureList()}) {
        QStringList rows;
        // Highlighted rows and the mark are recorded separately because a command may change one
        // without the other.
        for (const int r : list->selectedRows())
            rows << QString::number(r);
        f << rows.join(u' ') << QString::number(list->getSelectionMark());
    }
    QString marks;
    // One character per colour mark, so changing a single mark changes the string.
    for (const bool mark : mainWindow.view().colourTableMarks())
        marks += mark ? u'1' : u'0';
    f << marks;
    int shown = 0;
    // Catches dialogs that the window opens itself, without going through the platform and its
    // call counter.
    for (QWidget* w : QApplication::topLevelWidgets())
        shown += w->isVisible() ? 1 : 0;
    f << QString::number(shown);
    return f;
}

TEST(PopupEntries, EveryEntryIsGreyedOrChangesSomething) {
    vantor::test::TempDir dir;
    const std::string archive = dir.file("four.npk");
    // The order fixes the indices used by entryFor: 0 is version 6, 1 version 2, 2 version 5 and 3
    // version 4.
    test::WriteArchive(archive, {{"v6.img", Loaded(vantor::test::sampleV6Img())},
                                 {"v2.img", Loaded(vantor::test::sampleV2Img())},
                                 {"v5.img", Loaded(vantor::test::sampleV5Img())},
                                 {"v4.img", Loaded(vantor::test::sampleV4Img())}});
    // The entry each pop-up is opened on: its lists need an IMG of that kind.
    const auto entryFor = [](int popup) {
        // Colour pop-ups use the version 6 entry, texture pop-ups the version 5 one and the rest
        // version 2. Both windows built below must select the same entry, or an id found enabled
        // in the first could be greyed in the second.
        switch (popup) {
            case kPopupColorList:
            case kPopupColorBlank:
            case kPopupColorTable:
            case kPopupColorImport:
            case kPopupColorExport:
                return 0;
            case kPopupTextureList:
            case kPopupTextureBlank:
                return 2;
            default:
                return 1;
        }
    };
    int checked = 0;
    // Relies on the pop-up ids being consecutive from kPopupMain to kPopupConfirm.
    for (int popup = kPopupMain; popup <= kPopupConfirm; ++popup) {
        // The ids of the entries the pop-up offers enabled in that state.
        std::vector<int> ids;
        {
            // This window only serves to collect ids. They are kept as plain numbers because the
            // menu and its actions are gone when the block ends.
            CountingPlatform platform;
            MainWindow mainWindow{platform, EditorSettings{Q(dir.path()), Q(dir.path())}};
            mainWindow.openPath(Q(archive));
            mainWindow.selectImg(entryFor(popup));
            mainWindow.view().setRelativeDisplay(true);
            for (vantor::ui::RowList* list : {&mainWindow.colorList(), &mainWindow.textureList()}) {
                list->selectRow(0, true);
                list->setSelectionMark(0);
            }
            ASSERT_TRUE(Settle(mainWindow));
            const std::unique_ptr<QMenu> menu = mainWindow.buildPopup(popup);
            // findChildren searches recursively, so entries inside submenus are included.
            for (QAction* action : menu->findChildren<QAction*>()) {
                // Skips entries that merely open a submenu, greyed ones, and those without a
                // command id, such as separators.
                if (action->menu() == nullptr && action->isEnabled() && action->data().toInt() > 0)
                    ids.push_back(action->data().toInt());
            }
        }
        for (const int id : ids) {
            SCOPED_TRACE(testing::Message() << "pop-up " << popup << ", command " << id);
            CountingPlatform platform;
            // Each command gets its own window, so it cannot be helped or hindered by what an
            // earlier one changed.
            MainWindow mainWindow{platform, EditorSettings{Q(dir.path()), Q(dir.path())}};
            // The window must be visible for the fingerprint to notice a command that closes it.
            mainWindow.show();
            mainWindow.openPath(Q(archive));
            mainWindow.selectImg(entryFor(popup));
            mainWindow.view().setRelativeDisplay(true);
            // A right click on a row has selected it before its pop-up opens.
            for (vantor::ui::RowList* list : {&mainWindow.colorList(), &mainWindow.textureList()}) {
                list->selectRow(0, true);
                list->setSelectionMark(0);
            }
            // The colour table's pop-up opens over the shown table with its first cell chosen.
            if (popup == kPopupColorTable) {
                // The dialog has to exist before its pop-up's commands can act on it. It is found
                // by type among the window's children, and the click at (10, 10) falls in its
                // first cell.
                ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTable));
                ColourTableDialog* table = mainWindow.findChild<ColourTableDialog*>();
                ASSERT_NE(table, nullptr);
                test::click(&table->grid(), {10, 10});
            }
            // Loading has to finish before the first fingerprint, or its late effects would be
            // credited to the command.
            ASSERT_TRUE(Settle(mainWindow));
            const QStringList before = Fingerprint(mainWindow, platform);
            EXPECT_TRUE(mainWindow.triggerCommand(id));
            // Playing goes on until stopped: it is seen, then stopped.
            QStringList after = Fingerprint(mainWindow, platform);
            // Needed before settling, since playback does not end by itself; the fingerprint just
            // above has already recorded that it was playing.
            mainWindow.canvas().stopPlaying();
            ASSERT_TRUE(Settle(mainWindow));
            // A command whose work ends on a worker shows nothing at first, so it gets a second
            // look after settling. A difference already seen is kept, because stopping playback
            // could have undone it.
            if (after == before) after = Fingerprint(mainWindow, platform);
            EXPECT_NE(after, before);
            ++checked;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // Hides what the command left open, so it does not enter the count of shown
                // windows in the next round.
                if (w != &mainWindow) w->hide();
            }
        }
    }
    // Guards against passing with nothing tested, for example if the menus came up with all
    // entries greyed and the inner loop never ran.
    EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace vantor::ui
