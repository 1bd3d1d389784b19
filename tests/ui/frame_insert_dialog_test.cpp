// FrameInsertDialog: the frame dialog's presets, its checks with their messages, and inserting and
// replacing frames of every kind as one undoable step.

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "codecs/palette_files.h"
#include "codecs/png_file.h"
#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "context_fixture.h"
#include "scripted_platform.h"
#include "test_support/named_child.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/frame_commands.h"
#include "ui/context/selection.h"
#include "ui/dialogs/frame_insert_dialog.h"
#include "ui/document/editor_document.h"
#include "ui_test_support.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

using test::Loaded;
using test::ScriptedPlatform;

// Gives a form in which whole IMGs can be compared before and after an edit, and after undo.
std::vector<std::uint8_t> BytesOf(const ImgFile& img) {
    ByteStream bytes;
    EXPECT_TRUE(serialize(img, bytes));
    const auto b = bytes.bytes();
    return {b.begin(), b.end()};
}

// A 2 × 1 picture of one colour.
PixelMatrix Solid(std::uint8_t red) {
    PixelMatrix p;
    p.allocate(2, 1);
    for (Argb& c : p.pixels())
        c = Argb(255, red, 0, 0);
    return p;
}

// Version 2: frames 0 to 2 pictures, frame 3 a link to frame 1.
ImgFile FourFrames() {
    ImgFile img;
    createImg(img, 2);
    for (std::uint8_t f = 0; f < 3; ++f) {
        FrameInfo info;
        ByteStream data;
        makeFrame(img, Solid(static_cast<std::uint8_t>(10 * f)), info, data);
        appendFrame(img, info, data);
    }
    FrameInfo link;
    link.format = kLink;
    link.linkTarget = 1;
    insertFrame(img, 3, link, ByteStream());
    return img;
}

// Drives the dialog through the registered commands or its own open functions. The IMG numbers in
// the tests are positions in the archive below: 0 is version 2, 1 is version 4, 2 is version 5, 3
// is version 6, and 4 is a version-5 IMG without textures.
class FrameInsertDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ImgFile v5NoTextures;
        createImg(v5NoTextures, 5);
        registerFrameCommands(editor.context);
        editor.document.openArchive(
            test::ArchiveOf({{"four.img", FourFrames()},
                             {"v4.img", Loaded(vantor::test::sampleV4Img())},
                             {"v5.img", Loaded(vantor::test::sampleV5Img())},
                             {"v6.img", Loaded(vantor::test::sampleV6Img())},
                             {"bare5.img", v5NoTextures}}),
            QStringLiteral("x.npk"), false);
        // The test works on the dialog that belongs to the window rather than on one of its own. A
        // failed assertion here keeps the test body from running with a null pointer.
        dialog = editor.shell.window.findChild<FrameInsertDialog*>();
        ASSERT_NE(dialog, nullptr);
    }
    // Document and selection are separate, so both are set: the IMG is loaded, then chosen in its
    // list, then the frame is marked with no further rows selected. Frame -1 means no mark.
    void Select(int img, int frame) {
        editor.document.loadImg(img);
        editor.selection.selectOnly(Selection::List::kImg, img);
        editor.selection.set(Selection::List::kFrame, {frame, {}});
    }
    // The handler is called explicitly because setCurrentIndex emits no activated() signal, and no
    // change signal either when the index is already current.
    void Choose(int index) {
        dialog->kindList().setCurrentIndex(index);
        dialog->onKindChanged();
    }
    void set(const char* id, const QString& text) { Named<QLineEdit>(*dialog, id).setText(text); }
    // Returns the full path as the path field expects it, inside the temporary folder.
    QString Png(const char* name, const PixelMatrix& picture) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(writePng(picture, path));
        return QString::fromStdString(path);
    }

    // Declared first, so the folder outlives the editor that reads files from it.
    vantor::test::TempDir dir;
    test::EditorFixture editor{EditorSettings{QStringLiteral("/out"), QString()}};
    // Refers into editor and so has to be declared after it.
    ScriptedPlatform& platform = editor.platform;
    FrameInsertDialog* dialog = nullptr;
};

