#include "ui/dialogs/convert_version_dialog.h"

#include <utility>

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct VersionChoice {
    int id;
    std::uint32_t version;
    const char* label;
};

constexpr VersionChoice kChoices[] = {
    {kIdcTrasformV2, 2, "IMGV2(ARGB8888)"},
    {kIdcTrasformV4, 4, "IMGV4(索引颜色)"},
    {kIdcTrasformV5, 5, "IMGV5(DXT5-RGB565，会失真)"},
    {kIdcTrasformV6, 6, "IMGV6(索引颜色单调色板方案)"},
};

}  // namespace

ConvertVersionDialog::ConvertVersionDialog(QWidget& window, Convert convert)
    : QDialog(&window), convert_(std::move(convert)) {
    setWindowTitle(QStringLiteral("IMG版本转换"));
    choices_ = new QButtonGroup(this);
    choices_->setExclusive(false);  // "none checked" is a state the opening command can leave
    auto* layout = new QVBoxLayout(this);
    for (const VersionChoice& c : kChoices) {
        auto* button = new QRadioButton(QString::fromUtf8(c.label));
        choices_->addButton(button, c.id);
        layout->addWidget(button);
    }
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(choices_, &QButtonGroup::idClicked, this, [this](int id) { Click(id); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOk(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { OnCancel(); });
    Click(kIdcTrasformV2);
}

QRadioButton* ConvertVersionDialog::Choice(int id) const {
    return static_cast<QRadioButton*>(choices_->button(id));
}

void ConvertVersionDialog::Click(int id) {
    for (const auto& c : kChoices)
        Choice(c.id)->setChecked(c.id == id);
}

std::uint32_t ConvertVersionDialog::Version() const {
    for (const auto& c : kChoices)
        if (Choice(c.id)->isChecked()) return c.version;
    return 0;
}

void ConvertVersionDialog::OnOk() {
    const std::uint32_t version = Version();
    hide();
    if (version != 0) convert_(version);
}
