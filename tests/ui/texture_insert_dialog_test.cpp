// TextureInsertDialog: the texture dialog's presets, adding and replacing textures of a version-5
// IMG from DDS and PNG files as one undoable step, and the refusals that change nothing.

#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "codecs/dds.h"
#include "codecs/png_file.h"
#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "context_fixture.h"
#include "scripted_platform.h"
#include "test_support/named_child.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/texture_commands.h"
#include "ui/context/selection.h"
#include "ui/dialogs/texture_insert_dialog.h"
#include "ui/document/editor_document.h"
#include "ui_test_support.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

using test::Loaded;
using test::ScriptedPlatform;
using Bytes = std::vector<std::uint8_t>;

// Serialises the whole IMG, so comparing two results covers textures, frames and stored data
// together. The undo checks and the refusal checks rely on this.
Bytes BytesOf(const ImgFile& img) {
    ByteStream bytes;
    EXPECT_TRUE(serialize(img, bytes));
    const auto b = bytes.bytes();
    return {b.begin(), b.end()};
}

Bytes BytesOf(const ByteStream& s) {
    return {s.bytes().begin(), s.bytes().end()};
}

// A width × height picture with a gradient, every pixel opaque.
PixelMatrix Gradient(std::uint32_t width, std::uint32_t height) {
    // The red and green values grow with x and y, so neighbouring pixels differ. The largest
    // picture here is 30 × 17, giving at most 8 * 29 = 232 and 12 * 16 = 192, so the casts to a
    // byte lose nothing.
    PixelMatrix p;
    p.allocate(width, height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            p.at(y, x) =
                Argb(255, static_cast<std::uint8_t>(8 * x), static_cast<std::uint8_t>(12 * y), 90);
    return p;
}

// The sample version-5 IMG (texture 0, frame 0 a rectangle of it, frame 1 a link) with a second
// texture made from a picture and frame 2 showing all of it.
ImgFile TwoTextures() {
    // makeFrame fills info and data from the picture, and appendFrame then stores them in the IMG.
    // The result has textures 0 and 1 and frames 0 to 2, numbers on which the tables below depend.
    ImgFile img = Loaded(vantor::test::sampleV5Img());
    FrameInfo info;
    ByteStream data;
    EXPECT_TRUE(makeFrame(img, Gradient(4, 4), info, data));
    EXPECT_TRUE(appendFrame(img, info, data));
    return img;
}

// The archive holds two IMGs: number 0 is the version-5 IMG with two textures, number 1 a
// version-2 IMG used for the refusals. Tests pick one with Select() and then drive the dialog
// directly.
class TextureInsertDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The commands are registered before the dialog is looked up among the window's children.
        // If it is not found, the fatal assertion keeps the test body from running with a null
        // pointer.
        registerTextureCommands(editor.context);
        editor.document.openArchive(
            test::ArchiveOf(
                {{"t.img", TwoTextures()}, {"a.img", Loaded(vantor::test::sampleV2Img())}}),
            QStringLiteral("x.npk"), false);
        dialog = editor.shell.window.findChild<TextureInsertDialog*>();
        ASSERT_NE(dialog, nullptr);
    }
    // Loads the IMG first, then marks it and the texture in their lists. A texture of -1 means
    // that none is marked.
    void Select(int img, int texture) {
        editor.document.loadImg(img);
        editor.selection.selectOnly(Selection::List::kImg, img);
        editor.selection.set(Selection::List::kTexture, {texture, {}});
    }
    // A DDS file: a picture encoded as DXT5, then given the code and stored sizes of a case,
    // and `extra` bytes after the main image.
    QString Dds(const char* name, const PixelMatrix& picture, std::uint32_t fourCc,
                std::uint32_t width, std::uint32_t height, std::size_t extra = 0) {
        // The header is patched after encoding, so it may disagree with the data: the blocks stay
        // DXT5 whatever code is given, and the sizes may be far from those of the picture. That
        // lets a small file claim a huge picture.
        DdsImage dds;
        encodeDxt5(picture, dds);
        dds.header[kDdsWordFourCc] = fourCc;
        dds.header[kDdsWordWidth] = width;
        dds.header[kDdsWordHeight] = height;
        ByteStream file;
        writeDds(dds, file);
        // The bytes count up from 1 and wrap after 255, so a test can tell whether they were kept
        // unaltered.
        for (std::size_t i = 0; i < extra; ++i)
            file.appendByte(static_cast<std::uint8_t>(i + 1));
        EXPECT_TRUE(file.saveToFile(dir.file(name)));
        return QString::fromStdString(dir.file(name));
    }
    QString Png(const char* name, const PixelMatrix& picture) {
        EXPECT_TRUE(writePng(picture, dir.file(name)));
        return QString::fromStdString(dir.file(name));
    }
    Bytes FileBytes(const QString& path) {
        ByteStream s;
        EXPECT_TRUE(s.loadFromFile(path.toStdString()));
        return BytesOf(s);
    }
    // Opens the dialog, fills it in and performs; the edit must succeed with its message.
    void PerformOk(bool replace, int source, const QString& path, const char* position = nullptr) {
        // present() has to come first, because it puts the source back to the first entry and the
        // position back to "before"; values set earlier would be lost. With no position given that
        // default stays, as for a replacement, where the position buttons are disabled.
        dialog->present(replace);
        dialog->sourceList().setCurrentIndex(source);
        dialog->pathEdit().setText(path);
        if (position != nullptr) Named<QRadioButton>(*dialog, position).setChecked(true);
        // Earlier messages and successes are dropped so that the checks below see those of this
        // one edit.
        platform.ClearMessages();
        editor.shell.successes.clear();
        // A fatal failure here leaves just this helper; the calling test goes on with its own
        // checks.
        ASSERT_TRUE(dialog->perform());
        EXPECT_TRUE(platform.Messages().empty());
        EXPECT_EQ(editor.shell.successes,
                  std::vector<QString>{replace ? QStringLiteral("替换DDS贴图成功喵！")
                                               : QStringLiteral("插入DDS贴图成功喵！")});
        EXPECT_FALSE(dialog->isVisible());
    }
    // Undo gives `before` back and redo the edited IMG, byte for byte; then undone again.
    void ExpectUndoRedo(const Bytes& before, const QString& caption) {
        // The edited bytes are taken before the first undo, to be compared with what redo brings
        // back.
        const Bytes after = BytesOf(editor.document.currentImg());
        EXPECT_EQ(editor.document.history().stack().undoText(), caption);
        editor.document.history().stack().undo();
        EXPECT_EQ(BytesOf(editor.document.currentImg()), before);
        editor.document.history().stack().redo();
        EXPECT_EQ(BytesOf(editor.document.currentImg()), after);
        // Ending on the undone state and discarding the IMG's changes gives the next case of a
        // loop the same two textures to start from.
        editor.document.history().stack().undo();
        editor.document.discardImgChanges();
    }

    // platform refers into editor and so must follow it. The dialog is found among the window's
    // children in SetUp and is not deleted here.
    vantor::test::TempDir dir;
    test::EditorFixture editor{EditorSettings{QStringLiteral("/out"), QString()}};
    ScriptedPlatform& platform = editor.platform;
    TextureInsertDialog* dialog = nullptr;
};

