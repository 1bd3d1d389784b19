/*
 * Turns a DDS or PNG file into a texture record plus compressed bytes and puts them into the
 * current IMG. present() sets the mode and resets the source and position, and perform() then
 * reads the widgets, builds the texture through textureFromDds() or textureFromPng(), and hands a
 * single edit to the step runner. Both builders work on local data, so a rejected file leaves the
 * document as it was. In replace mode the target is the selected texture, and the position buttons
 * are disabled but still read. After success the affected row is selected and the dialog hides.
 */
#include "ui/dialogs/texture_insert_dialog.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "codecs/dds.h"
#include "codecs/png_file.h"
#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "pixels/pixel_matrix.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_settings.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"

namespace {
// The texts of this file, translated in the context "TextureInsertDialog".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(TextureInsertDialog)
};
}  // namespace

namespace vantor::ui {

namespace {

// The texture record keeps the file's length and its compressed length in 32 bits.
constexpr std::uint64_t kMaxRecordedBytes = std::numeric_limits<std::uint32_t>::max();

// The texture format of a DDS four-character code; nothing for a code the IMG cannot hold.
std::optional<std::uint32_t> formatOf(std::uint32_t fourCc) {
    switch (fourCc) {
        case vantor::kFourCcDxt1:
            return vantor::kDxt1;
        case vantor::kFourCcDxt3:
            return vantor::kDxt3;
        case vantor::kFourCcDxt5:
            return vantor::kDxt5;
        default:
            return std::nullopt;
    }
}

// Shared by the check on the file's size before loading and the one on the loaded and compressed
// lengths, so both refusals read the same.
QString tooLargeFile() {
    return Tr::tr("DDS文件太大了喵！贴图文件不能超过4GB喵！");
}

}  // namespace

TextureInsertDialog::TextureInsertDialog(EditorContext& context, RunImgStep runStep)
    : QDialog(context.shell().dialogParent(), Qt::Tool),
      context_(context),
      runStep_(std::move(runStep)) {
    // No layout manager is used: every control below has fixed coordinates inside this size, so a
    // new control needs its own free place.
    setFixedSize(420, 160);
    setAccessibleName(Tr::tr("DDS贴图"));
    // The callers mark their texts with QT_TRANSLATE_NOOP because the translation tools cannot
    // collect a text from tr() on a variable.
    const auto label = [this](const char* text, int x, int y) {
        auto* l = new QLabel(Tr::tr(text), this);
        l->setGeometry(x, y, 80, 22);
    };
    // Radio buttons with the same parent exclude one another, so checking one position clears the
    // other two without a button group.
    const auto radio = [this](const char* name, const char* text, int x, int y) {
        auto* r = new QRadioButton(Tr::tr(text), this);
        r->setObjectName(QLatin1String(name));
        r->setGeometry(x, y, 110, 22);
        r->setAccessibleName(r->text());
        return r;
    };
    label(QT_TRANSLATE_NOOP("TextureInsertDialog", "贴图类型"), 12, 12);
    sourceList_ = new QComboBox(this);
    sourceList_->setObjectName(QStringLiteral("source"));
    sourceList_->setGeometry(100, 12, 306, 24);
    sourceList_->setAccessibleName(Tr::tr("贴图类型"));
    label(QT_TRANSLATE_NOOP("TextureInsertDialog", "贴图文件"), 12, 46);
    path_ = new QLineEdit(this);
    path_->setGeometry(100, 46, 236, 22);
    path_->setAccessibleName(Tr::tr("贴图文件"));
    path_->setObjectName(QStringLiteral("path"));
    browse_ = new QPushButton(Tr::tr("浏览"), this);
    browse_->setGeometry(342, 45, 64, 24);
    browse_->setObjectName(QStringLiteral("browse"));
    label(QT_TRANSLATE_NOOP("TextureInsertDialog", "插入位置"), 12, 80);
    before_ = radio("before", QT_TRANSLATE_NOOP("TextureInsertDialog", "当前位置之前"), 100, 80);
    after_ = radio("after", QT_TRANSLATE_NOOP("TextureInsertDialog", "当前位置之后"), 210, 80);
    atEnd_ = radio("atEnd", QT_TRANSLATE_NOOP("TextureInsertDialog", "列表最后"), 320, 80);
    // On: a texture inserted before others leaves every frame on the texture it used.
    keepReferences_ = new QCheckBox(Tr::tr("保持帧的贴图引用"), this);
    keepReferences_->setObjectName(QStringLiteral("keepReferences"));
    keepReferences_->setGeometry(12, 124, 200, 22);
    keepReferences_->setChecked(true);
    ok_ = new QPushButton(Tr::tr("确定"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setGeometry(226, 122, 86, 26);
    cancel_ = new QPushButton(Tr::tr("取消"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    cancel_->setGeometry(320, 122, 86, 26);
    for (QPushButton* b : {browse_, ok_, cancel_}) {
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
    }

    connect(sourceList_, &QComboBox::currentIndexChanged, this, [this] { onSourceChanged(); });
    connect(browse_, &QPushButton::clicked, this, [this] { onBrowse(); });
    connect(ok_, &QPushButton::clicked, this, [this] { perform(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { hide(); });
}

void TextureInsertDialog::message(const QString& text) {
    context_.platform().showMessage(this, text, Tr::tr("提示喵"));
}

void TextureInsertDialog::present(bool replace) {
    setWindowTitle(Tr::tr("插入DDS贴图"));
    replaceMode = replace;
    // Clearing and refilling also fires currentIndexChanged, so onSourceChanged() runs in between
    // and may record -1. The source kind is therefore set explicitly once the list is complete.
    sourceList_->clear();
    sourceList_->addItem(Tr::tr("基于DDS文件"));
    sourceList_->addItem(Tr::tr("基于PNG文件"));
    sourceList_->setCurrentIndex(0);
    sourceKind = 0;
    // Replacing depends on this too. The buttons are disabled then, but perform() still derives
    // the position from them, and "before" yields exactly the selected index; with "at end" left
    // checked from an earlier insert, the position would be past the last texture.
    before_->setChecked(true);
    for (QRadioButton* position : {before_, after_, atEnd_})
        position->setEnabled(!replace);
    // Only enabled or disabled here; the check mark itself stays as the user last left it.
    keepReferences_->setEnabled(!replace);
    move(context_.shell().dialogPosition());
    show();
}

void TextureInsertDialog::onSourceChanged() {
    sourceKind = sourceList_->currentIndex();
}

void TextureInsertDialog::onBrowse() {
    FileDialogRequest request;
    request.filter =
        sourceKind == 1 ? Tr::tr("png图像(*.png)|*.png||") : Tr::tr("dds图像(*.dds)|*.dds||");
    if (const std::optional<QString> chosen = context_.platform().openFileDialog(this, request))
        path_->setText(*chosen);
}

bool TextureInsertDialog::textureFromDds(const std::string& path, vantor::TextureInfo& info,
                                         vantor::ByteStream& data) {
    // Measured before reading: a file the record cannot describe is not worth loading.
    std::error_code error;
    // On an error file_size() returns the largest possible value, so `error` has to be tested
    // first, or a missing file would be called too large. With an error the load below gives the
    // message instead.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxRecordedBytes) {
        message(tooLargeFile());
        return false;
    }
    vantor::ByteStream file;
    if (!file.loadFromFile(path)) {
        message(Tr::tr("无法打开文件喵！"));
        return false;
    }
    vantor::DdsImage dds;
    if (!vantor::parseDds(file, dds)) {
        message(Tr::tr("DDS文件无效喵！"));
        return false;
    }
    const std::optional<std::uint32_t> format = formatOf(dds.fourCc());
    if (!format) {
        message(Tr::tr("DDS格式不支持喵！只支持DX1、DXT3和DXT5喵！"));
        return false;
    }
    // A texture bigger than the editor decodes could never be shown or extracted again.
    if (!vantor::withinFileBound(dds.width(), dds.height())) {
        message(Tr::tr("DDS贴图太大了喵！最多只支持67108864个像素（如8192×8192）喵！"));
        return false;
    }
    // Checked again on the loaded bytes, since the size query may have failed. The compressed
    // length needs its own check because incompressible data can grow slightly, and it means
    // something only after compressTo() has returned 0. Both lengths are narrowed to 32 bits
    // below: 4294967295 still fits, 4294967296 would become 0.
    if (file.length() > kMaxRecordedBytes || file.compressTo(data) != 0 ||
        data.length() > kMaxRecordedBytes) {
        message(tooLargeFile());
        return false;
    }
    info = vantor::TextureInfo();
    info.reserved = 1;
    info.format = *format;
    info.index = 0;
    info.compressedSize = static_cast<std::uint32_t>(data.length());
    info.rawSize = static_cast<std::uint32_t>(file.length());
    info.width = dds.width();
    info.height = dds.height();
    // The texture must read back whole: a file far longer than its header's sizes can need
    // would be stored but never shown nor extracted.
    vantor::ImgFile scratch;
    // The trial runs in a throwaway version-5 IMG, where the appended texture is number 0. Only
    // the lengths are compared, not the bytes.
    vantor::ByteStream back;
    if (!vantor::createImg(scratch, 5) || !vantor::appendTexture(scratch, info, data) ||
        !vantor::textureFile(scratch, 0, back) || back.length() != file.length()) {
        message(Tr::tr("DDS文件无效喵！文件比它头部记下的尺寸长太多了喵！"));
        return false;
    }
    return true;
}

bool TextureInsertDialog::textureFromPng(const std::string& path, vantor::TextureInfo& info,
                                         vantor::ByteStream& data) {
    vantor::PixelMatrix picture;
    if (!vantor::readPng(path, picture)) {
        message(Tr::tr("读取PNG文件失败喵！"));
        return false;
    }
    info = vantor::TextureInfo();
    // The version is tested first, so no time is spent encoding for an IMG that cannot take the
    // texture. The encoding quality is the one in the shared settings at this moment.
    if (context_.document().currentImg().version != 5 ||
        !vantor::makeTexture(picture, data, info, context_.settings().dxt5Quality)) {
        message(Tr::tr("转换为DDS失败！"));
        return false;
    }
    info.index = 0;
    return true;
}

bool TextureInsertDialog::perform() {
    const int s = context_.selection().texture();
    const int count = static_cast<int>(context_.document().currentImg().textures.size());
    // With three textures and number 1 selected, "before" gives 1, "after" gives 2 and "at end"
    // gives 3. A negative selection with "before" stays negative, which the insertion treats as an
    // append.
    int p = 0;
    if (before_->isChecked()) {
        p = s;
    } else if (after_->isChecked()) {
        p = s + 1;
    } else if (atEnd_->isChecked()) {
        p = count;
    }
    // Without a selected texture a replacement would fall on the last one.
    if (replaceMode && (s < 0 || s >= count)) {
        message(Tr::tr("请先在DDS贴图列表里选择要替换的贴图喵！"));
        return false;
    }
    const std::string path = path_->text().toStdString();
    vantor::TextureInfo info;
    vantor::ByteStream data;
    if (sourceKind == 0) {
        if (!textureFromDds(path, info, data)) return false;
    } else if (sourceKind == 1) {
        if (!textureFromPng(path, info, data)) return false;
    } else {
        // Neither source is chosen, so the dialog closes without a message and reports that
        // nothing changed.
        hide();
        return false;
    }

    const bool keep = !replaceMode && keepReferences_->isChecked();
    // Set from inside the edit below and read after it; it stays 0 for a replacement, an append or
    // a cleared check box.
    int kept = 0;
    const bool done = runStep_(replaceMode ? Tr::tr("替换DDS贴图") : Tr::tr("插入DDS贴图"),
                               [&](vantor::ImgFile& img) {
                                   if (replaceMode)
                                       return vantor::replaceTexture(img, p, info, data);
                                   // A refused insertion ends the edit before any frame reference
                                   // is touched.
                                   if (!vantor::insertTexture(img, p, info, data)) return false;
                                   // An append (p < 0) moves no texture.
                                   if (!keep || p < 0) return true;
                                   // After an insertion at 1, the texture that was number 2 is
                                   // number 3, so a frame using it must be renumbered to keep its
                                   // picture. A negative result makes the whole edit count as
                                   // failed.
                                   kept = vantor::shiftTextureRefs(img, p, 1);
                                   return kept >= 0;
                               });
    if (!done) {
        // The DDS source does not look at the version; the texture edit refuses it.
        message((replaceMode ? Tr::tr("替换DDS贴图失败喵！") : Tr::tr("插入DDS贴图失败喵！")) +
                (context_.document().currentImg().version != 5
                     ? Tr::tr("只有版本5的IMG才有DDS贴图喵！")
                     : QString()));
        return false;
    }
    context_.shell().reportSuccess(
        replaceMode ? Tr::tr("替换DDS贴图成功喵！") : Tr::tr("插入DDS贴图成功喵！"),
        Tr::tr("提示喵"));
    if (kept > 0) {
        context_.shell().showNote(
            Tr::tr("%n个帧仍使用原来的DDS贴图，引用编号已随之改变", nullptr, kept));
    }
    // The list was refilled by the step: mark the texture that was added or replaced.
    const int rows = static_cast<int>(context_.document().currentImg().textures.size());
    // The row count is taken after the edit. An append to three textures gives four rows, so a
    // negative position selects row 3; a replacement leaves the numbering alone and keeps the
    // selected row.
    const int row = replaceMode ? s : (p < 0 || p >= rows ? rows - 1 : p);
    context_.selection().selectOnly(Selection::List::kTexture, row);
    hide();
    return true;
}

}  // namespace vantor::ui
