/*
 * Offers the IMG versions of kChoices as radio buttons and passes the chosen one to the convert_
 * callback. The version number doubles as button id, so clicks, lookups and the result need no
 * mapping between them.
 */
#include "ui/dialogs/convert_version_dialog.h"

#include <utility>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The texts of this file, translated in the context "ConvertVersionDialog".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ConvertVersionDialog)
};
}  // namespace

namespace vantor::ui {

namespace {

struct VersionChoice {
    std::uint32_t version;
    const char* label;
};

// Each row makes one button, in this order. QT_TRANSLATE_NOOP only marks a label for translation;
// the constructor translates it.
constexpr VersionChoice kChoices[] = {
    {2, "IMGV2(ARGB8888)"},
    {4, QT_TRANSLATE_NOOP("ConvertVersionDialog", "IMGV4(索引颜色)")},
    {5, QT_TRANSLATE_NOOP("ConvertVersionDialog", "IMGV5(DXT5-RGB565，会失真)")},
    {6, QT_TRANSLATE_NOOP("ConvertVersionDialog", "IMGV6(索引颜色单调色板方案)")},
};

}  // namespace

ConvertVersionDialog::ConvertVersionDialog(QWidget& window, Convert convert)
    : QDialog(&window), convert_(std::move(convert)) {
    setWindowTitle(Tr::tr("IMG版本转换"));
    choices_ = new QButtonGroup(this);
    choices_->setExclusive(false);  // "none checked" is a state the opening command can leave
    auto* layout = new QVBoxLayout(this);
    for (const VersionChoice& c : kChoices) {
        auto* button = new QRadioButton(Tr::tr(c.label));
        button->setObjectName(u'v' + QString::number(c.version));
        choices_->addButton(button, static_cast<int>(c.version));
        layout->addWidget(button);
    }
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(Tr::tr("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Tr::tr("取消"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // idClicked comes from clicks and not from setChecked, so click() does not call itself through
    // this connection.
    connect(choices_, &QButtonGroup::idClicked, this,
            [this](int version) { click(static_cast<std::uint32_t>(version)); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { onOk(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { onCancel(); });
    click(2);
}

// Gives null for a version without a button.
QRadioButton* ConvertVersionDialog::choice(std::uint32_t version) const {
    return static_cast<QRadioButton*>(choices_->button(static_cast<int>(version)));
}

// Does the work of an exclusive group by hand: click(4) checks v4 and clears v2, v5 and v6. It
// also checks a button again that a second click had just switched off. A version not in the table
// clears them all.
void ConvertVersionDialog::click(std::uint32_t version) {
    for (const auto& c : kChoices)
        choice(c.version)->setChecked(c.version == version);
}

std::uint32_t ConvertVersionDialog::version() const {
    for (const auto& c : kChoices)
        if (choice(c.version)->isChecked()) return c.version;
    // 0 stands for no button checked.
    return 0;
}

void ConvertVersionDialog::onOk() {
    const std::uint32_t chosen = version();
    // Hidden before the callback runs, so the dialog is off the screen during the conversion. With
    // nothing checked it just closes.
    hide();
    if (chosen != 0) convert_(chosen);
}

}  // namespace vantor::ui