TEST_F(TextureInsertDialogTest, OpeningResetsTheSourceAndThePositionsAndKeepsThePath) {
    Select(0, 1);
    ASSERT_TRUE(editor.actions.trigger(kCmdAddTexture));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("插入DDS贴图"));
    ASSERT_EQ(dialog->sourceList().count(), 2);
    EXPECT_EQ(dialog->sourceList().itemText(0), QStringLiteral("基于DDS文件"));
    EXPECT_EQ(dialog->sourceList().itemText(1), QStringLiteral("基于PNG文件"));

    // The file chooser follows the source; a change of source keeps the path.
    platform.AnswerOpenFile(QStringLiteral("/p/a.dds"));
    // The answer must be queued before onBrowse(), which takes it from the script at once.
    dialog->onBrowse();
    dialog->sourceList().setCurrentIndex(1);
    EXPECT_EQ(dialog->sourceKind, 1);
    EXPECT_EQ(dialog->pathEdit().text(), QStringLiteral("/p/a.dds"));
    // Cancelled on purpose: the request and its filter are still recorded, while the path must
    // stay as it was.
    platform.AnswerOpenFile(std::nullopt);
    dialog->onBrowse();
    ASSERT_EQ(platform.FileDialogs().size(), 2u);
    EXPECT_EQ(platform.FileDialogs()[0].filter, QStringLiteral("dds图像(*.dds)|*.dds||"));
    EXPECT_EQ(platform.FileDialogs()[1].filter, QStringLiteral("png图像(*.png)|*.png||"));
    EXPECT_EQ(dialog->pathEdit().text(), QStringLiteral("/p/a.dds"));
    // Together with the PNG source chosen above, this leaves the dialog away from its defaults
    // when it closes, so the loop below shows that opening resets both.
    Named<QRadioButton>(*dialog, "atEnd").setChecked(true);
    dialog->cancelButton().click();
    EXPECT_FALSE(dialog->isVisible());

    // Replacement sits between the two insertions, so the last case also shows that the position
    // buttons are enabled again after a replacement had disabled them. The title is the same in
    // both modes; replaceMode tells them apart.
    const struct Case {
        int command;
        bool replace;
    } cases[] = {{kCmdAddTextureBlank, false}, {kCmdReplaceTexture, true}, {kCmdAddTexture, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(editor.actions.trigger(c.command));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("插入DDS贴图"));
        EXPECT_EQ(dialog->replaceMode, c.replace);
        EXPECT_EQ(dialog->sourceList().currentIndex(), 0);
        EXPECT_EQ(dialog->sourceKind, 0);
        EXPECT_TRUE(Named<QRadioButton>(*dialog, "before").isChecked());
        EXPECT_FALSE(Named<QRadioButton>(*dialog, "after").isChecked());
        EXPECT_FALSE(Named<QRadioButton>(*dialog, "atEnd").isChecked());
        for (const char* position : {"before", "after", "atEnd"})
            EXPECT_EQ(Named<QRadioButton>(*dialog, position).isEnabled(), !c.replace);
        EXPECT_EQ(dialog->pathEdit().text(), QStringLiteral("/p/a.dds"));
    }
    // Opening, browsing and cancelling must not leave anything to undo.
    EXPECT_EQ(editor.document.history().stack().count(), 0);
}

