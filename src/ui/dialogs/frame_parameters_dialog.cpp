#include "ui/dialogs/frame_parameters_dialog.h"

#include <vector>

#include <QCheckBox>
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

using vantor::ui::FrameEditResult;
using vantor::ui::FrameParameterEdit;
using vantor::ui::ReadWideInt;

namespace {

constexpr int kScopeIds[] = {kIdcSetparaCurrent, kIdcSetparaSelected, kIdcSetparaAll};

}  // namespace

FrameParametersDialog::FrameParametersDialog(vantor::ui::EditorContext& context)
    : QDialog(context.shell().Window(), Qt::Tool), context_(context) {
    setWindowTitle(QStringLiteral("修改图片帧参数"));
    setAccessibleName(windowTitle());
    setFixedSize(300, 250);
    const auto box = [this](int id, const char* text, QWidget* parent, int x, int y, int w) {
        auto* b = new QCheckBox(QString::fromUtf8(text), parent);
        b->setGeometry(x, y, w, 22);
        b->setAccessibleName(b->text());
        controls_[id] = b;
    };
    const auto field = [this](int id, const char* text, QWidget* parent, int x, int y) {
        auto* l = new QLabel(QString::fromUtf8(text), parent);
        l->setGeometry(x, y, 50, 22);
        auto* e = new QLineEdit(parent);
        e->setGeometry(x + 52, y, 70, 22);
        e->setAccessibleName(l->text());
        l->setBuddy(e);
        controls_[id] = e;
    };
    box(kIdcSetparaCurrent, "修改当前帧", this, 12, 10, 90);
    box(kIdcSetparaSelected, "修改选定帧", this, 106, 10, 90);
    box(kIdcSetparaAll, "修改所有帧", this, 200, 10, 90);
    auto* base = new QGroupBox(QStringLiteral("基准点"), this);
    base->setGeometry(12, 40, 276, 84);
    field(kIdcSetparaBaseX, "X", base, 10, 22);
    field(kIdcSetparaBaseY, "Y", base, 142, 22);
    box(kIdcSetparaRelative, "相对修改", base, 10, 52, 120);
    auto* domain = new QGroupBox(QStringLiteral("帧域尺寸"), this);
    domain->setGeometry(12, 132, 276, 60);
    field(kIdcSetparaFrameWidth, "帧域宽", domain, 10, 24);
    field(kIdcSetparaFrameHeight, "帧域高", domain, 142, 24);
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    ok_->setGeometry(110, 210, 86, 26);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setGeometry(202, 210, 86, 26);
    for (QPushButton* b : {ok_, cancel_}) {
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
    }

    for (const int id : kScopeIds)
        connect(&Box(id), &QCheckBox::clicked, this, [this, id] { ChooseScope(id); });
    connect(ok_, &QPushButton::clicked, this, [this] { Perform(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { hide(); });
}

QWidget* FrameParametersDialog::Control(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

QLineEdit& FrameParametersDialog::Edit(int id) const {
    return *static_cast<QLineEdit*>(controls_.at(id));
}

QCheckBox& FrameParametersDialog::Box(int id) const {
    return *static_cast<QCheckBox*>(controls_.at(id));
}

void FrameParametersDialog::ChooseScope(int id) {
    for (const int scope : kScopeIds)
        Box(scope).setChecked(scope == id);
}

void FrameParametersDialog::Open() {
    ChooseScope(kIdcSetparaCurrent);
    Box(kIdcSetparaRelative).setChecked(false);
    vantor::FrameInfo f;
    if (!vantor::frameInfo(context_.document().currentImg(), context_.selection().frame(), f))
        f = vantor::FrameInfo();
    using vantor::ui::IntText;
    Edit(kIdcSetparaBaseX).setText(IntText(f.baseX));
    Edit(kIdcSetparaBaseY).setText(IntText(f.baseY));
    Edit(kIdcSetparaFrameWidth).setText(IntText(f.frameWidth));
    Edit(kIdcSetparaFrameHeight).setText(IntText(f.frameHeight));
    move(context_.shell().DialogPosition());
    show();
}

bool FrameParametersDialog::Perform() {
    std::vector<int> frames;
    if (Box(kIdcSetparaCurrent).isChecked()) {
        frames.push_back(context_.selection().frame());
    } else if (Box(kIdcSetparaSelected).isChecked()) {
        for (const int row : context_.selection().selected(vantor::ui::Selection::List::kFrame))
            frames.push_back(row);
    } else if (Box(kIdcSetparaAll).isChecked()) {
        const int count = static_cast<int>(context_.document().currentImg().frames.size());
        for (int n = 0; n < count; ++n)
            frames.push_back(n);
    }
    FrameParameterEdit edit;
    edit.basePoint = {ReadWideInt(Edit(kIdcSetparaBaseX).text()),
                      ReadWideInt(Edit(kIdcSetparaBaseY).text())};
    edit.relative = Box(kIdcSetparaRelative).isChecked();
    edit.frameDomain = {ReadWideInt(Edit(kIdcSetparaFrameWidth).text()),
                        ReadWideInt(Edit(kIdcSetparaFrameHeight).text())};

    FrameEditResult result = FrameEditResult::kUnchanged;
    {
        const vantor::ui::KeptFrameSelection kept(context_);
        context_.document().EditCurrentImg(QStringLiteral("修改贴图坐标和帧域"),
                                           [&](vantor::ImgFile& img) {
                                               result = ApplyFrameParameters(img, frames, edit);
                                               return result == FrameEditResult::kChanged;
                                           });
    }
    if (result == FrameEditResult::kOutOfRange) {
        context_.platform().ShowMessage(this, vantor::ui::OutOfRangeMessage(),
                                        QStringLiteral("提示喵"));
        return false;
    }
    context_.platform().ShowMessage(this, QStringLiteral("修改完毕！"), QStringLiteral("提示喵！"));
    hide();
    return true;
}
