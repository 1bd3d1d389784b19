#include "ui/dialogs/expand_crop_dialog.h"

#include <climits>
#include <iterator>
#include <memory>
#include <utility>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "containers/frame_access.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/context/view_options.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"
#include "ui/widgets/text_helpers.h"

namespace {
// The texts of this file, translated in the context "ExpandCropDialog".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ExpandCropDialog)
};
}  // namespace

namespace vantor::ui {

namespace {

using vantor::ExpandResult;

// One entry of the mode list. Its position in the table is the mode number, so the rows must stay
// in the order of ExpandMode.
struct ModeRow {
    const char* caption;
    // Labels of L, T, R, B; nullptr: the labels stay as they are.
    const char* labels[4];
};

const ModeRow kModes[] = {
    {QT_TRANSLATE_NOOP("ExpandCropDialog", "扩充当前帧"),
     {QT_TRANSLATE_NOOP("ExpandCropDialog", "向左扩充px"),
      QT_TRANSLATE_NOOP("ExpandCropDialog", "向上扩充px"),
      QT_TRANSLATE_NOOP("ExpandCropDialog", "向右扩充px"),
      QT_TRANSLATE_NOOP("ExpandCropDialog", "向下扩充px")}},
    {QT_TRANSLATE_NOOP("ExpandCropDialog", "裁切当前帧"),
     {QT_TRANSLATE_NOOP("ExpandCropDialog", "左边裁切px"),
      QT_TRANSLATE_NOOP("ExpandCropDialog", "上边裁切px"),
      QT_TRANSLATE_NOOP("ExpandCropDialog", "右边裁切px"),
      QT_TRANSLATE_NOOP("ExpandCropDialog", "下边裁切px")}},
    {QT_TRANSLATE_NOOP("ExpandCropDialog", "修整当前帧"), {nullptr, nullptr, nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("ExpandCropDialog", "根据坐标扩充/裁切当前帧"),
     {QT_TRANSLATE_NOOP("ExpandCropDialog", "左上X坐标"),
      QT_TRANSLATE_NOOP("ExpandCropDialog", "左上Y坐标"),
      QT_TRANSLATE_NOOP("ExpandCropDialog", "右下X坐标"),
      QT_TRANSLATE_NOOP("ExpandCropDialog", "右下Y坐标")}},
    {QT_TRANSLATE_NOOP("ExpandCropDialog", "根据坐标扩充/裁切所有帧"),
     {QT_TRANSLATE_NOOP("ExpandCropDialog", "左上X坐标"),
      QT_TRANSLATE_NOOP("ExpandCropDialog", "左上Y坐标"),
      QT_TRANSLATE_NOOP("ExpandCropDialog", "右下X坐标"),
      QT_TRANSLATE_NOOP("ExpandCropDialog", "右下Y坐标")}},
    {QT_TRANSLATE_NOOP("ExpandCropDialog", "修整所有帧"), {nullptr, nullptr, nullptr, nullptr}},
};

// The order left, top, right, bottom is shared by these two arrays, the labels of a mode row, the
// layout coordinates and the values perform() puts into margins and rectangles. Reordering one
// means reordering them all.
constexpr const char* kInputs[4] = {"left", "top", "right", "bottom"};
constexpr const char* kInputLabels[4] = {"leftLabel", "topLabel", "rightLabel", "bottomLabel"};

// A number typed into an edit, read as every edit of the editor reads one (blanks, one sign,
// digits up to the first other character, nothing: 0); false when it does not fit 32 bits.
bool readInt32(QStringView text, std::int32_t& value) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    // Only one sign is taken. In "--5" the second minus is no digit, so the digit loop ends at
    // once and the value is 0.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    long long v = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        v = v * 10 + (text[i].unicode() - u'0');
        // One more than INT_MAX is let through because the sign is applied later: "-2147483648"
        // has to pass here. Stopping at this bound also keeps v * 10 far inside long long, however
        // many digits follow.
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) v = -v;
    // Catches the one value the loop let through without a minus: "2147483648" is refused here,
    // "-2147483648" is accepted.
    if (v > INT_MAX || v < INT_MIN) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

// What a refused edit says; `mode` picks the wording of a negative distance.
QString refusalText(ExpandResult result, int mode) {
    switch (result) {
        case ExpandResult::kNegativeDistance:
            return mode == kExpandFrame ? Tr::tr("扩充距离不能为负喵！")
                                        : Tr::tr("裁切距离不能为负喵！");
        case ExpandResult::kCropRemovesAll:
            return Tr::tr("如果就这样裁切，图片就会没掉喵！\n请重新调整裁切距离喵！");
        case ExpandResult::kRectangleNotOrdered:
            return Tr::tr("左上角坐标必须在右下角坐标的左上方喵！");
        case ExpandResult::kEmptyFrame:
            return Tr::tr("空帧无法进行修整喵！");
        case ExpandResult::kInvalidFrame:
            return Tr::tr("请先选择一帧喵！");
        case ExpandResult::kUnreadableFrame:
            return Tr::tr("这一帧的图片读不出来，无法处理喵！");
        case ExpandResult::kCannotEncode:
            return Tr::tr("这个版本的IMG不能扩充、裁切与修整喵！");
        case ExpandResult::kPaletteOverflow:
            return Tr::tr("颜色表溢出，处理后的颜色超过了调色板的256色喵！");
        case ExpandResult::kTooLarge:
            return Tr::tr("处理后的图片太大了，无法处理喵！");
        case ExpandResult::kDone:
            break;
    }
    return {};
}

}  // namespace

ExpandCropDialog::ExpandCropDialog(EditorContext& context, RunImgStep runStep)
    : QDialog(context.shell().dialogParent(), Qt::Tool),
      context_(context),
      runStep_(std::move(runStep)) {
    setWindowTitle(Tr::tr("扩充与裁切"));
    setAccessibleName(Tr::tr("扩充与裁切"));
    setFixedSize(500, 262);
    const auto label = [this](const char* name, const QString& text, int x, int y) {
        auto* l = new QLabel(text, this);
        if (name != nullptr) l->setObjectName(QLatin1String(name));
        l->setGeometry(x, y, 96, 22);
        return l;
    };
    const auto edit = [this](const char* name, const QString& text, int x, int y, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(x, y, readOnly ? 60 : 110, 22);
        e->setReadOnly(readOnly);
        e->setAccessibleName(text);
    };
    // The information fields: a caption and the two numbers of each point or size.
    const auto pair = [&](const char* caption, const char* nameA, const char* nameB, int x, int y,
                          const char* a, const char* b) {
        const QString text = Tr::tr(caption);
        label(nullptr, text, x, y);
        edit(nameA, text + Tr::tr(a), x + 98, y, true);
        edit(nameB, text + Tr::tr(b), x + 162, y, true);
    };
    pair(QT_TRANSLATE_NOOP("ExpandCropDialog", "当前帧基准点"), "baseX", "baseY", 12, 12, " X",
         " Y");
    pair(QT_TRANSLATE_NOOP("ExpandCropDialog", "当前帧右下点"), "cornerX", "cornerY", 12, 40, " X",
         " Y");
    pair(QT_TRANSLATE_NOOP("ExpandCropDialog", "当前帧尺寸"), "width", "height", 12, 68,
         QT_TRANSLATE_NOOP("ExpandCropDialog", " 宽"),
         QT_TRANSLATE_NOOP("ExpandCropDialog", " 高"));
    pair(QT_TRANSLATE_NOOP("ExpandCropDialog", "全部帧左上点"), "allLeft", "allTop", 256, 12, " X",
         " Y");
    pair(QT_TRANSLATE_NOOP("ExpandCropDialog", "全部帧右下点"), "allRight", "allBottom", 256, 40,
         " X", " Y");
    pair(QT_TRANSLATE_NOOP("ExpandCropDialog", "全部帧跨度尺寸"), "spanWidth", "spanHeight", 256,
         68, QT_TRANSLATE_NOOP("ExpandCropDialog", " 宽"),
         QT_TRANSLATE_NOOP("ExpandCropDialog", " 高"));

    label(nullptr, Tr::tr("操作"), 12, 110);
    modeList_ = new QComboBox(this);
    modeList_->setObjectName(QStringLiteral("mode"));
    modeList_->setGeometry(110, 108, 250, 24);
    modeList_->setAccessibleName(Tr::tr("操作"));
    for (const ModeRow& m : kModes)
        modeList_->addItem(Tr::tr(m.caption));

    const int x[4] = {12, 256, 12, 256};
    const int y[4] = {148, 148, 180, 180};
    for (int k = 0; k < 4; ++k) {
        const QString text = Tr::tr(kModes[0].labels[k]);
        label(kInputLabels[k], text, x[k], y[k]);
        edit(kInputs[k], text, x[k] + 98, y[k], false);
    }

    ok_ = new QPushButton(Tr::tr("确定"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setGeometry(306, 224, 86, 26);
    cancel_ = new QPushButton(Tr::tr("取消"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    cancel_->setGeometry(400, 224, 86, 26);
    for (QPushButton* b : {ok_, cancel_}) {
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
    }

    connect(modeList_, &QComboBox::activated, this, [this] { onModeChanged(); });
    connect(ok_, &QPushButton::clicked, this, [this] { perform(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { hide(); });
    connect(&context_.document(), &EditorDocument::currentImgChanged, this,
            [this] { ++currentImgChanges_; });
}

// The result of findChild is dereferenced unchecked, so the name must be one that the constructor
// gave to a QLineEdit.
QLineEdit& ExpandCropDialog::edit(const char* name) const {
    return *findChild<QLineEdit*>(QLatin1String(name));
}

QLabel& ExpandCropDialog::label(const char* name) const {
    return *findChild<QLabel*>(QLatin1String(name));
}

void ExpandCropDialog::message(const QString& text) {
    context_.platform().showMessage(this, text, Tr::tr("提示喵"));
}

void ExpandCropDialog::setNumber(const char* field, std::int64_t value) {
    edit(field).setText(intText(value));
}

void ExpandCropDialog::present() {
    const vantor::ImgFile& img = context_.document().currentImg();
    // With no frame but links the box keeps its start values, as the fields then show.
    vantor::FrameBox all{10000, 10000, -10000, -10000};
    vantor::allFramesBox(img, all);
    const int n = context_.selection().frame();
    vantor::FrameInfo info;
    // Leaves before any field is written, so the dialog keeps its earlier contents and visibility
    // when there is no usable frame.
    if (n < 0 || !vantor::frameInfo(img, n, info)) return;
    const vantor::FrameBox box = vantor::frameBox(info);
    setNumber("baseX", box.x1);
    setNumber("baseY", box.y1);
    setNumber("cornerX", box.x2);
    setNumber("cornerY", box.y2);
    setNumber("width", info.width);
    setNumber("height", info.height);
    setNumber("allLeft", all.x1);
    setNumber("allTop", all.y1);
    setNumber("allRight", all.x2);
    setNumber("allBottom", all.y2);
    // Both corners belong to the box, hence the + 1: from 10 to 59 is a span of 50. If the box
    // kept its start values, this shows -10000 - 10000 + 1 = -19999.
    setNumber("spanWidth", all.x2 - all.x1 + 1);
    setNumber("spanHeight", all.y2 - all.y1 + 1);
    for (const char* input : kInputs)
        edit(input).setText(QStringLiteral("0"));
    selectMode(kExpandFrame);
    move(context_.shell().dialogPosition());
    show();
}

void ExpandCropDialog::selectMode(int mode) {
    modeList_->setCurrentIndex(mode);
    // setCurrentIndex does not emit activated, so the labels and inputs have to be updated by
    // hand.
    onModeChanged();
}

void ExpandCropDialog::onModeChanged() {
    const int mode = modeList_->currentIndex();
    if (mode < 0 || mode >= static_cast<int>(std::size(kModes))) return;
    for (const char* input : kInputs)
        edit(input).setEnabled(true);
    const ModeRow& row = kModes[mode];
    for (int k = 0; k < 4; ++k) {
        if (row.labels[k] == nullptr) continue;
        const QString text = Tr::tr(row.labels[k]);
        label(kInputLabels[k]).setText(text);
        edit(kInputs[k]).setAccessibleName(text);
    }
    // The points the re-frame modes start from are the ones the fields show.
    const char* const current[4] = {"baseX", "baseY", "cornerX", "cornerY"};
    const char* const all[4] = {"allLeft", "allTop", "allRight", "allBottom"};
    for (int k = 0; k < 4; ++k) {
        QLineEdit& input = edit(kInputs[k]);
        switch (mode) {
            case kExpandFrame:
            case kCropFrame:
                input.setText(QStringLiteral("0"));
                break;
            case kReframeFrame:
                input.setText(edit(current[k]).text());
                break;
            case kReframeAllFrames:
                input.setText(edit(all[k]).text());
                break;
            default:
                input.clear();
                input.setEnabled(false);
                break;
        }
    }
}

bool ExpandCropDialog::readInputs(std::int32_t (&values)[4]) {
    for (int k = 0; k < 4; ++k) {
        if (!readInt32(edit(kInputs[k]).text(), values[k])) {
            message(Tr::tr("输入的数值超出范围了喵！"));
            return false;
        }
    }
    return true;
}

bool ExpandCropDialog::perform() {
    const int mode = modeList_->currentIndex();
    std::int32_t v[4] = {};
    if (mode != kTrimFrame && mode != kTrimAllFrames && !readInputs(v)) return false;
    const vantor::Margins margins{v[0], v[1], v[2], v[3]};
    const vantor::FrameRect rect{v[0], v[1], v[2], v[3]};
    switch (mode) {
        case kExpandFrame:
            return editSelectedFrame(Tr::tr("扩充当前帧"), Tr::tr("扩充完毕了喵！"),
                                     [&margins](vantor::ImgFile& img, int n) {
                                         return vantor::expandFrame(img, n, margins);
                                     });
        case kCropFrame:
            return editSelectedFrame(Tr::tr("裁切当前帧"), Tr::tr("裁切完毕了喵！"),
                                     [&margins](vantor::ImgFile& img, int n) {
                                         return vantor::cropFrame(img, n, margins);
                                     });
        case kTrimFrame:
            return editSelectedFrame(
                Tr::tr("修整当前帧"), Tr::tr("修整完毕了喵！"),
                [](vantor::ImgFile& img, int n) { return vantor::trimFrame(img, n); });
        case kReframeFrame:
            return editSelectedFrame(Tr::tr("根据坐标扩充/裁切当前帧"), Tr::tr("处理完毕了喵！"),
                                     [&rect](vantor::ImgFile& img, int n) {
                                         return vantor::reframeFrame(img, n, rect);
                                     });
        case kReframeAllFrames:
            if (rect.x2 < rect.x1 || rect.y2 < rect.y1) {
                message(refusalText(ExpandResult::kRectangleNotOrdered, mode));
                return false;
            }
            if (!vantor::canReencodeFrames(context_.document().currentImg())) {
                message(refusalText(ExpandResult::kCannotEncode, mode));
                return false;
            }
            startAllFrames(WorkerKind::kExpand, Tr::tr("根据坐标扩充/裁切所有帧"),
                           [rect](vantor::ImgFile& img, const vantor::ExpandProgress& progress) {
                               return vantor::reframeAllFrames(img, rect, progress);
                           });
            return true;
        case kTrimAllFrames:
            if (!vantor::canReencodeFrames(context_.document().currentImg())) {
                message(refusalText(ExpandResult::kCannotEncode, mode));
                return false;
            }
            startAllFrames(WorkerKind::kTrim, Tr::tr("修整所有帧"),
                           [](vantor::ImgFile& img, const vantor::ExpandProgress& progress) {
                               return vantor::trimAllFrames(img, progress);
                           });
            return true;
        default:
            return false;
    }
}

bool ExpandCropDialog::editSelectedFrame(
    const QString& caption, const QString& doneText,
    const std::function<vantor::ExpandResult(vantor::ImgFile&, int)>& edit) {
    const int mode = modeList_->currentIndex();
    // The frame is taken from the selection at the moment of confirming. The dialog is modeless,
    // so this can be another frame than the one present() measured.
    const int n = context_.selection().frame();
    if (n < 0 || static_cast<std::size_t>(n) >= context_.document().currentImg().frames.size()) {
        message(refusalText(ExpandResult::kInvalidFrame, mode));
        return false;
    }
    // This value remains if the step runner returns false without calling the edit, and the user
    // is then asked to select a frame. If the edit itself succeeded but the step was not made, no
    // message is shown here.
    ExpandResult result = ExpandResult::kInvalidFrame;
    const bool done = runStep_(caption, [&](vantor::ImgFile& img) {
        result = edit(img, n);
        return result == ExpandResult::kDone;
    });
    if (!done) {
        if (result != ExpandResult::kDone) message(refusalText(result, mode));
        return false;
    }
    // Has to follow the step, because the refilled list would otherwise leave its first row
    // selected and finish() would show that frame.
    markFrame(n);
    message(doneText);
    finish();
    return true;
}

void ExpandCropDialog::startAllFrames(
    WorkerKind kind, const QString& caption,
    std::function<vantor::ExpandReport(vantor::ImgFile&, const vantor::ExpandProgress&)> edit) {
    // The worker edits its own copy: the document is only changed when the result lands.
    auto img = std::make_shared<vantor::ImgFile>(context_.document().currentImg());
    const int row = context_.selection().frame();
    const bool trim = kind == WorkerKind::kTrim;
    context_.startProgressWorker(
        kind,
        [this, img, caption, row, trim, edit = std::move(edit)](const ProgressContext& context) {
            const vantor::ExpandReport report =
                edit(*img, [&context](std::uint32_t step, std::uint32_t total) {
                    context.step(static_cast<int>(step) - 1, static_cast<int>(total));
                });
            const QString notice = Tr::tr("提示喵");
            if (report.result != ExpandResult::kDone)
                return WorkerOutcome{{}, refusalText(report.result, kReframeAllFrames), notice, {}};
            QString message = Tr::tr("处理完成了喵！");
            if (trim) {
                message = report.emptyFrames > 0
                              ? Tr::tr(
                                    "修整完成了喵！\n但是存在不能进行修整的空帧，"
                                    "请您自己去处理喵！")
                              : Tr::tr("修整完成了喵！");
            }
            std::function<void()> apply;
            // Nothing edited: no step that changes nothing.
            if (report.edited > 0)
                apply = [this, img, caption, row] { applyAllFrames(caption, *img, row); };
            return WorkerOutcome{apply, message, notice, {}};
        },
        [this, changes = currentImgChanges_] { return currentImgChanges_ == changes; });
    // Also when refused as busy: the message has been shown, the dialog's part is done.
    finish();
}

void ExpandCropDialog::applyAllFrames(const QString& caption, vantor::ImgFile& result, int row) {
    const bool done = runStep_(caption, [&result](vantor::ImgFile& img) {
        // Moves the worker's copy into the document and leaves the source spent, so an outcome can
        // be applied only once.
        img = std::move(result);
        return true;
    });
    if (!done) return;
    markFrame(row);
    // The dialog was already hidden by finish() when the worker was started, so only the canvas is
    // left to update.
    context_.view().setContent(ViewOptions::Content::kFrame);
}

void ExpandCropDialog::markFrame(int row) {
    // The step has refilled the list, which marks its first row.
    if (row < 0 || static_cast<std::size_t>(row) >= context_.document().currentImg().frames.size())
        return;
    context_.selection().selectOnly(Selection::List::kFrame, row);
}

void ExpandCropDialog::finish() {
    context_.view().setContent(ViewOptions::Content::kFrame);
    hide();
}

}  // namespace vantor::ui