TEST_F(TextureInsertDialogTest, ADdsFileIsInsertedAsReadAtEachPosition) {
    // DXT3 with sizes that are no multiple of 4 and bytes after the main image: the texture
    // holds the whole file as read, and its record the header's sizes as stored.
    const QString path = Dds("t.dds", Gradient(30, 17), kFourCcDxt3, 30, 17, 5);
    // The expected record is built from the file on disk: compressed size from compressing those
    // bytes, raw size from the file's full length, header and the 5 trailing bytes included.
    const Bytes file = FileBytes(path);
    ByteStream packed;
    ASSERT_EQ(ByteStream::fromBytes(file).compressTo(packed), 0);
    TextureInfo expected;
    expected.reserved = 1;
    expected.format = kDxt3;
    expected.index = 0;
    expected.compressedSize = static_cast<std::uint32_t>(packed.length());
    expected.rawSize = static_cast<std::uint32_t>(file.size());
    expected.width = 30;
    expected.height = 17;

    const ImgFile start = TwoTextures();
    // A texture lands at the marked index for "before" and one past it for "after"; "atEnd"
    // ignores the mark. With two textures present, index 2 means appended, which is also where it
    // goes when none is marked.
    const struct Case {
        int mark;
        const char* position;
        int at;  // where the texture lands
    } cases[] = {
        {-1, "before", 2},  // -1 appends
        {0, "before", 0},  {1, "before", 1},
        {0, "after", 1},   {1, "after", 2},  // after the last: appends
        {0, "atEnd", 2},
    };
    // The references as they were: "保持帧的贴图引用" off.
    Named<QCheckBox>(*dialog, "keepReferences").setChecked(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mark << " " << c.position);
        Select(0, c.mark);
        const Bytes before = BytesOf(editor.document.currentImg());
        PerformOk(false, 0, path, c.position);
        const ImgFile& img = editor.document.currentImg();
        ASSERT_EQ(img.textures.size(), 3u);
        EXPECT_EQ(img.textures[static_cast<std::size_t>(c.at)], expected);
        ByteStream stored, dds;
        // textureBytes gives the data as stored, still compressed, while textureFile gives the DDS
        // file back; both are compared so that neither form can differ unnoticed.
        ASSERT_TRUE(textureBytes(img, c.at, stored));
        EXPECT_EQ(BytesOf(stored), BytesOf(packed));
        ASSERT_TRUE(textureFile(img, c.at, dds));
        EXPECT_EQ(BytesOf(dds), file);
        // The old textures keep their order; frames keep their numbers and rectangles.
        int old = 0;
        // Walks the three textures and skips the new one, while old counts through the two from
        // the start. With the new one at 1, textures 0 and 2 must equal the former 0 and 1.
        for (int t = 0; t < 3; ++t) {
            if (t == c.at) continue;
            EXPECT_EQ(img.textures[static_cast<std::size_t>(t)],
                      start.textures[static_cast<std::size_t>(old++)]);
        }
        // With the references not kept, the frames' numbers stay as written, so after an insertion
        // at 0 frame 0 still says texture 0 and thereby refers to the new one.
        EXPECT_EQ(img.frames, start.frames);
        EXPECT_EQ(BytesOf(img.frameIndex), BytesOf(start.frameIndex));
        EXPECT_EQ(static_cast<int>(editor.document.currentImg().textures.size()), 3);
        // The selection moves to the texture just inserted.
        EXPECT_EQ(editor.selection.texture(), c.at);
        EXPECT_TRUE(editor.document.imgModified());
        ExpectUndoRedo(before, QStringLiteral("插入DDS贴图"));
    }
}

