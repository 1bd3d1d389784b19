/*
 * Collects a source, a position and a name, and turns them into one call of insert_ with a loaded
 * or newly created IMG. Button ids are the enum values cast to int, so the click() overloads and
 * position() convert between buttons and choices without a table. The groups are not exclusive:
 * the click() overloads keep one button checked and enable the fields that belong to it. present()
 * adapts the positions to the current selection, and onOk() reads the widgets when pressed and
 * hides once insert_ accepts.
 */
#include "ui/dialogs/insert_img_dialog.h"

#include <utility>

#include <algorithm>

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "containers/img_file.h"
#include "settings/path_helpers.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_shell.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"
#include "ui/widgets/text_helpers.h"

namespace {
// The texts of this file, translated in the context "InsertImgDialog".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(InsertImgDialog)
};
}  // namespace

namespace vantor::ui {

namespace {

// Indexed by the row of the version box, so the order must match the items added in the
// constructor: row 2 is "IMGV5" and gives 5.
constexpr std::uint32_t kVersions[] = {2, 4, 5, 6};

// A button of `group` whose id is the choice it stands for.
template <class Choice>
QRadioButton* radio(QButtonGroup* group, Choice choice, const char* name, const char* label) {
    // The callers only mark the label for translation; the lookup happens here. The button has no
    // parent until its layout is attached to the dialog.
    auto* button = new QRadioButton(Tr::tr(label));
    button->setObjectName(QLatin1String(name));
    // The id must not be -1, for which QButtonGroup picks an id of its own. Place::kNone has that
    // value and therefore gets no button.
    group->addButton(button, static_cast<int>(choice));
    return button;
}

}  // namespace

InsertImgDialog::InsertImgDialog(EditorContext& context, Insert insert)
    : QDialog(context.shell().dialogParent()), context_(context), insert_(std::move(insert)) {
    setWindowTitle(Tr::tr("插入IMG"));
    sources_ = new QButtonGroup(this);
    sources_->setExclusive(false);  // the clicks set both buttons, as the original does
    positions_ = new QButtonGroup(this);
    // In a non-exclusive group, clicking a checked button switches it off; the click() handler
    // that follows switches it on again.
    positions_->setExclusive(false);
    version_ = new QComboBox;
    version_->setObjectName(QStringLiteral("version"));
    for (const char* v : {"IMGV2", "IMGV4", "IMGV5", "IMGV6"})
        version_->addItem(Tr::tr(v));
    path_ = new QLineEdit;
    path_->setObjectName(QStringLiteral("path"));
    browse_ = new QPushButton(Tr::tr("浏览"));
    browse_->setObjectName(QStringLiteral("browse"));
    number_ = new QLineEdit;
    number_->setObjectName(QStringLiteral("number"));
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("name"));

