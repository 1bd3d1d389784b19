// The window in each language on the real platform: every dialog and tool opened, every pop-up
// menu and the menu bar built, a message box and Qt's own file chooser shown, and every caption,
// label, header, button, item and menu entry read. In English none holds a Chinese character; in
// Chinese none holds an English word but the names of formats and the like. The data shown (file
// and entry names) is plain ASCII, so any Chinese found is a text left untranslated.
// CTest runs the English test with VANTOR_TEST_LANGUAGE=en.

#include <cstdlib>
#include <string_view>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "test_support/img_builder.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/document_files.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/workspace_bars.h"
#include "ui/platform/qt_platform.h"
#include "ui_xvfb/message_answerer.h"
#include "ui_xvfb/shown_window.h"

namespace vantor::ui {
namespace {

struct Shown {
    QString where;  // the window or menu it was found in
    QString text;
};

void addMenu(const QMenu& menu, const QString& where, std::vector<Shown>& out) {
    out.push_back({where, menu.title()});
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        out.push_back({where, action->text()});
        if (action->menu() != nullptr) addMenu(*action->menu(), where, out);
    }
}

// Every text `window` and its controls show.
void addWindow(const QWidget& window, std::vector<Shown>& out) {
    const QString where = window.objectName() + u' ' + window.windowTitle();
    out.push_back({where, window.windowTitle()});
    for (const QLabel* label : window.findChildren<QLabel*>())
        out.push_back({where, label->text()});
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        out.push_back({where, button->text()});
    for (const QGroupBox* box : window.findChildren<QGroupBox*>())
        out.push_back({where, box->title()});
    for (const QComboBox* box : window.findChildren<QComboBox*>()) {
        // The language choice names each language in its own words.
        if (box->objectName() == QStringLiteral("language")) continue;
        for (int i = 0; i < box->count(); ++i)
            out.push_back({where, box->itemText(i)});
    }
    for (const QHeaderView* header : window.findChildren<QHeaderView*>()) {
        if (header->model() == nullptr) continue;
        for (int s = 0; s < header->count(); ++s)
            out.push_back(
                {where, header->model()->headerData(s, header->orientation()).toString()});
    }
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->toolTip().isEmpty()) out.push_back({where, w->toolTip()});
        if (!w->accessibleName().isEmpty()) out.push_back({where, w->accessibleName()});
    }
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
        for (const QAction* action : bar->actions())
            if (action->menu() != nullptr) addMenu(*action->menu(), where, out);
}

bool english() {
    const char* language = std::getenv("VANTOR_TEST_LANGUAGE");
    return language != nullptr && std::string_view(language) == "en";
}

// Everything the editor shows in the language the test program speaks.
std::vector<Shown> everythingShown() {
    vantor::test::TempDir dir;
    const std::string archive = dir.file("all.npk");
    test::WriteArchive(archive, {{"a/v2.img", test::Loaded(vantor::test::sampleV2Img())},
                                 {"b/v4.img", test::Loaded(vantor::test::sampleV4Img())},
                                 {"c/v5.img", test::Loaded(vantor::test::sampleV5Img())},
                                 {"d/v6.img", test::Loaded(vantor::test::sampleV6Img())}});
    QtPlatform platform;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    MessageAnswerer answers;
    std::vector<Shown> shown;
    EXPECT_TRUE(ShowActive(mainWindow, {1000, 740}));

    // Qt's own file chooser, then the archive opened as Open does.
    QTimer::singleShot(500, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        addWindow(*chooser, shown);
        chooser->reject();
    });
    mainWindow.triggerCommand(kCmdOpen);
    mainWindow.openPath(QString::fromStdString(archive));

    // Every dialog and tool, each on an IMG it applies to, with a row marked in each list.
    const auto on = [&](int img, std::initializer_list<int> commands) {
        mainWindow.document().discardImgChanges();
        mainWindow.selectImg(img);
        for (RowList* list :
             {&mainWindow.frameList(), &mainWindow.colorList(), &mainWindow.textureList()}) {
            if (list->itemCount() > 0) list->selectOnly(0);
        }
        for (const int id : commands)
            mainWindow.triggerCommand(id);
        QTest::qWait(100);
        // Each window as this IMG left it, and (with VANTOR_SHOTS) its picture.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || window == &mainWindow) continue;
            addWindow(*window, shown);
            const QString name = QStringLiteral("%1_%2_%3.png")
                                     .arg(english() ? QStringLiteral("en") : QStringLiteral("zh"))
                                     .arg(img)
                                     .arg(window->metaObject()->className())
                                     .remove(QStringLiteral("vantor::ui::"));
            Shot(*window, name.toUtf8().constData());
        }
    };
    on(0,
       {kCmdNew, kCmdSettings, kCmdInsertImg, kCmdRenameImg, kCmdConvertImg, kCmdAddFrame,
        kCmdReplaceFrame, kCmdFrameParameters, kCmdQuickBasePoint, kCmdExpandFrames, kCmdExportGif,
        kCmdImgLocator, kCmdPictureFinder, kCmdNpkDictionary, kCmdFittingRoom, kCmdAbout,
        kCmdDeleteFrame});
    on(1, {kCmdAddColor, kCmdColorTable, kCmdAdjustColors, kCmdDeleteColor});
    on(2, {kCmdAddTexture, kCmdReplaceTexture});
    on(3, {kCmdReplaceColor});
    addWindow(mainWindow, shown);
    Shot(mainWindow, english() ? "en_main.png" : "zh_main.png");

    // Every pop-up menu.
    for (int popup = kPopupMain; popup <= kPopupConfirm; ++popup) {
        const std::unique_ptr<QMenu> menu =
            buildMenu(popupLayout(popup), mainWindow.actionTable(), &mainWindow);
        addMenu(*menu, popupLayout(popup).name, shown);
    }
    // What the message boxes and the status bar said.
    for (const QString& text : answers.texts)
        shown.push_back({QStringLiteral("message"), text});
    for (const QString& text : answers.buttons)
        shown.push_back({QStringLiteral("message button"), text});
    mainWindow.document().discardImgChanges();
    return shown;
}