TEST_F(TextureInsertDialogTest, KeptReferencesLeaveEveryFrameOnItsTexture) {
    // Frame 0 uses texture 0, frame 2 texture 1; "保持帧的贴图引用" is on unless unticked.
    const QString path = Dds("t.dds", Gradient(8, 8), kFourCcDxt5, 8, 8);
    // Inserting at 0 moves both textures up, so frame 0 goes from 0 to 1 and frame 2 from 1 to 2,
    // and the note counts two frames. Inserting at 1 moves just the second texture, so one frame
    // is renumbered. Appending moves nothing, so no note is due.
    const struct {
        int mark;
        const char* position;
        std::uint32_t frame0, frame2;
        const char* note;  // nullptr: none
    } cases[] = {
        {0, "before", 1, 2, "2个帧仍使用原来的DDS贴图，引用编号已随之改变"},
        {1, "before", 0, 2, "1个帧仍使用原来的DDS贴图，引用编号已随之改变"},
        {1, "after", 0, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mark << " " << c.position);
        Select(0, c.mark);
        // Notes would otherwise pile up over the cases, and the last case expects none.
        editor.shell.notes.clear();
        const Bytes before = BytesOf(editor.document.currentImg());
        PerformOk(false, 0, path, c.position);
        const ImgFile& img = editor.document.currentImg();
        EXPECT_EQ(img.frames[0].textureIndex, c.frame0);
        EXPECT_EQ(img.frames[2].textureIndex, c.frame2);
        EXPECT_EQ(editor.shell.notes, c.note ? std::vector<QString>{QString::fromUtf8(c.note)}
                                             : std::vector<QString>{});
        ExpectUndoRedo(before, QStringLiteral("插入DDS贴图"));  // one step, references and all
    }
}