    auto* grid = new QGridLayout;
    grid->addWidget(radio(sources_, Source::kEmpty, "emptyImg",
                          QT_TRANSLATE_NOOP("InsertImgDialog", "空的IMG文件")),
                    0, 0);
    grid->addWidget(version_, 0, 1);
    grid->addWidget(radio(sources_, Source::kFile, "imgFile",
                          QT_TRANSLATE_NOOP("InsertImgDialog", "外部IMG文件")),
                    1, 0);
    grid->addWidget(new QLabel(Tr::tr("请选择插入的IMG文件")), 2, 0, 1, 2);
    grid->addWidget(path_, 3, 0);
    grid->addWidget(browse_, 3, 1);
    grid->addWidget(new QLabel(Tr::tr("请选择插入位置")), 4, 0, 1, 2);
    grid->addWidget(radio(positions_, Place::kBefore, "before",
                          QT_TRANSLATE_NOOP("InsertImgDialog", "当前位置之前")),
                    5, 0);
    grid->addWidget(radio(positions_, Place::kAfter, "after",
                          QT_TRANSLATE_NOOP("InsertImgDialog", "当前位置之后")),
                    5, 1);
    grid->addWidget(
        radio(positions_, Place::kLast, "last", QT_TRANSLATE_NOOP("InsertImgDialog", "列表最后")),
        6, 0);
    grid->addWidget(
        radio(positions_, Place::kAt, "at", QT_TRANSLATE_NOOP("InsertImgDialog", "指定帧数")), 7,
        0);
    grid->addWidget(number_, 7, 1);
    grid->addWidget(new QLabel(Tr::tr("请输入插入IMG的文件名")), 8, 0, 1, 2);
    grid->addWidget(name_, 9, 0, 1, 2);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(Tr::tr("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Tr::tr("取消"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    // Attaching the grid makes the dialog the parent, and so the owner, of the widgets created
    // without one above.
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // idClicked comes from clicks and not from setChecked(), so the click() overloads can set
    // buttons without calling themselves again.
    connect(sources_, &QButtonGroup::idClicked, this,
            [this](int id) { click(static_cast<Source>(id)); });
    connect(positions_, &QButtonGroup::idClicked, this,
            [this](int id) { click(static_cast<Place>(id)); });
    connect(browse_, &QPushButton::clicked, this, [this] { onBrowse(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { onOk(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { onCancel(); });

    // Running the handlers once makes the checked buttons and the enabled fields agree from the
    // start. They need both groups and the fields to exist.
    click(Source::kEmpty);
    click(Place::kBefore);
}

// Exactly one source ends up checked. Disabling a field keeps its content, so a path survives a
// switch to the empty IMG and back.
void InsertImgDialog::click(Source source) {
    const bool empty = source == Source::kEmpty;
    sources_->button(static_cast<int>(Source::kEmpty))->setChecked(empty);
    sources_->button(static_cast<int>(Source::kFile))->setChecked(!empty);
    version_->setEnabled(empty);
    path_->setEnabled(!empty);
    browse_->setEnabled(!empty);
}

void InsertImgDialog::click(Place place) {
    for (QAbstractButton* button : positions_->buttons())
        button->setChecked(positions_->id(button) == static_cast<int>(place));
    number_->setEnabled(place == Place::kAt);
}

InsertImgDialog::Place InsertImgDialog::position() const {
    // checkedId() is -1 when no button is checked, which is the value of kNone, so the cast needs
    // no special case.
    return static_cast<Place>(positions_->checkedId());
}

void InsertImgDialog::present() {
    const bool selected = context_.document().selectedImg() >= 0;
    for (const Place place : {Place::kBefore, Place::kAfter})
        positions_->button(static_cast<int>(place))->setEnabled(selected);
    // Before and after mean nothing without a selected entry, so the choice moves off the buttons
    // just disabled. With a selection, the position chosen last time stays; the path, version and
    // number stay in either case.
    if (!selected) click(Place::kLast);
    name_->setText(QStringLiteral("newIMG.img"));
    move(context_.shell().dialogPosition());
    show();
}

void InsertImgDialog::onBrowse() {
    const auto path = context_.platform().openFileDialog(
        this, {Tr::tr("IMG文件(*.IMG)|*.IMG||"), QString(), QStringLiteral("IMG")});
    // Without a chosen file, both the path and the name keep their text.
    if (!path) return;
    path_->setText(*path);
    // Replaces a name typed earlier. A path typed by hand does not pass through here and leaves
    // the name alone.
    name_->setText(QString::fromStdString(
        vantor::entryNameFromFile(vantor::fileNamePart(path->toStdString()))));
}

int InsertImgDialog::index() const {
    const int count = static_cast<int>(context_.document().npk().count());
    // Stays 0, the front of the archive, when no position is checked.
    int b = 0;
    switch (position()) {
        case Place::kBefore:
            b = context_.document().selectedImg();
            break;
        case Place::kAfter:
            b = context_.document().selectedImg() + 1;
            break;
        case Place::kLast:
            b = count;
            break;
        case Place::kAt:
            // With 5 entries, -1 gives 5 + 1 - 1 = 5, the end; -2 gives 4, before the last entry;
            // -10 would give -4 and is raised to 0.
            b = readInt(number_->text());
            // Negative positions count from the end, -1 being after the last entry.
            if (b < 0) b = std::max(0, count + 1 + b);
            break;
        case Place::kNone:
            break;
    }
    // The count itself is a valid result, meaning after the last entry. With 5 entries a typed 9
    // becomes 5.
    return std::min(b, count);
}

void InsertImgDialog::onOk() {
    vantor::ImgFile img;
    if (sources_->button(static_cast<int>(Source::kFile))->isChecked()) {
        // A file that is no IMG is refused rather than inserted as an empty entry.
        if (!vantor::loadImgFile(path_->text().toStdString(), img)) {
            context_.platform().showMessage(this, Tr::tr("插入失败！"), QString());
            return;
        }
    } else if (sources_->button(static_cast<int>(Source::kEmpty))->isChecked()) {
        // currentIndex() is -1 when the box has no current item; raising it to 0 picks version 2
        // instead of reading before the array.
        const int v = std::max(0, version_->currentIndex());
        vantor::createImg(img, kVersions[v]);
    } else {
        hide();
        return;
    }
    // The index is worked out at this moment, not in present(): the dialog is modeless, so the
    // selection and the entry count may have changed since it opened.
    if (insert_(index(), img, name_->text())) hide();
}

}  // namespace vantor::ui
