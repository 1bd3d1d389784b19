/*
 * Offers one edit of base point and frame domain for the current frame, the selected frames or all
 * frames of the current IMG. Opening it fills the fields from the current frame; confirming turns
 * the ticked scope into a list of frame numbers and the four fields into one edit, and passes both
 * to the callback given at construction. The callback's result decides whether the dialog stays
 * open with a message or reports success and hides. The object is reused, since both closing paths
 * hide it instead of deleting it.
 */
#include "ui/dialogs/frame_parameters_dialog.h"

#include <utility>
#include <vector>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "containers/frame_access.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/dialogs/frame_parameter_edit.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"
#include "ui/widgets/text_helpers.h"

namespace {
// The texts of this file, translated in the context "FrameParametersDialog".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(FrameParametersDialog)
};
}  // namespace

namespace vantor::ui {

// Child widgets are given a parent, so Qt deletes them with the dialog and the member pointers own
// nothing. Positions inside a group box count from that box's corner, not from the dialog's.
FrameParametersDialog::FrameParametersDialog(EditorContext& context, ApplyFrameParameters apply)
    : QDialog(context.shell().dialogParent(), Qt::Tool),
      context_(context),
      apply_(std::move(apply)) {
    setWindowTitle(Tr::tr("修改图片帧参数"));
    setAccessibleName(windowTitle());
    setFixedSize(300, 250);
    // The text arrives as a variable, which Qt's extraction tool cannot follow into tr(), so
    // callers mark their literals with QT_TRANSLATE_NOOP under the context that Tr uses.
    const auto box = [](const char* name, const char* text, QWidget* parent, int x, int y, int w) {
        auto* b = new QCheckBox(Tr::tr(text), parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, y, w, 22);
        b->setAccessibleName(b->text());
        return b;
    };
    const auto field = [](const char* name, const char* text, QWidget* parent, int x, int y) {
        auto* l = new QLabel(Tr::tr(text), parent);
        l->setGeometry(x, y, 50, 22);
        auto* e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(x + 52, y, 70, 22);
        e->setAccessibleName(l->text());
        l->setBuddy(e);
        return e;
    };
    scopes_ = {
        box("current", QT_TRANSLATE_NOOP("FrameParametersDialog", "修改当前帧"), this, 12, 10, 90),
        box("selected", QT_TRANSLATE_NOOP("FrameParametersDialog", "修改选定帧"), this, 106, 10,
            90),
        box("all", QT_TRANSLATE_NOOP("FrameParametersDialog", "修改所有帧"), this, 200, 10, 90)};
    auto* base = new QGroupBox(Tr::tr("基准点"), this);
    base->setGeometry(12, 40, 276, 84);
    baseX_ = field("baseX", "X", base, 10, 22);
    baseY_ = field("baseY", "Y", base, 142, 22);
    relative_ =
        box("relative", QT_TRANSLATE_NOOP("FrameParametersDialog", "相对修改"), base, 10, 52, 120);
    auto* domain = new QGroupBox(Tr::tr("帧域尺寸"), this);
    domain->setGeometry(12, 132, 276, 60);
    frameWidth_ =
        field("frameWidth", QT_TRANSLATE_NOOP("FrameParametersDialog", "帧域宽"), domain, 10, 24);
    frameHeight_ =
        field("frameHeight", QT_TRANSLATE_NOOP("FrameParametersDialog", "帧域高"), domain, 142, 24);
    ok_ = new QPushButton(Tr::tr("确定"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setGeometry(110, 210, 86, 26);
    cancel_ = new QPushButton(Tr::tr("取消"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    cancel_->setGeometry(202, 210, 86, 26);
    // Push buttons in a QDialog are auto-default unless told otherwise; switching that off keeps
    // Enter in a number field from pressing one of them.
    for (QPushButton* b : {ok_, cancel_}) {
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
    }

    // Uses clicked, which setChecked does not emit, so chooseScope can set the boxes without
    // calling itself again.
    for (const Scope scope : {Scope::kCurrent, Scope::kSelected, Scope::kAll})
        connect(scopeBox(scope), &QCheckBox::clicked, this, [this, scope] { chooseScope(scope); });
    connect(ok_, &QPushButton::clicked, this, [this] { perform(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { hide(); });
}

// Makes the check boxes act as a radio group. Clicking the box that is already ticked first
// unticks it, and this ticks it again, so one scope stays chosen.
void FrameParametersDialog::chooseScope(Scope scope) {
    for (const Scope each : {Scope::kCurrent, Scope::kSelected, Scope::kAll})
        scopeBox(each)->setChecked(each == scope);
}

// Each opening starts over with the current frame as scope and absolute values, whatever was left
// from the last use.
void FrameParametersDialog::present() {
    chooseScope(Scope::kCurrent);
    relative_->setChecked(false);
    vantor::FrameInfo f;
    // When there is no such frame, the default values are shown instead of anything the failed
    // lookup may have left in f.
    if (!vantor::frameInfo(context_.document().currentImg(), context_.selection().frame(), f))
        f = vantor::FrameInfo();
    baseX_->setText(intText(f.baseX));
    baseY_->setText(intText(f.baseY));
    frameWidth_->setText(intText(f.frameWidth));
    frameHeight_->setText(intText(f.frameHeight));
    move(context_.shell().dialogPosition());
    show();
}

bool FrameParametersDialog::perform() {
    std::vector<int> frames;
    if (scopeBox(Scope::kCurrent)->isChecked()) {
        // The frame is looked up on confirming, not on opening, so a selection changed while the
        // dialog is shown decides which frame is edited, although the fields still hold the
        // earlier frame's values.
        frames.push_back(context_.selection().frame());
    } else if (scopeBox(Scope::kSelected)->isChecked()) {
        for (const int row : context_.selection().selected(Selection::List::kFrame))
            frames.push_back(row);
    } else if (scopeBox(Scope::kAll)->isChecked()) {
        const int count = static_cast<int>(context_.document().currentImg().frames.size());
        for (int n = 0; n < count; ++n)
            frames.push_back(n);
    }
    FrameParameterEdit edit;
    // Both pairs are always set, so the fields go to every frame in the scope even if only one was
    // edited. An emptied field reads as 0.
    edit.basePoint = {readWideInt(baseX_->text()), readWideInt(baseY_->text())};
    // Relative applies to the base point alone: with X at 3, a frame at baseX 10 goes to 13, while
    // the domain fields still replace the old size.
    edit.relative = relative_->isChecked();
    edit.frameDomain = {readWideInt(frameWidth_->text()), readWideInt(frameHeight_->text())};

    const FrameEditResult result = apply_(frames, edit);
    // Returning before hide() keeps the dialog open with the typed text, so the value can be
    // corrected. kUnchanged is not singled out and takes the success path below.
    if (result == FrameEditResult::kOutOfRange) {
        context_.platform().showMessage(this, outOfRangeMessage(), Tr::tr("提示喵"));
        return false;
    }
    context_.shell().reportSuccess(Tr::tr("修改完毕！"), Tr::tr("提示喵！"));
    hide();
    return true;
}

}  // namespace vantor::ui
