/*
 * Shows the base point of the marked frame and turns button clicks into relative edits of it. A
 * click goes through nudge() to the supplied `apply_`, and showBasePoint() then reads the result
 * back from the document. The selection and document signals call the same reader, so the dialog
 * keeps no frame number or coordinates of its own, only the text in the field.
 */
#include "ui/dialogs/base_point_nudge_dialog.h"

#include <utility>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "containers/frame_access.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/context/view_options.h"
#include "ui/dialogs/frame_parameter_edit.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"
#include "ui/widgets/text_helpers.h"

namespace {
// The texts of this file, translated in the context "BasePointNudgeDialog".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(BasePointNudgeDialog)
};
}  // namespace

namespace vantor::ui {

namespace {

constexpr int kAmounts[] = {-100, -10, -1, 1, 10, 100};

}  // namespace

BasePointNudgeDialog::BasePointNudgeDialog(EditorContext& context, ApplyFrameParameters apply)
    : QDialog(context.shell().dialogParent(), Qt::Tool),
      context_(context),
      apply_(std::move(apply)) {
    setWindowTitle(Tr::tr("快速调整基准点"));
    setAccessibleName(windowTitle());
    setFixedSize(340, 200);
    auto* label = new QLabel(Tr::tr("当前帧基准点"), this);
    label->setGeometry(12, 12, 90, 22);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("basePoint"));
    field_->setReadOnly(true);
    field_->setGeometry(106, 12, 120, 22);
    field_->setAccessibleName(label->text());
    label->setBuddy(field_);
    // Builds one group of six buttons. At a pitch of 51 from x = 8 the last one starts at 263 and
    // ends at 310, inside the group's width of 316, so a wider button or a seventh amount needs a
    // new layout.
    const auto row = [this](const char* title, bool vertical, int y) {
        auto* group = new QGroupBox(Tr::tr(title), this);
        group->setGeometry(12, y, 316, 58);
        for (int k = 0; k < 6; ++k) {
            const int amount = kAmounts[k];
            // QString::number() writes the minus sign itself, so only positive amounts get a sign
            // added.
            auto* b = new QPushButton(
                (amount > 0 ? QStringLiteral("+") : QString()) + QString::number(amount), group);
            // The object name is the axis letter plus the visible text, for example "x-10" or
            // "y+1", so changing the text also changes the name the button is found by.
            b->setObjectName((vertical ? u'y' : u'x') + b->text());
            b->setGeometry(8 + 51 * k, 24, 47, 26);
            // Keeps Enter in the dialog from pressing a button and moving the frame.
            b->setAutoDefault(false);
            b->setAccessibleName(group->title() + b->text());
            connect(b, &QPushButton::clicked, this,
                    [this, vertical, amount] { nudge(vertical, amount); });
        }
    };
    // The titles reach tr() through a variable, so they are marked here for the translation tools,
    // under the same context name as `Tr`.
    row(QT_TRANSLATE_NOOP("BasePointNudgeDialog", "水平移动"), false, 44);
    row(QT_TRANSLATE_NOOP("BasePointNudgeDialog", "垂直移动"), true, 106);
    auto* hideButton = new QPushButton(Tr::tr("隐藏"), this);
    hideButton->setObjectName(QStringLiteral("hide"));
    hideButton->setGeometry(242, 168, 86, 26);
    hideButton->setAutoDefault(false);
    hideButton->setAccessibleName(hideButton->text());
    connect(hideButton, &QPushButton::clicked, this, [this] { hide(); });

    // Clicks and keys in the frame list, undo and redo: the field follows the marked frame.
    connect(&context.selection(), &Selection::changed, this, [this] { showBasePoint(); });
    connect(&context.document(), &EditorDocument::currentImgChanged, this,
            [this] { showBasePoint(); });
}

void BasePointNudgeDialog::present() {
    // Only a hint: the dialog opens whether or not relative display is on.
    if (!context_.view().relativeDisplay())
        context_.platform().showMessage(
            context_.shell().dialogParent(),
            Tr::tr("请将显示模式调整为“相对坐标显示”，\r\n否则将看不到调整基准点后的效果。"),
            Tr::tr("提示喵"));
    showBasePoint();
    move(context_.shell().dialogPosition());
    show();
}

void BasePointNudgeDialog::showBasePoint() {
    vantor::FrameInfo f;
    const int s = context_.selection().frame();
    if (s < 0 || !vantor::frameInfo(context_.document().currentImg(), s, f)) return;
    field_->setText(intText(f.baseX) + u',' + intText(f.baseY));
}

bool BasePointNudgeDialog::nudge(bool vertical, int amount) {
    const int s = context_.selection().frame();
    if (s < 0) return false;
    FrameParameterEdit edit;
    // The other axis gets 0, which a relative edit leaves alone: "x-10" gives {-10, 0} and "y+1"
    // gives {0, 1}.
    edit.basePoint = {vertical ? 0 : amount, vertical ? amount : 0};
    edit.relative = true;
    const FrameEditResult result = apply_({s}, edit);
    // The one refusal that is explained to the person; other results than kChanged return false
    // silently.
    if (result == FrameEditResult::kOutOfRange)
        context_.platform().showMessage(this, outOfRangeMessage(), Tr::tr("提示喵"));
    if (result != FrameEditResult::kChanged) return false;
    // Reads the stored value back instead of adding `amount` to the text of the field.
    showBasePoint();
    return true;
}

}  // namespace vantor::ui