// Opens the dialog on different marks and IMG versions and checks what is filled in, checked and
// enabled before the user does anything.
TEST_F(FrameInsertDialogTest, OpeningPresetsThePositionAndTheKinds) {
    const struct Case {
        // Of frames 0 to 3, the first offers only "after" and the last only "before"; a frame with
        // neighbours on both sides offers both. The end is available in every case.
        int mark;
        const char* checked;  // the checked position
        bool before, after;   // enabled
    } cases[] = {
        {-1, "atEnd", false, false},
        {0, "after", false, true},
        {3, "before", true, false},
        {1, "before", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        Select(0, c.mark);
        ASSERT_TRUE(editor.actions.trigger(kCmdAddFrame));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("插入贴图"));
        EXPECT_TRUE(Named<QRadioButton>(*dialog, c.checked).isChecked());
        EXPECT_EQ(Named<QRadioButton>(*dialog, "before").isEnabled(), c.before);
        EXPECT_EQ(Named<QRadioButton>(*dialog, "after").isEnabled(), c.after);
        EXPECT_TRUE(Named<QRadioButton>(*dialog, "atEnd").isEnabled());
        // The list position and the kind happen to agree in version 2; the next table shows
        // versions where they do not.
        EXPECT_EQ(dialog->kindList().currentIndex(), 1);
        EXPECT_EQ(dialog->kind, 1);
        EXPECT_TRUE(Named<QLineEdit>(*dialog, "path").isEnabled());
        EXPECT_FALSE(Named<QLineEdit>(*dialog, "linkTarget").isEnabled());
    }

    // The kind lists of each version, in insert and replace labels.
    const struct Kinds {
        int img;
        QStringList insert;
        // The kind at list position 1. It is a number of its own, not the position: 2 stands for
        // index data in versions 4 and 6, 3 for a reference to a known texture in version 5.
        int secondKind;
    } kinds[] = {
        {1,
         {QStringLiteral("插入指向型索引项"), QStringLiteral("插入图片型索引项(基于索引)"),
          QStringLiteral("插入图片型索引项(基于PNG文件)")},
         2},
        {2,
         {QStringLiteral("插入指向型索引项"),
          QStringLiteral("插入DDS图片型索引项(基于已知DDS引用)"),
          QStringLiteral("插入DDS图片型索引项(基于PNG文件)")},
         3},
        {3, {QStringLiteral("插入指向型索引项"), QStringLiteral("插入图片型索引项(基于索引)")}, 2},
    };
    for (const Kinds& k : kinds) {
        Select(k.img, 0);
        dialog->openForInsert();
        // Collected in order, so that missing, extra and swapped entries all fail the comparison.
        QStringList labels;
        for (int i = 0; i < dialog->kindList().count(); ++i)
            labels += dialog->kindList().itemText(i);
        EXPECT_EQ(labels, k.insert);
        EXPECT_EQ(dialog->kind, k.secondKind);
    }

    // Replacing a link frame starts on the link kind, with its target filled in.
    Select(0, 3);
    ASSERT_TRUE(editor.actions.trigger(kCmdReplaceFrame));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("替换贴图"));
    EXPECT_EQ(dialog->kindList().itemText(0), QStringLiteral("替换为指向型索引项"));
    EXPECT_EQ(dialog->kind, 0);
    EXPECT_EQ(Named<QLineEdit>(*dialog, "linkTarget").text(), QStringLiteral("1"));
    // A replacement takes the place of the marked frame, so no position can be chosen.
    for (const char* id : {"before", "after", "atEnd"})
        EXPECT_FALSE(Named<QRadioButton>(*dialog, id).isEnabled());
}

