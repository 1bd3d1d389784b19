#include "ui/dialogs/frame_insert_dialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "codecs/palette_files.h"
#include "codecs/png_file.h"
#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"
#include "ui/widgets/text_helpers.h"

namespace {
// The texts of this file, translated in the context "FrameInsertDialog".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(FrameInsertDialog)
};
}  // namespace

namespace vantor::ui {

namespace {

// One row of the kind list, with a label for each mode. The number steers onKindChanged(),
// onBrowse() and perform(): 0 is a link, 1 PNG files, 2 index data, 3 a texture reference.
struct KindEntry {
    const char* insertLabel;
    const char* replaceLabel;
    int kind;
};

// The kind list of each version.
std::vector<KindEntry> kindsOf(int version) {
    const KindEntry link{QT_TRANSLATE_NOOP("FrameInsertDialog", "插入指向型索引项"),
                         QT_TRANSLATE_NOOP("FrameInsertDialog", "替换为指向型索引项"), 0};
    switch (version) {
        case 2:
            return {link,
                    {QT_TRANSLATE_NOOP("FrameInsertDialog", "插入图片型索引项(基于PNG文件)"),
                     QT_TRANSLATE_NOOP("FrameInsertDialog", "替换为图片型索引项(基于PNG文件)"), 1}};
        case 4:
            return {link,
                    {QT_TRANSLATE_NOOP("FrameInsertDialog", "插入图片型索引项(基于索引)"),
                     QT_TRANSLATE_NOOP("FrameInsertDialog", "替换为图片型索引项(基于索引)"), 2},
                    {QT_TRANSLATE_NOOP("FrameInsertDialog", "插入图片型索引项(基于PNG文件)"),
                     QT_TRANSLATE_NOOP("FrameInsertDialog", "替换为图片型索引项(基于PNG文件)"), 1}};
        case 5:
            return {
                link,
                {QT_TRANSLATE_NOOP("FrameInsertDialog", "插入DDS图片型索引项(基于已知DDS引用)"),
                 QT_TRANSLATE_NOOP("FrameInsertDialog", "替换为DDS图片型索引项(基于已知DDS引用)"),
                 3},
                {QT_TRANSLATE_NOOP("FrameInsertDialog", "插入DDS图片型索引项(基于PNG文件)"),
                 QT_TRANSLATE_NOOP("FrameInsertDialog", "替换为DDS图片型索引项(基于PNG文件)"), 1}};
        case 6:
            return {link,
                    {QT_TRANSLATE_NOOP("FrameInsertDialog", "插入图片型索引项(基于索引)"),
                     QT_TRANSLATE_NOOP("FrameInsertDialog", "替换为图片型索引项(基于索引)"), 2}};
        default:
            return {};
    }
}

// Names compared with every run of digits taken as its number (帧号2 before 帧号10); the
// collator's numeric mode depends on the locale data the system has, this does not.
bool naturalLess(const QString& a, const QString& b) {
    // i and j advance separately because equal numbers can differ in length: a07b against a7c
    // skips two digits in one and one in the other, then b < c decides.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Without leading zeros, a longer run is a larger number.
            QStringView x = QStringView(a).mid(i, ei - i), y = QStringView(b).mid(j, ej - j);
            while (x.size() > 1 && x.front() == u'0')
                x = x.mid(1);
            while (y.size() > 1 && y.front() == u'0')
                y = y.mid(1);
            // For 帧2 against 帧10 one digit meets two, so 帧2 is first. Nothing is converted to an
            // integer, so a very long run cannot overflow.
            if (x.size() != y.size()) return x.size() < y.size();
            if (const int c = x.compare(y); c != 0) return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // One name is used up here and the shorter rest sorts first: a comes before a1. For a7 and a07
    // nothing is left of either, so they count as equal.
    return a.size() - i < b.size() - j;
}

}  // namespace

FrameInsertDialog::FrameInsertDialog(EditorContext& context, RunImgStep runStep)
    : QDialog(context.shell().dialogParent(), Qt::Tool),
      context_(context),
      runStep_(std::move(runStep)) {
    setFixedSize(420, 360);
    const auto label = [this](const char* text, int x, int y, int w) {
        auto* l = new QLabel(Tr::tr(text), this);
        l->setGeometry(x, y, w, 22);
    };
    const auto edit = [this](const char* name, int x, int y, int w) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(x, y, w, 22);
        inputs_.push_back(e);
    };
    const auto radio = [this](const char* name, const char* text, int x, int y) {
        auto* r = new QRadioButton(Tr::tr(text), this);
        r->setObjectName(QLatin1String(name));
        r->setGeometry(x, y, 120, 22);
        return r;
    };
    label(QT_TRANSLATE_NOOP("FrameInsertDialog", "贴图类型"), 12, 12, 80);
    kindList_ = new QComboBox(this);
    kindList_->setObjectName(QStringLiteral("kind"));
    kindList_->setGeometry(100, 12, 306, 24);
    label(QT_TRANSLATE_NOOP("FrameInsertDialog", "贴图文件"), 12, 46, 80);
    edit("path", 100, 46, 236);
    browse_ = new QPushButton(Tr::tr("浏览"), this);
    browse_->setObjectName(QStringLiteral("browse"));
    browse_->setGeometry(342, 45, 64, 24);
    inputs_.push_back(browse_);
    label(QT_TRANSLATE_NOOP("FrameInsertDialog", "插入位置"), 12, 80, 80);
    before_ = radio("before", QT_TRANSLATE_NOOP("FrameInsertDialog", "当前位置之前"), 100, 80);
    after_ = radio("after", QT_TRANSLATE_NOOP("FrameInsertDialog", "当前位置之后"), 200, 80);
    atEnd_ = radio("atEnd", QT_TRANSLATE_NOOP("FrameInsertDialog", "列表最后"), 300, 80);
    label(QT_TRANSLATE_NOOP("FrameInsertDialog", "指向至"), 12, 114, 80);
    edit("linkTarget", 100, 114, 80);
    label(QT_TRANSLATE_NOOP("FrameInsertDialog", "基准坐标"), 12, 148, 80);
    edit("baseX", 100, 148, 80);
    edit("baseY", 190, 148, 80);
    label(QT_TRANSLATE_NOOP("FrameInsertDialog", "帧域尺寸"), 12, 182, 80);
    edit("frameWidth", 100, 182, 80);
    edit("frameHeight", 190, 182, 80);
    label(QT_TRANSLATE_NOOP("FrameInsertDialog", "引用DDSID"), 12, 216, 80);
    edit("texture", 100, 216, 80);
    label(QT_TRANSLATE_NOOP("FrameInsertDialog", "引用左上点"), 12, 250, 80);
    edit("left", 100, 250, 80);
    edit("top", 190, 250, 80);
    label(QT_TRANSLATE_NOOP("FrameInsertDialog", "引用右下点"), 12, 284, 80);
    edit("right", 100, 284, 80);
    edit("bottom", 190, 284, 80);
    // On: frames inserted before others leave every link on the frame it showed.
    keepLinks_ = new QCheckBox(Tr::tr("保持链接帧的指向"), this);
    keepLinks_->setObjectName(QStringLiteral("keepLinks"));
    keepLinks_->setGeometry(12, 324, 200, 22);
    keepLinks_->setChecked(true);
    ok_ = new QPushButton(Tr::tr("确定"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setGeometry(226, 322, 86, 26);
    cancel_ = new QPushButton(Tr::tr("取消"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    cancel_->setGeometry(320, 322, 86, 26);
    for (QPushButton* b : {browse_, ok_, cancel_})
        b->setAutoDefault(false);

    connect(kindList_, &QComboBox::activated, this, [this] { onKindChanged(); });
    connect(browse_, &QPushButton::clicked, this, [this] { onBrowse(); });
    connect(ok_, &QPushButton::clicked, this, [this] { perform(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { hide(); });
}

QLineEdit& FrameInsertDialog::edit(const char* name) const {
    // The name must be one the constructor gave to a line edit; for another findChild() returns
    // null, which must not be dereferenced.
    return *findChild<QLineEdit*>(QLatin1String(name));
}

int FrameInsertDialog::number(const char* name) const {
    return readInt(edit(name).text());
}

void FrameInsertDialog::message(const QString& text, const QString& caption) {
    context_.platform().showMessage(this, text, caption);
}

void FrameInsertDialog::message(const QString& text) {
    message(text, Tr::tr("提示喵"));
}

void FrameInsertDialog::openForInsert() {
    setWindowTitle(Tr::tr("插入贴图"));
    version = static_cast<int>(context_.document().currentImg().version);
    replaceMode = false;
    const std::vector<KindEntry> kinds = kindsOf(version);
    if (!kinds.empty()) {
        kindList_->clear();
        for (const KindEntry& k : kinds)
            kindList_->addItem(Tr::tr(k.insertLabel));
    }
    const int s = context_.selection().frame();
    const int last = static_cast<int>(context_.document().currentImg().frames.size()) - 1;
    QRadioButton& before = *before_;
    QRadioButton& after = *after_;
    QRadioButton& atEnd = *atEnd_;
    atEnd.setEnabled(true);
    if (s < 0) {
        atEnd.setChecked(true);
        before.setEnabled(false);
        after.setEnabled(false);
    } else if (s == 0) {
        after.setChecked(true);
        before.setEnabled(false);
        after.setEnabled(true);
    } else {
        before.setChecked(true);
        before.setEnabled(true);
        after.setEnabled(s != last);
    }
    kindList_->setCurrentIndex(1);
    onKindChanged();
    move(context_.shell().dialogPosition());
    show();
}

void FrameInsertDialog::openForReplace() {
    setWindowTitle(Tr::tr("替换贴图"));
    version = static_cast<int>(context_.document().currentImg().version);
    replaceMode = true;
    const std::vector<KindEntry> kinds = kindsOf(version);
    if (!kinds.empty()) {
        kindList_->clear();
        for (const KindEntry& k : kinds)
            kindList_->addItem(Tr::tr(k.replaceLabel));
    }
    before_->setChecked(true);
    for (QRadioButton* position : {before_, after_, atEnd_})
        position->setEnabled(false);
    keepLinks_->setEnabled(false);
    vantor::FrameInfo frame;
    const bool link =
        vantor::frameInfo(context_.document().currentImg(), context_.selection().frame(), frame) &&
        frame.format == vantor::kLink;
    kindList_->setCurrentIndex(link ? 0 : 1);
    onKindChanged();
    move(context_.shell().dialogPosition());
    show();
}

void FrameInsertDialog::onKindChanged() {
    vantor::FrameInfo source;
    if (!vantor::frameInfo(context_.document().currentImg(), context_.selection().frame(), source))
        source = vantor::FrameInfo();
    const std::vector<KindEntry> kinds = kindsOf(version);
    const int index = kindList_->currentIndex();
    kind = index >= 0 && static_cast<std::size_t>(index) < kinds.size()
               ? kinds[static_cast<std::size_t>(index)].kind
               : 0;
    // All inputs are switched off first, then the kind opens its own. A closed field keeps its old
    // text, which has no effect because the perform function of a kind reads only the fields
    // opened for it here.
    for (QWidget* input : inputs_)
        input->setEnabled(false);
    const auto fill = [this](const char* name, long long value) {
        edit(name).setEnabled(true);
        edit(name).setText(QString::number(value));
    };
    if (kind == 0) {
        fill("linkTarget", source.linkTarget);
        return;
    }
    if (kind == 1 || kind == 2) {
        edit("path").setEnabled(true);
        browse_->setEnabled(true);
    }
    fill("baseX", source.baseX);
    fill("baseY", source.baseY);
    fill("frameWidth", source.frameWidth);
    fill("frameHeight", source.frameHeight);
    if (kind == 3) {
        fill("texture", source.textureIndex);
        fill("left", source.left);
        fill("top", source.top);
        fill("right", source.right);
        fill("bottom", source.bottom);
    }
}

void FrameInsertDialog::onBrowse() {
    FileDialogRequest request;
    request.filter = kind == 2   ? Tr::tr("索引数据(*.pid)|*.pid||")
                     : kind == 3 ? Tr::tr("dds图像(*.dds)|*.dds||")
                                 : Tr::tr("png图像(*.png)|*.png||");
    if (kind == 1 && !replaceMode) {
        const std::optional<QStringList> chosen =
            context_.platform().openFilesDialog(this, request);
        if (!chosen || chosen->isEmpty()) return;
        if (chosen->size() == 1) {
            edit("path").setText(chosen->front());
            return;
        }
        QStringList quoted;
        for (const QString& path : *chosen)
            quoted += u'"' + path + u'"';
        edit("path").setText(quoted.join(u' '));
        return;
    }
    if (const std::optional<QString> path = context_.platform().openFileDialog(this, request))
        edit("path").setText(*path);
}

QStringList FrameInsertDialog::pathsOf(const QString& text) {
    if (!text.startsWith(u'"')) return {text};
    QStringList paths;
    // Splitting "b10.png" "b2.png" at the quotes gives b10.png, a blank and b2.png; the blank is
    // dropped and the sort then puts b2.png first.
    for (const QString& part : text.split(u'"', Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty()) paths += part;
    // Only file names are compared, not folders. The stable sort keeps the written order for names
    // that count as equal, such as a7.png and a07.png.
    std::stable_sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
        return naturalLess(QFileInfo(a).fileName(), QFileInfo(b).fileName());
    });
    return paths;
}

bool FrameInsertDialog::perform() {
    // The selection is read now, not at opening, because the dialog is modeless and the user can
    // select another frame meanwhile. With nothing selected, "before" gives p = -1.
    const int s = context_.selection().frame();
    int p = 0;
    if (before_->isChecked()) {
        p = s;
    } else if (after_->isChecked()) {
        p = s + 1;
    } else if (atEnd_->isChecked()) {
        p = static_cast<int>(context_.document().currentImg().frames.size());
    }
    switch (kind) {
        case 1:
            return performPng(p);
        case 2:
            return performPid(p);
        case 3:
            return performTextureRef(p);
        default:
            return performLink(p);
    }
}

bool FrameInsertDialog::performLink(int p) {
    const vantor::ImgFile& img = context_.document().currentImg();
    const QString text = edit("linkTarget").text();
    const int t = number("linkTarget");
    const int n = static_cast<int>(img.frames.size());
    const auto isLink = [&img](int i) {
        return i >= 0 && static_cast<std::size_t>(i) < img.frames.size() &&
               img.frames[static_cast<std::size_t>(i)].format == vantor::kLink;
    };
    if (replaceMode) {
        if (t < 0 || t > n - 1) {
            message(Tr::tr("不存在ID为%1的索引项喵！").arg(text));
            return false;
        }
        if (isLink(t)) {
            message(
                Tr::tr(
                    "ID为%1的索引项已经是指向型索引项喵！\r\n不能再由其他指向型索引项去指向它喵！")
                    .arg(text));
            return false;
        }
        if (t == p) {
            message(Tr::tr("指向型索引项不能指向自己喵！"));
            return false;
        }
    } else {
        if (t < 0 || t > n) {
            message(Tr::tr("添加该索引项后，不存在ID为%1的索引项喵！").arg(text));
            return false;
        }
        if ((t < p && isLink(t)) || p == -1 || t == p || (t > p && isLink(t - 1))) {
            message(Tr::tr("添加该索引项后，ID为%1的索引项是指向型索引项喵！\r\n"
                           "不能再由其他指向型索引项去指向它喵！")
                        .arg(text));
            return false;
        }
    }
    vantor::FrameInfo info;
    info.format = vantor::kLink;
    info.linkTarget = t;
    return finish(p, 1, [this, p, info](vantor::ImgFile& target) {
        return replaceMode ? vantor::replaceFrame(target, p, info, vantor::ByteStream())
                           : vantor::insertFrame(target, p, info, vantor::ByteStream());
    });
}

bool FrameInsertDialog::performPng(int p) {
    QStringList paths = pathsOf(edit("path").text());
    if (replaceMode) paths = paths.mid(0, 1);
    std::vector<vantor::PixelMatrix> pictures;
    for (const QString& path : paths) {
        vantor::PixelMatrix picture;
        if (!vantor::readPng(path.toStdString(), picture)) {
            message(Tr::tr("读取PNG文件失败喵！"));
            return false;
        }
        pictures.push_back(std::move(picture));
    }
    const std::int32_t baseX = number("baseX"), baseY = number("baseY");
    const auto frameWidth = static_cast<std::uint32_t>(number("frameWidth"));
    const auto frameHeight = static_cast<std::uint32_t>(number("frameHeight"));
    bool colours = true;
    const bool done = finish(p, static_cast<int>(pictures.size()), [&](vantor::ImgFile& img) {
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            vantor::FrameInfo info;
            vantor::ByteStream data;
            if (!vantor::makeFrame(img, pictures[i], info, data)) return colours = false;
            info.baseX = baseX;
            info.baseY = baseY;
            info.frameWidth = frameWidth;
            info.frameHeight = frameHeight;
            // Several files become consecutive frames from p on.
            const int at = p < 0 ? p : p + static_cast<int>(i);
            if (!(replaceMode ? vantor::replaceFrame(img, at, info, data)
                              : vantor::insertFrame(img, at, info, data)))
                return false;
        }
        return true;
    });
    if (!colours)
        message(Tr::tr("颜色表溢出，确保插入的PNG所含颜色与该IMG调色板所含颜色总数小于256！"));
    return done;
}

bool FrameInsertDialog::performPid(int p) {
    vantor::ByteStream bytes;
    if (!bytes.loadFromFile(edit("path").text().toStdString())) {
        message(Tr::tr("无法读取文件喵！"));
        return false;
    }
    const std::optional<vantor::PidData> pid = vantor::readPid(bytes.bytes());
    // Index data of another size than its header says cannot make a whole frame.
    if (!pid || pid->indices.size() != static_cast<std::uint64_t>(pid->width) * pid->height) {
        message(Tr::tr("该PID未能识别喵！"), Tr::tr("提示喵！"));
        return false;
    }
    vantor::ByteStream data;
    vantor::ByteStream::fromBytes(pid->indices).compressTo(data);
    vantor::FrameInfo info;
    info.format = vantor::kArgb1555;
    info.compression = vantor::kCompressionZlib;
    info.dataSize = static_cast<std::uint32_t>(data.length());
    info.width = pid->width;
    info.height = pid->height;
    info.baseX = number("baseX");
    info.baseY = number("baseY");
    info.frameWidth = static_cast<std::uint32_t>(number("frameWidth"));
    info.frameHeight = static_cast<std::uint32_t>(number("frameHeight"));
    return finish(p, 1, [this, p, info, data](vantor::ImgFile& img) {
        return replaceMode ? vantor::replaceFrame(img, p, info, data)
                           : vantor::insertFrame(img, p, info, data);
    });
}

bool FrameInsertDialog::performTextureRef(int p) {
    const vantor::ImgFile& img = context_.document().currentImg();
    const QString text = edit("texture").text();
    const int g = number("texture");
    const int m = static_cast<int>(img.textures.size()) - 1;
    if (g > m) {
        message(Tr::tr("不存在ID为%1的DDS图像喵！\r\n最大的DDS图像ID为%2喵！").arg(text).arg(m));
        return false;
    }
    vantor::TextureInfo texture;
    if (!vantor::textureInfo(img, g, texture)) texture = vantor::TextureInfo();
    const int x0 = number("left"), y0 = number("top");
    const int x1 = number("right"), y1 = number("bottom");
    if (x0 >= x1 || y0 >= y1) {
        message(Tr::tr("右下角的坐标两点必须都大于左上角的坐标喵！"));
        return false;
    }
    if (x0 < 0 || y0 < 0 || static_cast<std::int64_t>(x1) > texture.width ||
        static_cast<std::int64_t>(y1) > texture.height) {
        message(Tr::tr("所有坐标点必须都位于DDS图像内喵！"));
        return false;
    }
    vantor::FrameInfo info;
    info.format = texture.format;
    info.compression = vantor::kCompressionZlibTexture;
    info.textureIndex = static_cast<std::uint32_t>(g);
    info.left = static_cast<std::uint32_t>(x0);
    info.top = static_cast<std::uint32_t>(y0);
    info.right = static_cast<std::uint32_t>(x1);
    info.bottom = static_cast<std::uint32_t>(y1);
    info.width = static_cast<std::uint32_t>(x1 - x0);
    info.height = static_cast<std::uint32_t>(y1 - y0);
    info.dataSize = 0;
    info.baseX = number("baseX");
    info.baseY = number("baseY");
    info.frameWidth = static_cast<std::uint32_t>(number("frameWidth"));
    info.frameHeight = static_cast<std::uint32_t>(number("frameHeight"));
    return finish(p, 1, [this, p, info](vantor::ImgFile& target) {
        return replaceMode ? vantor::replaceFrame(target, p, info, vantor::ByteStream())
                           : vantor::insertFrame(target, p, info, vantor::ByteStream());
    });
}

bool FrameInsertDialog::finish(int p, int inserted,
                               const std::function<bool(vantor::ImgFile&)>& edit) {
    // An append (p < 0) moves no frame.
    const bool keep = !replaceMode && keepLinks_->isChecked() && p >= 0;
    int kept = 0;
    const bool done =
        runStep_(replaceMode ? Tr::tr("替换贴图") : Tr::tr("插入贴图"), [&](vantor::ImgFile& img) {
            if (keep) kept = vantor::shiftLinkTargets(img, p, inserted);
            return kept >= 0 && edit(img);
        });
    if (!done) return false;
    context_.shell().reportSuccess(replaceMode ? Tr::tr("替换成功喵！") : Tr::tr("插入成功喵！"),
                                   Tr::tr("提示喵！"));
    if (kept > 0)
        context_.shell().showNote(
            Tr::tr("%n个链接帧仍指向原来的贴图，指向的帧号已随之改变", nullptr, kept));
    const int rows = static_cast<int>(context_.document().currentImg().frames.size());
    const int row = p < 0 || p >= rows ? rows - 1 : p;
    context_.showFrame(row);
    hide();
    return true;
}

}  // namespace vantor::ui