TEST_F(TextureInsertDialogTest, PngFilesBecomeDxt5TexturesAndReplacementsKeepTheFrames) {
    // A 30 × 17 picture becomes a 32 × 20 DXT5 texture.
    const PixelMatrix picture = Gradient(30, 17);
    const QString png = Png("p.png", picture);
    ByteStream made;
    TextureInfo madeInfo;
    // The same picture encoded directly, with the default quality; the dialog must store exactly
    // these bytes.
    ASSERT_TRUE(makeTexture(picture, made, madeInfo));
    const QString dxt1 = Dds("one.dds", Gradient(8, 8), kFourCcDxt1, 8, 8);

    const ImgFile start = TwoTextures();
    // DXT works on blocks of 4 × 4 pixels, so 30 × 17 is rounded up to 32 × 20, which is 8 × 5
    // blocks. At 16 bytes a block plus the 128-byte header the raw size is 768. The DXT1 case
    // keeps the sizes of its file and leaves the compressed size at 0, to match the value blanked
    // out before the comparison.
    const struct Case {
        const char* name;
        bool replace;
        int source;
        QString path;
        int mark;
        int at;
        TextureInfo expected;
    } cases[] = {
        {"insert a PNG after the last texture", false, 1, png, 1, 2,
         TextureInfo{kDxt5, 0, madeInfo.compressedSize, 128 + 8 * 5 * 16, 32, 20, 1}},
        {"replace texture 1 by a PNG", true, 1, png, 1, 1,
         TextureInfo{kDxt5, 0, madeInfo.compressedSize, 128 + 8 * 5 * 16, 32, 20, 1}},
        {"replace texture 0 by a DXT1 DDS", true, 0, dxt1, 0, 0,
         TextureInfo{kDxt1, 0, 0, static_cast<std::uint32_t>(FileBytes(dxt1).size()), 8, 8, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(0, c.mark);
        const Bytes before = BytesOf(editor.document.currentImg());
        PerformOk(c.replace, c.source, c.path, c.replace ? nullptr : "after");
        const ImgFile& img = editor.document.currentImg();
        ASSERT_EQ(img.textures.size(), c.replace ? 2u : 3u);
        TextureInfo got = img.textures[static_cast<std::size_t>(c.at)];
        if (c.source == 0) got.compressedSize = 0;  // checked with the stored bytes below
        EXPECT_EQ(got, c.expected);
        ByteStream dds;
        ASSERT_TRUE(textureFile(img, c.at, dds));
        // A PNG is checked against the directly encoded texture, a DDS file against its own bytes
        // on disk, since it must be taken over without being encoded again.
        if (c.source == 1) {
            ByteStream stored;
            ASSERT_TRUE(textureBytes(img, c.at, stored));
            EXPECT_EQ(BytesOf(stored), BytesOf(made));
        } else {
            EXPECT_EQ(BytesOf(dds), FileBytes(c.path));
        }
        // Frame 0 still shows [1, 3) × [0, 2) of texture 0, frame 2 all of texture 1.
        EXPECT_EQ(img.frames, start.frames);
        // Neither a replacement nor an insertion after the last texture moves an existing one, so
        // the frames' numbers and rectangles hold in all three cases.
        EXPECT_EQ(img.frames[0].textureIndex, 0u);
        EXPECT_EQ(img.frames[0].left, 1u);
        EXPECT_EQ(img.frames[0].right, 3u);
        EXPECT_EQ(img.frames[2].textureIndex, 1u);
        EXPECT_EQ(editor.selection.texture(), c.at);
        ExpectUndoRedo(before,
                       c.replace ? QStringLiteral("替换DDS贴图") : QStringLiteral("插入DDS贴图"));
    }
}

TEST_F(TextureInsertDialogTest, APngIsEncodedWithTheQualityOfTheSettings) {
    const PixelMatrix picture = Gradient(30, 17);
    const QString png = Png("p.png", picture);
    ByteStream high;
    TextureInfo info;
    ASSERT_TRUE(makeTexture(picture, high, info, Dxt5Quality::kHigh));
    ByteStream fast;
    ASSERT_TRUE(makeTexture(picture, fast, info));
    // Were both encodings equal, the final comparison would pass whichever quality the dialog
    // used.
    ASSERT_NE(BytesOf(fast), BytesOf(high));  // the picture tells the encoders apart
    // Set before PerformOk, which opens the dialog and encodes the picture.
    editor.settings.dxt5Quality = Dxt5Quality::kHigh;
    Select(0, 1);
    PerformOk(true, 1, png);
    ByteStream stored;
    ASSERT_TRUE(textureBytes(editor.document.currentImg(), 1, stored));
    EXPECT_EQ(BytesOf(stored), BytesOf(high));
}

TEST_F(TextureInsertDialogTest, BadInputGetsItsMessageAndChangesNothing) {
    // At 130 bytes the text is longer than the 128-byte header, so the file is not merely too
    // short; its content is what makes it no DDS file.
    ByteStream::fromText(
        "not a DDS file, just some text of sufficient length to fill a header "
        "of one hundred and twenty-eight bytes and then a little more.")
        .saveToFile(dir.file("text.dds"));
    // A file longer than a texture record can count (sparse: it takes no room on disk).
    const std::string huge = dir.file("huge.dds");
    // Only the first four bytes are written; resizing adds the rest as zeros. The length of 1 <<
    // 32 is 4294967296, one more than a 32-bit size can hold.
    ByteStream::fromText("DDS ").saveToFile(huge);
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 32);
    const QString png = Png("p.png", Gradient(3, 3));

    // The header of "wide.dds" claims 16384 × 8192, or 134217728 pixels, twice the limit, although
    // its picture is 4 × 4. The header of "long.dds" claims 4 × 4, a single 16-byte block, while
    // the file holds the data of a 30 × 17 picture and 600 bytes more; the 5 extra bytes in the
    // insertion test are accepted. The version-2 IMG is refused with a different message for each
    // source.
    const struct Case {
        const char* name;
        int img, mark;
        bool replace;
        int source;
        QString path;
        QString message;
    } cases[] = {
        {"a file that cannot be opened", 0, 0, false, 0,
         QString::fromStdString(dir.file("missing.dds")), QStringLiteral("无法打开文件喵！")},
        {"not a DDS file", 0, 0, false, 0, QString::fromStdString(dir.file("text.dds")),
         QStringLiteral("DDS文件无效喵！")},
        {"a code other than DXT1, DXT3 and DXT5", 0, 0, true, 0,
         Dds("dxt2.dds", Gradient(4, 4), 0x32545844, 4, 4),
         QStringLiteral("DDS格式不支持喵！只支持DX1、DXT3和DXT5喵！")},
        {"more pixels than a texture can have", 0, 0, false, 0,
         Dds("wide.dds", Gradient(4, 4), kFourCcDxt5, 16384, 8192),
         QStringLiteral("DDS贴图太大了喵！最多只支持67108864个像素（如8192×8192）喵！")},
        {"far more data than the header's sizes need", 0, 0, false, 0,
         Dds("long.dds", Gradient(30, 17), kFourCcDxt5, 4, 4, 600),
         QStringLiteral("DDS文件无效喵！文件比它头部记下的尺寸长太多了喵！")},
        {"a file longer than the record can count", 0, 0, false, 0, QString::fromStdString(huge),
         QStringLiteral("DDS文件太大了喵！贴图文件不能超过4GB喵！")},
        {"a PNG that cannot be read", 0, 0, false, 1,
         QString::fromStdString(dir.file("missing.png")), QStringLiteral("读取PNG文件失败喵！")},
        {"a PNG for an IMG of version 2", 1, -1, false, 1, png, QStringLiteral("转换为DDS失败！")},
        {"a DDS file for an IMG of version 2", 1, -1, false, 0,
         Dds("ok.dds", Gradient(4, 4), kFourCcDxt5, 4, 4),
         QStringLiteral("插入DDS贴图失败喵！只有版本5的IMG才有DDS贴图喵！")},
        {"a replacement with no texture selected", 0, -1, true, 1, png,
         QStringLiteral("请先在DDS贴图列表里选择要替换的贴图喵！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.img, c.mark);
        dialog->present(c.replace);
        dialog->sourceList().setCurrentIndex(c.source);
        dialog->pathEdit().setText(c.path);
        // Taken after the dialog is filled in and just before perform(), so a difference later
        // could only come from the refused edit.
        const Bytes before = BytesOf(editor.document.currentImg());
        const int steps = editor.document.history().stack().index();
        platform.ClearMessages();

        EXPECT_FALSE(dialog->perform());
        // A refusal gives exactly one message; the fatal check also guards the access to the first
        // entry below.
        ASSERT_EQ(platform.Messages().size(), 1u);
        EXPECT_EQ(platform.Messages()[0].text, c.message);
        EXPECT_EQ(platform.Messages()[0].caption, QStringLiteral("提示喵"));
        EXPECT_EQ(BytesOf(editor.document.currentImg()), before);
        // An unchanged index shows that the refused edit pushed no undo step, not even an empty
        // one.
        EXPECT_EQ(editor.document.history().stack().index(), steps);
        EXPECT_FALSE(editor.document.imgModified());
        // Unlike a successful edit, a refusal leaves the dialog open.
        EXPECT_TRUE(dialog->isVisible());
    }
}

}  // namespace
}  // namespace vantor::ui