TEST_F(FrameInsertDialogTest, BadInputGetsItsMessageAndChangesNothing) {
    // A readable image file that is nevertheless refused, because it is greyscale. It tests a
    // different condition from the missing file.
    QImage grey(2, 2, QImage::Format_Grayscale8);
    grey.fill(128);
    ASSERT_TRUE(grey.save(QString::fromStdString(dir.file("grey.png"))));
    // The size says 2 × 2, which needs four indices, but only three are written.
    ASSERT_TRUE(writePid(2, 2, std::vector<std::uint8_t>{0, 1, 2}, dir.file("short.pid")));
    ByteStream::fromText("not index data at all").saveToFile(dir.file("bad.pid"));
    PixelMatrix many;
    many.allocate(300, 1);
    // Red repeats after 255 while green goes from 0 to 1, so pixels 0 and 256 still differ and all
    // 300 colours are distinct.
    for (std::uint32_t x = 0; x < 300; ++x)
        many.at(0, x) =
            Argb(255, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8), 1);
    const QString manyColours = Png("many.png", many);

    // The common ending of the messages about a link to a link; each case puts the frame number in
    // front.
    const QString linkedAfter =
        QStringLiteral("的索引项是指向型索引项喵！\r\n不能再由其他指向型索引项去指向它喵！");
    const struct Case {
        const char* name;
        // The mark also decides the numbers a link is checked against, since those are the numbers
        // after the insertion. Marked at 2, the new frame pushes the present link from 3 to 4, so
        // target 4 is refused. At the end, 4 is the new frame itself.
        int img, mark;
        bool replace;
        // A position in the kind list, whose meaning depends on the version: 1 is a PNG file in
        // version 2, index data in versions 4 and 6, and a texture reference in version 5; 2 is
        // the PNG file in versions 4 and 5.
        int kindIndex;
        // Checking a button from code works even when it is disabled. With no mark and "before",
        // the new frame lands at 0, so a link to 0 would point at itself.
        const char* position;  // for insert: the position button to check; nullptr: the preset
        // Field name and text, as typed. Text that is no plain number is quoted unchanged in the
        // message, as with "5x".
        std::vector<std::pair<const char*, QString>> edits;
        // Exactly one message is expected, even when several rules are broken: replacing link
        // frame 3 by a link to 3 reports that 3 is already a link, not that it points at itself.
        QString message;
        // Used unless a case names another; the two cases of unrecognised index data do, with an
        // exclamation mark added.
        QString caption = QStringLiteral("提示喵");
    } cases[] = {
        {"insert a link at the end pointing at itself",
         0,
         -1,
         false,
         0,
         "atEnd",
         {{"linkTarget", QStringLiteral("4")}},
         QStringLiteral("添加该索引项后，ID为4") + linkedAfter},
        {"insert a link to a frame that would not exist",
         0,
         1,
         false,
         0,
         0,
         {{"linkTarget", QStringLiteral("5x")}},
         QStringLiteral("添加该索引项后，不存在ID为5x的索引项喵！")},
        {"insert at 2 a link to 3 checks the present frame 2",
         0,
         2,
         false,
         0,
         0,
         {{"linkTarget", QStringLiteral("4")}},
         QStringLiteral("添加该索引项后，ID为4") + linkedAfter},
        {"insert a link with no frame selected",
         0,
         -1,
         false,
         0,
         "before",
         {{"linkTarget", QStringLiteral("0")}},
         QStringLiteral("添加该索引项后，ID为0") + linkedAfter},
        {"replace by a link to itself",
         0,
         2,
         true,
         0,
         0,
         {{"linkTarget", QStringLiteral("2")}},
         QStringLiteral("指向型索引项不能指向自己喵！")},
        {"replace by a link to a link frame",
         0,
         3,
         true,
         0,
         0,
         {{"linkTarget", QStringLiteral("3")}},
         QStringLiteral(
             "ID为3的索引项已经是指向型索引项喵！\r\n不能再由其他指向型索引项去指向它喵！")},
        {"replace by a link to a missing frame",
         0,
         0,
         true,
         0,
         0,
         {{"linkTarget", QStringLiteral("-1")}},
         QStringLiteral("不存在ID为-1的索引项喵！")},
        {"a PNG that cannot be read",
         0,
         0,
         false,
         1,
         0,
         {{"path", QString::fromStdString(dir.file("missing.png"))}},
         QStringLiteral("读取PNG文件失败喵！")},
        {"a greyscale PNG",
         0,
         0,
         false,
         1,
         0,
         {{"path", QString::fromStdString(dir.file("grey.png"))}},
         QStringLiteral("读取PNG文件失败喵！")},
        {"one unreadable file among several",
         0,
         0,
         false,
         1,
         0,
         {{"path", u'"' + Png("a.png", Solid(1)) + QStringLiteral("\" \"") +
                       QString::fromStdString(dir.file("grey.png")) + u'"'}},
         QStringLiteral("读取PNG文件失败喵！")},
        {"more than 256 colours in a version-4 IMG",
         1,
         0,
         false,
         2,
         0,
         {{"path", manyColours}},
         QStringLiteral("颜色表溢出，确保插入的PNG所含颜色与该IMG调色板所含颜色总数小于256！")},
        {"index data that cannot be read",
         1,
         0,
         false,
         1,
         0,
         {{"path", QString::fromStdString(dir.file("missing.pid"))}},
         QStringLiteral("无法读取文件喵！")},
        {"index data not recognised",
         1,
         0,
         false,
         1,
         0,
         {{"path", QString::fromStdString(dir.file("bad.pid"))}},
         QStringLiteral("该PID未能识别喵！"),
         QStringLiteral("提示喵！")},
        {"index data of the wrong size",
         3,
         0,
         false,
         1,
         0,
         {{"path", QString::fromStdString(dir.file("short.pid"))}},
         QStringLiteral("该PID未能识别喵！"),
         QStringLiteral("提示喵！")},
        {"a texture number past the last texture",
         4,
         -1,
         false,
         1,
         0,
         {{"texture", QStringLiteral("0")}},
         QStringLiteral("不存在ID为0的DDS图像喵！\r\n最大的DDS图像ID为-1喵！")},
        {"a rectangle out of order",
         2,
         0,
         false,
         1,
         0,
         {{"texture", QStringLiteral("0")},
          {"left", QStringLiteral("2")},
          {"top", QStringLiteral("2")},
          {"right", QStringLiteral("2")},
          {"bottom", QStringLiteral("4")}},
         QStringLiteral("右下角的坐标两点必须都大于左上角的坐标喵！")},
        {"a rectangle outside the texture",
         2,
         0,
         false,
         1,
         0,
         {{"texture", QStringLiteral("0")},
          {"left", QStringLiteral("0")},
          {"top", QStringLiteral("0")},
          {"right", QStringLiteral("5")},
          {"bottom", QStringLiteral("4")}},
         QStringLiteral("所有坐标点必须都位于DDS图像内喵！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.img, c.mark);
        if (c.replace) {
            dialog->openForReplace();
        } else {
            dialog->openForInsert();
        }
        // Opening presets the form, so kind, position and fields are filled in afterwards.
        Choose(c.kindIndex);
        if (c.position != nullptr) Named<QRadioButton>(*dialog, c.position).setChecked(true);
        for (const auto& [id, text] : c.edits)
            set(id, text);
        // Taken after the form is filled, so the comparison below covers perform() alone.
        const std::vector<std::uint8_t> before = BytesOf(editor.document.currentImg());
        const int steps = editor.document.history().stack().index();
        platform.ClearMessages();

        EXPECT_FALSE(dialog->perform());
        // Has to be fatal, as the next lines read the first message.
        ASSERT_EQ(platform.Messages().size(), 1u);
        EXPECT_EQ(platform.Messages()[0].text, c.message);
        EXPECT_EQ(platform.Messages()[0].caption, c.caption);
        EXPECT_EQ(BytesOf(editor.document.currentImg()), before);
        EXPECT_EQ(editor.document.history().stack().index(), steps);
        // The dialog stays open after a refusal, so the input can be corrected.
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(FrameInsertDialogTest, SeveralPngFilesBecomeConsecutiveFramesInNaturalOrder) {
    // The names hold 10, 2 and 1 and are entered in that order. Natural order gives 1, 2, 10,
    // where comparing character by character would put 10 before 2.
    const QString ten = Png("帧号10.png", Solid(100));
    const QString two = Png("帧号2.png", Solid(20));
    // Red 11 rather than 10, to tell this picture from frame 1 of the IMG.
    const QString one = Png("帧号1.png", Solid(10 + 1));
    Select(0, 0);
    dialog->openForInsert();  // after frame 0
    set("path", u'"' + ten + QStringLiteral("\" \"") + two + QStringLiteral("\" \"") + one + u'"');
    set("baseX", QStringLiteral("7"));
    platform.ClearMessages();
    ASSERT_TRUE(dialog->perform());
    EXPECT_FALSE(dialog->isVisible());
    // Success is reported through the shell, not through a message box.
    EXPECT_TRUE(platform.Messages().empty());
    EXPECT_EQ(editor.shell.successes, std::vector<QString>{QStringLiteral("插入成功喵！")});
    ASSERT_EQ(editor.document.currentImg().frames.size(), 7u);
    // Frame 0, then the three files as 11, 20 and 100, then the former frames 1 and 2. Number 6 is
    // the link, which the loop leaves out.
    const std::uint8_t reds[] = {0, 11, 20, 100, 10, 20};
    for (int f = 0; f < 6; ++f) {
        PixelMatrix p;
        ASSERT_TRUE(framePixels(editor.document.currentImg(), f, 0, p));
        EXPECT_EQ(p.at(0, 0).red, reds[f]) << f;
    }
    EXPECT_EQ(editor.document.currentImg().frames[1].baseX, 7);
    // The first of the new frames is marked, not the last.
    EXPECT_EQ(editor.selection.frame(), 1);
    EXPECT_EQ(static_cast<int>(editor.document.currentImg().frames.size()), 7);
    EXPECT_EQ(editor.document.history().stack().undoText(), QStringLiteral("插入贴图"));
    // One undo takes back all three frames. The expected bytes come from a newly built IMG, so
    // nothing may remain of the insertion.
    editor.document.history().stack().undo();
    EXPECT_EQ(BytesOf(editor.document.currentImg()), BytesOf(FourFrames()));
}

// Covers the accepted input for links, pictures, index data and texture references, and takes each
// result through undo and redo.
TEST_F(FrameInsertDialogTest, EveryKindInsertsOrReplacesAsOneStep) {
    // Four indices for 2 × 2 pixels, the complete counterpart of the short file in the previous
    // test.
    ASSERT_TRUE(writePid(2, 2, std::vector<std::uint8_t>{2, 1, 0, 2}, dir.file("ok.pid")));
    const QString png = Png("p.png", Solid(200));
    const struct Case {
        const char* name;
        int img, mark;
        bool replace;
        int kindIndex;
        std::vector<std::pair<const char*, QString>> edits;
        // One more than before for an insertion, the same number for a replacement: 4 stays 4 or
        // becomes 5 in the first IMG.
        std::size_t frames;  // afterwards
        // The marked frame itself when replacing, the number the new frame receives when
        // inserting. Inserting before frame 1 gives 1, and so does inserting after frame 0.
        int changed;         // the frame to look at
        std::function<void(const FrameInfo&)> check;
    } cases[] = {
        {"replace by a link",
         0,
         2,
         true,
         0,
         {{"linkTarget", QStringLiteral("0")}},
         4,
         2,
         [](const FrameInfo& f) {
             EXPECT_EQ(f.format, kLink);
             EXPECT_EQ(f.linkTarget, 0);
         }},
        {"insert a link before frame 1 to frame 0",
         0,
         1,
         false,
         0,
         {{"linkTarget", QStringLiteral("0")}},
         5,
         1,
         [](const FrameInfo& f) { EXPECT_EQ(f.linkTarget, 0); }},
        {"replace by a PNG picture",
         0,
         3,
         true,
         1,
         {{"path", png}},
         4,
         3,
         [](const FrameInfo& f) { EXPECT_EQ(f.format, kArgb8888); }},
        {"insert index data into version 4",
         1,
         0,
         false,
         1,
         {{"path", QString::fromStdString(dir.file("ok.pid"))}, {"baseY", QStringLiteral("-3")}},
         3,
         1,
         [](const FrameInfo& f) {
             // Index data becomes a zlib-compressed frame; its width comes from the file, while
             // the base point comes from the form and may be negative.
             EXPECT_EQ(f.format, kArgb1555);
             EXPECT_EQ(f.compression, kCompressionZlib);
             EXPECT_EQ(f.width, 2u);
             EXPECT_EQ(f.baseY, -3);
         }},
        {"insert a reference to the whole texture",
         2,
         0,
         false,
         1,
         {{"texture", QStringLiteral("0")},
          {"left", QStringLiteral("0")},
          {"top", QStringLiteral("0")},
          {"right", QStringLiteral("4")},
          {"bottom", QStringLiteral("4")}},
         3,
         1,
         [](const FrameInfo& f) {
             // Right and bottom are exclusive: 4 is accepted for this texture, where 5 was refused
             // above. The frame's width follows from the rectangle, 4 - 0 = 4.
             EXPECT_EQ(f.compression, kCompressionZlibTexture);
             EXPECT_EQ(f.right, 4u);
             EXPECT_EQ(f.width, 4u);
         }},
        {"a PNG into version 5 adds a texture",
         2,
         1,
         true,
         2,
         {{"path", png}},
         2,
         1,
         [](const FrameInfo& f) { EXPECT_EQ(f.textureIndex, 1u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.img, c.mark);
        if (c.replace) {
            dialog->openForReplace();
        } else {
            dialog->openForInsert();
        }
        Choose(c.kindIndex);
        for (const auto& [id, text] : c.edits)
            set(id, text);
        const std::vector<std::uint8_t> before = BytesOf(editor.document.currentImg());
        platform.ClearMessages();
        // Emptied for each case, as the comparison below expects exactly one success text.
        editor.shell.successes.clear();
        ASSERT_TRUE(dialog->perform());
        EXPECT_TRUE(platform.Messages().empty());
        EXPECT_EQ(editor.shell.successes,
                  std::vector<QString>{c.replace ? QStringLiteral("替换成功喵！")
                                                 : QStringLiteral("插入成功喵！")});
        ASSERT_EQ(editor.document.currentImg().frames.size(), c.frames);
        // For the PNG put into version 5, this frame has texture number 1: the picture became a
        // further texture beside number 0, which stays.
        c.check(editor.document.currentImg().frames[static_cast<std::size_t>(c.changed)]);
        const std::vector<std::uint8_t> after = BytesOf(editor.document.currentImg());
        // Undo has to reach the earlier bytes in a single step, and redo the bytes of the first
        // run.
        editor.document.history().stack().undo();
        EXPECT_EQ(BytesOf(editor.document.currentImg()), before);
        editor.document.history().stack().redo();
        EXPECT_EQ(BytesOf(editor.document.currentImg()), after);
        editor.document.history().stack().undo();
        // Undone and discarded, so the next case loads its IMG without a pending edit.
        editor.document.discardImgChanges();
    }
}

TEST_F(FrameInsertDialogTest, KeptLinksStayOnTheFrameTheyShowed) {
    // Frame 3 links to frame 1. Two PNG files inserted before frame 1 push it to 3: with
    // "保持链接帧的指向" on the link follows (now frame 5, to 3); off, it keeps its number.
    const QString files =
        u'"' + Png("a.png", Solid(1)) + QStringLiteral("\" \"") + Png("b.png", Solid(2)) + u'"';
    // Both settings run on the same IMG, and the undo and discard at the end bring it back in
    // between.
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        Select(0, 1);
        dialog->openForInsert();
        Choose(1);
        set("path", files);
        Named<QRadioButton>(*dialog, "before").setChecked(true);
        // Set explicitly in both rounds, so the outcome does not depend on what the dialog
        // presets.
        Named<QCheckBox>(*dialog, "keepLinks").setChecked(keep);
        editor.shell.notes.clear();
        const std::vector<std::uint8_t> before = BytesOf(editor.document.currentImg());
        ASSERT_TRUE(dialog->perform());
        const ImgFile& img = editor.document.currentImg();
        ASSERT_EQ(img.frames.size(), 6u);
        // With the box off, the target stays 1, which is now the first of the inserted pictures.
        EXPECT_EQ(img.frames[5].linkTarget, keep ? 3 : 1);
        // The note appears only when a link was renumbered; with the box off, the list must be
        // empty.
        EXPECT_EQ(editor.shell.notes, keep ? std::vector<QString>{QStringLiteral(
                                                 "1个链接帧仍指向原来的贴图，指向的帧号已随之改变")}
                                           : std::vector<QString>{});
        editor.document.history().stack().undo();  // one step, links and all
        EXPECT_EQ(BytesOf(editor.document.currentImg()), before);
        editor.document.discardImgChanges();
    }
}

// Without quotes the whole text is one path, blanks included, so a single file name with a space
// is not split.
TEST(FrameInsertDialogPaths, OneOrSeveralPathsInNaturalOrder) {
    EXPECT_EQ(FrameInsertDialog::pathsOf(QStringLiteral("/a/b c.png")),
              QStringList{QStringLiteral("/a/b c.png")});
    // Sorting goes by file name, not by folder: /y/帧号2.png comes between two files from /x.
    EXPECT_EQ(FrameInsertDialog::pathsOf(
                  QStringLiteral("\"/x/帧号10.png\" \"/y/帧号2.png\" \"/x/帧号1.png\"")),
              (QStringList{QStringLiteral("/x/帧号1.png"), QStringLiteral("/y/帧号2.png"),
                           QStringLiteral("/x/帧号10.png")}));
}

}  // namespace
}  // namespace vantor::ui
