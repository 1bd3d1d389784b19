// The workspace around the classic controls: the menu bar offers every command, the bars and the
// splitters lay the window out, and the classic window returns with every bar hidden.

#include <set>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "document_files.h"
#include "io/byte_stream.h"
#include "scripted_platform.h"
#include "settings/workspace_settings.h"
#include "test_support/img_builder.h"
#include "test_support/img_checks.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/canvas/canvas_controller.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/workspace_bars.h"
#include "ui_test_support.h"

namespace vantor::ui {
namespace {

using test::Loaded;
using test::Q;
using test::ScriptedPlatform;

// The command ids of a menu and its submenus.
void CollectIds(const QMenu& menu, std::set<int>& ids) {
    for (QAction* action : menu.actions()) {
        if (action->menu() != nullptr)
            CollectIds(*action->menu(), ids);
        else if (action->data().toInt() > 0)
            ids.insert(action->data().toInt());
    }
}

// Each menu of the menu bar, filled and marked as it is when it opens.
std::vector<QMenu*> OpenedMenus(MainWindow& mainWindow) {
    std::vector<QMenu*> menus;
    for (QAction* action : mainWindow.bars().menuBar().actions()) {
        QMenu* menu = action->menu();
        Q_EMIT menu->aboutToShow();
        menus.push_back(menu);
    }
    return menus;
}

class Workspace : public ::testing::Test {
  protected:
    void SetUp() override {
        test::WriteArchive(dir.file("two.npk"), {{"a.img", Loaded(vantor::test::sampleV2Img())},
                                                 {"b.img", Loaded(vantor::test::sampleV4Img())}});
    }
    vantor::test::TempDir dir;
    ScriptedPlatform platform;
    MainWindow mainWindow{platform,
                          EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
};

TEST_F(Workspace, TheMenuBarOffersEveryCommandOfThePopUps) {
    std::set<int> inBar;
    for (QMenu* menu : OpenedMenus(mainWindow))
        CollectIds(*menu, inBar);
    // What only a pop-up beside the rows, the mix canvas or the colour table's own menus offer
    // has its twin in the bar.
    const std::map<int, int> twins = {
        {kCmdInsertImgBlank, kCmdInsertImg},           {kCmdAddFrameBlank, kCmdAddFrame},
        {kCmdAddTextureBlank, kCmdAddTexture},         {kCmdAddColorBlank, kCmdAddColor},
        {kCmdImportCidBlank, kCmdImportCid},           {kCmdAddPaletteBlank, kCmdAddPalette},
        {kCmdMixRelativeDisplay, kCmdRelativeDisplay}, {kCmdMixAutoOrigin, kCmdAutoOrigin},
    };
    for (int popup = kPopupMain; popup <= kPopupConfirm; ++popup) {
        if (popup == kPopupColorTable || popup == kPopupColorImport || popup == kPopupColorExport)
            continue;  // the colour table dialog's own buttons
        const std::unique_ptr<QMenu> menu = mainWindow.buildPopup(popup);
        std::set<int> ids;
        CollectIds(*menu, ids);
        for (int id : ids) {
            if (id >= kCmdRecentFile0 && id <= kCmdRecentFileLast) continue;
            const auto twin = twins.find(id);
            EXPECT_TRUE(inBar.contains(twin == twins.end() ? id : twin->second))
                << "pop-up " << popup << ", command " << id;
        }
    }
}

TEST_F(Workspace, MenuBarItemsAreGreyedAndCheckedForTheState) {
    const auto item = [&](int id) -> QAction* {
        for (QMenu* menu : OpenedMenus(mainWindow)) {
            if (QAction* action = findAction(*menu, id)) return action;
        }
        return nullptr;
    };
    // Nothing open: nothing to save, no row to act on; opening and the tools are there.
    for (const int id : {kCmdSave, kCmdExtractImg, kCmdDeleteFrame, kCmdAddFrame, kCmdExportGif,
                         kCmdConfirmImg, kCmdUndo})
        EXPECT_FALSE(item(id)->isEnabled()) << id;
    for (const int id : {kCmdNew, kCmdOpen, kCmdSettings, kCmdImgLocator, kCmdWiki})
        EXPECT_TRUE(item(id)->isEnabled()) << id;

    mainWindow.openPath(Q(dir.file("two.npk")));
    for (const int id : {kCmdSave, kCmdExtractImg, kCmdDeleteFrame, kCmdAddFrame, kCmdExportGif,
                         kCmdConfirmImg, kCmdCheckerboard, kCmdPlayFrames, kCmdPlaySpeed0})
        EXPECT_TRUE(item(id)->isEnabled()) << id;
    EXPECT_FALSE(item(kCmdMerge)->isEnabled());            // a mix plan's
    EXPECT_FALSE(item(kCmdExtractFramePid)->isEnabled());  // version 2 has no indices
    EXPECT_TRUE(item(kCmdCheckerboard)->isChecked());
    EXPECT_TRUE(item(kCmdPlaySpeed0 + 1)->isChecked());  // 10 frames a second
    EXPECT_FALSE(item(kCmdPlaySpeed0)->isChecked());

    // An item runs its command, as the pop-up's does.
    item(kCmdCheckerboard)->trigger();
    EXPECT_FALSE(mainWindow.settings().workspace.checkerboard);
    EXPECT_FALSE(item(kCmdCheckerboard)->isChecked());
}

TEST_F(Workspace, TheBarsFrameTheClassicLayoutAndCanAllBeHidden) {
    // Shown: the menu bar and toolbar above the classic controls, the status bar below them,
    // and the room between them the classic 800 × 600.
    const int top = mainWindow.topBarsHeight();
    const int bottom = mainWindow.bottomBarHeight();
    ASSERT_GT(top, 20);
    ASSERT_GT(bottom, 10);
    EXPECT_EQ(mainWindow.size(), QSize(800, 600 + top + bottom));
    EXPECT_EQ(mainWindow.clientSize(), QSize(800, 600));
    QWidget* picture = mainWindow.findChild<QWidget*>(QStringLiteral("picture"));
    EXPECT_EQ(picture->pos(), QPoint(10, 10 + top));
    EXPECT_EQ(mainWindow.canvas().viewRect().topLeft(), QPoint(170, 200 + top));
    EXPECT_EQ(mainWindow.statusBar().geometry(), QRect(0, 600 + top, 800, bottom));
    // Every button has a picture; the captions show beside them when the window has the room.
    QToolBar& tools = mainWindow.bars().toolBar();
    for (const QAction* action : tools.actions())
        EXPECT_TRUE(action->isSeparator() || !action->icon().isNull())
            << action->text().toStdString();
    EXPECT_EQ(tools.toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_LE(tools.sizeHint().width(), 800);
    mainWindow.bars().fitToolBar(1600);
    EXPECT_EQ(tools.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_LE(tools.sizeHint().width(), 1600);
    mainWindow.bars().fitToolBar(800);

    // All hidden: the classic window, at its classic size and places.
    mainWindow.settings().workspace.menuBar = false;
    mainWindow.settings().workspace.toolBar = false;
    mainWindow.settings().workspace.statusMessages = false;
    mainWindow.applyWorkspace();
    EXPECT_EQ(mainWindow.topBarsHeight(), 0);
    EXPECT_EQ(mainWindow.bottomBarHeight(), 0);
    EXPECT_TRUE(mainWindow.bars().menuBar().isHidden());
    EXPECT_TRUE(mainWindow.bars().toolBar().isHidden());
    EXPECT_TRUE(mainWindow.statusBar().isHidden());
    EXPECT_EQ(mainWindow.size(), QSize(800, 600));
    EXPECT_EQ(picture->pos(), QPoint(10, 10));
    EXPECT_EQ(mainWindow.canvas().viewRect().topLeft(), QPoint(170, 200));
    // Successes are boxes again.
    mainWindow.openPath(Q(dir.file("two.npk")));
    EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{QStringLiteral("读取完毕！")});

    // The menu bar alone keeps the status bar for the zoom.
    mainWindow.settings().workspace.menuBar = true;
    mainWindow.applyWorkspace();
    EXPECT_FALSE(mainWindow.bars().menuBar().isHidden());
    EXPECT_FALSE(mainWindow.statusBar().isHidden());
    EXPECT_EQ(mainWindow.clientSize(), QSize(800, 600));
}

TEST_F(Workspace, SplittersResizeTheListsWithinLimitsAndAreKeptInTheProfile) {
    const QString profile = Q(dir.file("profile.ini"));
    vantor::ByteStream::fromText("/out\r\n/game\r\n").saveToFile(profile.toStdString());
    MainWindow window{platform, readEditorSettings(profile)};
    window.layoutControls(1200, 900);
    const int top = window.topBarsHeight();
    const struct {
        const char* handle;
        QPoint by;
        int sideWidth;
        int listHeight;
    } cases[] = {
        {"sideSplitter", {120, 0}, 270, 140},
        {"listSplitter", {0, 60}, 270, 200},
        {"sideSplitter", {-500, 0}, vantor::kMinSideWidth, 200},  // the list keeps its width
        {"listSplitter",
         {0, 5000},
         vantor::kMinSideWidth,
         900 - top - window.bottomBarHeight() - 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        auto* handle = window.findChild<QWidget*>(QString::fromUtf8(c.handle));
        ASSERT_NE(handle, nullptr);
        const QPoint from = handle->rect().center();
        test::MouseDrag(handle, from, from + c.by);
        EXPECT_EQ(window.imgList().width(), c.sideWidth);
        EXPECT_EQ(window.frameList().height(), c.listHeight);
        const QRect canvas = window.canvas().viewRect();
        EXPECT_EQ(canvas.left(), c.sideWidth + 20);
        EXPECT_EQ(canvas.top(), top + c.listHeight + 60);
        const vantor::WorkspaceSettings kept = vantor::readWorkspaceSettings(profile.toStdString());
        EXPECT_EQ(kept.sideWidth, c.sideWidth);
        EXPECT_EQ(kept.listHeight, c.listHeight);
    }
}

TEST_F(Workspace, DraggedRowsMoveAsOneUndoableStepEach) {
    // Frames 0 to 2 plain, frame 3 a link to frame 0.
    vantor::test::ImgBuilder b(2);
    for (std::uint8_t n = 0; n < 3; ++n) {
        vantor::test::ByteWriter pixel;
        pixel.pixel8888(Argb(255, n, 0, 0));
        b.plainFrame(vantor::test::samplePlainFrame(kArgb8888, 1, 1),
                     vantor::test::zlibBytes(pixel.bytes()));
    }
    b.linkFrame(0);
    test::WriteArchive(dir.file("three.npk"), {{"a.img", Loaded(b)},
                                               {"b.img", Loaded(vantor::test::sampleV2Img())},
                                               {"c.img", Loaded(vantor::test::sampleV4Img())}});
    mainWindow.openPath(Q(dir.file("three.npk")));
    mainWindow.resize(1000, 800);
    const ImgFile before = mainWindow.document().currentImg();
    QUndoStack& history = mainWindow.document().history().stack();
    const int steps = history.count();

    // Frame 0 dropped on row 2: the link follows it to its new number.
    RowList& frames = mainWindow.frameList();
    test::MouseDrag(frames.viewport(), frames.rowRect(0).center(), frames.rowRect(2).center());
    const ImgFile& moved = mainWindow.document().currentImg();
    EXPECT_EQ(history.count(), steps + 1);
    EXPECT_EQ(moved.frames[3].linkTarget, 2);
    EXPECT_EQ(frames.getSelectionMark(), 2);
    EXPECT_EQ(mainWindow.statusBar().currentMessage(),
              QStringLiteral("贴图0已移到第2帧，1个链接帧随之改指原来的贴图"));
    history.undo();
    EXPECT_TRUE(vantor::test::sameImg(mainWindow.document().currentImg(), before));

    // An entry dropped on the last row.
    RowList& entries = mainWindow.imgList();
    test::MouseDrag(entries.viewport(), entries.rowRect(0).center(), entries.rowRect(2).center());
    EXPECT_EQ(mainWindow.document().npk().entry(2).name, "a.img");
    EXPECT_EQ(mainWindow.document().npk().entry(0).name, "b.img");
    EXPECT_EQ(entries.getSelectionMark(), 2);
    history.undo();
    EXPECT_EQ(mainWindow.document().npk().entry(0).name, "a.img");
    // A short wiggle is a click, not a move.
    test::MouseDrag(entries.viewport(), entries.rowRect(1).center(),
                    entries.rowRect(1).center() + QPoint(1, 1));
    EXPECT_EQ(mainWindow.document().npk().entry(1).name, "b.img");
}

TEST_F(Workspace, ListsShowThumbnailsMadeOnAWorkerAndColourSwatches) {
    mainWindow.openPath(Q(dir.file("two.npk")));
    const auto decoration = [](RowList& list, int row) {
        return list.model()->data(list.model()->index(row, 0), Qt::DecorationRole);
    };
    // The IMG list's rows and the frame list's: asked first, drawn once made. The first IMG's
    // frame 1 is a link to frame 0, so both frames show its first pixel, opaque red, as the IMG's
    // row does.
    for (RowList* list : {&mainWindow.imgList(), &mainWindow.frameList()}) {
        for (int row = 0; row < 2; ++row) {
            if (list == &mainWindow.imgList() && row == 1) continue;  // another IMG
            QVariant shown = decoration(*list, row);
            ASSERT_TRUE(test::PumpUntil([&] {
                shown = decoration(*list, row);
                return shown.value<QImage>().pixelColor(0, 0).alpha() != 0;
            })) << row;
            EXPECT_EQ(shown.value<QImage>().pixelColor(0, 0), QColor(200, 10, 20)) << row;
        }
    }
    // The colour list of the version-4 IMG: a swatch per colour.
    mainWindow.selectImg(1);
    ASSERT_GT(mainWindow.colorList().itemCount(), 0);
    const vantor::Argb first = mainWindow.document().currentImg().palettes[0][0];
    EXPECT_EQ(decoration(mainWindow.colorList(), 0).value<QColor>(),
              QColor(first.red, first.green, first.blue));

    // Switched off, the lists are text alone.
    mainWindow.settings().workspace.thumbnails = false;
    mainWindow.applyWorkspace();
    EXPECT_FALSE(decoration(mainWindow.colorList(), 0).isValid());
    EXPECT_FALSE(decoration(mainWindow.imgList(), 0).isValid());
}

}  // namespace
}  // namespace vantor::ui