const QRegularExpression kChinese(
    QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}"
                   "\\x{ff00}-\\x{ffef}]"));

TEST(EnglishWindow, NoControlMenuOrMessageHoldsAChineseCharacter) {
    const std::vector<Shown> shown = everythingShown();
    ASSERT_GT(shown.size(), 500u);
    for (const Shown& s : shown)
        EXPECT_FALSE(s.text.contains(kChinese))
            << s.where.toStdString() << ": " << s.text.toStdString();
    // A few that a person would look for first.
    const auto has = [&](const QString& text) {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const Shown& s) { return s.text == text; });
    };
    for (const char* text : {"&File", "&Edit", "F&rame", "Te&xture", "&Colour", "&View", "&Tools",
                             "&Help", "Settings", "Opened.", "OK", "Cancel"})
        EXPECT_TRUE(has(QString::fromUtf8(text))) << text;
}

TEST(ChineseWindow, NoControlMenuOrMessageHoldsAnEnglishWord) {
    const std::vector<Shown> shown = everythingShown();
    ASSERT_GT(shown.size(), 500u);
    // Names of formats, programs and fields that the Chinese texts use as they are.
    const QStringList names = {
        QStringLiteral("IMG"),    QStringLiteral("NPK"),       QStringLiteral("DDS"),
        QStringLiteral("PNG"),    QStringLiteral("GIF"),       QStringLiteral("WebP"),
        QStringLiteral("ARGB"),   QStringLiteral("RGBA"),      QStringLiteral("RGB"),
        QStringLiteral("HSV"),    QStringLiteral("ACT"),       QStringLiteral("CID"),
        QStringLiteral("act"),    QStringLiteral("cid"),       QStringLiteral("pid"),
        QStringLiteral("dds"),    QStringLiteral("png"),       QStringLiteral("img"),
        QStringLiteral("npk"),    QStringLiteral("Photoshop"), QStringLiteral("Vantor"),
        QStringLiteral("WIKI"),   QStringLiteral("DXT"),       QStringLiteral("MPL"),
        QStringLiteral("IMPACK"), QStringLiteral("IMGV"),      QStringLiteral("DDSID"),
        QStringLiteral("CLR"),    QStringLiteral("PIC"),       QStringLiteral("lay"),
        QStringLiteral("darken"), QStringLiteral("multiply"),  QStringLiteral("color"),
        QStringLiteral("burn"),   QStringLiteral("linear"),    QStringLiteral("lighten"),
        QStringLiteral("screen"), QStringLiteral("dodge"),     QStringLiteral("over"),
        QStringLiteral("hard"),   QStringLiteral("light"),     QStringLiteral("soft"),
        QStringLiteral("vivid"),  QStringLiteral("pin"),       QStringLiteral("mix"),
        QStringLiteral("differ"), QStringLiteral("all"),       QStringLiteral("json"),
        QStringLiteral("out"),    QStringLiteral("tmp"),       QStringLiteral("vantor"),
        QStringLiteral("test"),   QStringLiteral("game"),      QStringLiteral("English"),
        QStringLiteral("Ctrl"),   QStringLiteral("Shift"),     QStringLiteral("Alt"),
        QStringLiteral("Return"), QStringLiteral("Ins"),       QStringLiteral("Del"),
    };
    const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    const QRegularExpression path(QStringLiteral("\\S*/\\S*"));
    for (const Shown& s : shown) {
        const QString text = QString(s.text).remove(path);  // data: the test's files
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const QString found = it.next().captured();
            EXPECT_TRUE(names.contains(found))
                << s.where.toStdString() << ": " << s.text.toStdString() << " ("
                << found.toStdString() << ")";
        }
    }
}

}  // namespace
}  // namespace vantor::ui
