// The colour table on the real platform: a right click on the colour list opens its pop-up,
// "颜色表..." the table; four colours are clicked, the hue slider is dragged with the mouse and
// let go (one step), the IMG confirmed and the archive saved; the saved palette is read back.
// Set VANTOR_SHOTS to a folder to keep pictures of the colour table and the colour-adjustment
// dialog on a 64-colour palette.

#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "ui_xvfb/message_answerer.h"

#include "editing/palette_editing_table.h"
#include "pixels/hsv.h"
#include "test_support/named_child.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/dialogs/colour_table_dialog.h"
#include "ui/dialogs/hsv_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/qt_platform.h"
#include "ui/ui_test_support.h"
#include "ui_xvfb/shown_window.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

// 64 colours round the hue circle, a few of them half transparent.
Palette Rainbow() {
    Palette p;
    for (int i = 0; i < 64; ++i) {
        Argb c(i % 8 == 7 ? 128 : 255, 0, 0, 0);
        hsvToRgb(Hsv{i * 360 / 64, 0.8, 0.4 + 0.6 * (i % 4) / 3.0}, c);
        p.push_back(c);
    }
    return p;
}

QPoint HandleCentre(QSlider& slider) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.upsideDown = slider.orientation() == Qt::Vertical;
    return slider.style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
        .center();
}

TEST(RealWindow, ColourTableHueShiftOfFourColoursIsSaved) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));  // a real X display
    vantor::test::TempDir dir;
    const std::string path = dir.file("doc.npk");
    const std::vector<std::uint8_t> indices = {0, 1, 2, 3};
    const Palette start = Rainbow();
    NpkPack archive = test::ArchiveOf(
        {{"v4.img", test::Loaded(vantor::test::ImgBuilder(4).palette(start).plainFrame(
                        vantor::test::samplePlainFrame(kArgb1555, 2, 2),
                        vantor::test::zlibBytes(indices)))}});
    ASSERT_TRUE(saveFile(archive, path));

    QtPlatform platform;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    ASSERT_TRUE(ShowActive(mainWindow, {1000, 740}));
    ASSERT_TRUE(OpenArchiveFile(mainWindow, path));
    ASSERT_EQ(mainWindow.colorList().itemCount(), 64);

    // Right click on colour 5, "颜色表...".
    vantor::ui::RowList& list = mainWindow.colorList();
    WhenPopupOpens([&](QMenu& shown) {
        QMenu* menu = &shown;
        QAction* open = findAction(*menu, kCmdColorTable);
        ASSERT_NE(open, nullptr);
        ChooseInMenu(*menu, open);
    });
    const QPoint row = list.rowRect(5).center();
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, row);
    QContextMenuEvent request(QContextMenuEvent::Mouse, row, list.viewport()->mapToGlobal(row));
    QApplication::sendEvent(list.viewport(), &request);
    auto* table = ShownDialog<ColourTableDialog>(mainWindow);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table));
    EXPECT_FALSE(list.isEnabled());

    // Four colours clicked in the grid: 0, 9, 17 and 40.
    const int chosen[] = {0, 9, 17, 40};
    for (const int k : chosen)
        QTest::mouseClick(&table->grid(), Qt::LeftButton, {}, {k % 16 * 20 + 10, k / 16 * 20 + 10});
    for (const int k : chosen)
        EXPECT_TRUE(table->table().isSelected(k)) << k;

    // The hue slider dragged up with the mouse and let go: one step.
    QSlider& hue = Named<QSlider>(*table, "slider1");
    const int before = mainWindow.document().history().stack().index();
    const QPoint grab = HandleCentre(hue);
    QTest::mousePress(&hue, Qt::LeftButton, {}, grab);
    for (int dy = 4; dy <= 40; dy += 4)
        QTest::mouseMove(&hue, grab - QPoint(0, dy), 10);
    EXPECT_EQ(mainWindow.document().history().stack().index(), before);  // a drag is no step
    const int a = hue.value();
    EXPECT_GT(a, 0);
    Shot(*table, "colour_table.png");
    QTest::mouseRelease(&hue, Qt::LeftButton, {}, grab - QPoint(0, 40));
    EXPECT_EQ(mainWindow.document().history().stack().index(), before + 1);
    Palette expected = start;
    for (const int k : chosen)
        expected[static_cast<std::size_t>(k)] =
            colorTableAdjust(start[static_cast<std::size_t>(k)], ColorTableMode::kHsv, a, 0, 0);
    EXPECT_EQ(mainWindow.document().currentImg().palettes[0], expected);
    QTest::mouseClick(&Named<QPushButton>(*table, "hide"), Qt::LeftButton);
    EXPECT_FALSE(table->isVisible());
    EXPECT_TRUE(list.isEnabled());

    // The colour-adjustment dialog on the same palette, seen with a shift in its preview.
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdAdjustColors));
    auto* adjust = mainWindow.findChild<HsvDialog*>();
    ASSERT_NE(adjust, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(adjust));
    for (const int k : {1, 2, 3, 5, 8})
        Named<QListWidget>(*adjust, "colours").item(k)->setSelected(true);
    Named<QSlider>(*adjust, "slider1").setValue(120);
    Shot(*adjust, "colour_adjust.png");
    QTest::mouseClick(&Named<QPushButton>(*adjust, "cancel"), Qt::LeftButton);
    EXPECT_EQ(mainWindow.document().currentImg().palettes[0], expected);

    MessageAnswerer answers;

    ImgFile img;
    ASSERT_TRUE(ConfirmSaveAndReadBack(mainWindow, answers, path, 0, img));
    ASSERT_EQ(img.palettes.size(), 1u);
    EXPECT_EQ(img.palettes[0], expected);
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.workers().running() == 0; }));
    mainWindow.hide();
    QTest::qWait(50);
}

}  // namespace
}  // namespace vantor::ui
