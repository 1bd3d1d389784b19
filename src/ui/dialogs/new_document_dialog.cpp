/*
 * Offers a fixed table of document kinds as radio buttons and replaces the window's document with
 * the kind picked. The table kKinds feeds both the buttons and the description text, and each
 * button's id is its Kind cast to int, so the checked id leads straight back to the kind.
 * clickKind() keeps button and text in step, whether a click or present() calls it. The document
 * is touched only in onOk(), which asks the guard first, then creates the document, selects entry
 * 0 and hides.
 */
#include "ui/dialogs/new_document_dialog.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/context/editor_context.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/document/editor_document.h"

namespace {
// The texts of this file, translated in the context "NewDocumentDialog".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(NewDocumentDialog)
};
}  // namespace

namespace vantor::ui {

namespace {

using Kind = NewDocumentDialog::Kind;

// One row per button, in display order. A new kind needs a value in Kind, a row here and, if it
// creates an IMG, a case in versionOf(); without that case onOk() would create nothing for it.
struct KindText {
    // Doubles as the button id and as the key clickKind() searches by, so a value belongs in one
    // row only.
    Kind kind;
    // The object name, used as it stands and not translated.
    const char* name;
    // Translated when the button is made. Labels such as "IMGV2" carry no translation mark; tr()
    // returns the source text when it finds no translation.
    const char* label;
    const char* description;  // UTF-8
};

// "\r\n" is the line break of the original texts; the edit breaks lines at '\n'.
constexpr KindText kKinds[] = {
    {Kind::kNpk, "npk", QT_TRANSLATE_NOOP("NewDocumentDialog", "NPK文件"),
     QT_TRANSLATE_NOOP("NewDocumentDialog",
                       "新建一个NPK文件。\r\n"
                       "新建一个不含有任何IMG的NPK文件，您需要自行添加所需要的外部IMG文件。")},
    {Kind::kMixPlan, "mixPlan", QT_TRANSLATE_NOOP("NewDocumentDialog", "拼合方案"),
     QT_TRANSLATE_NOOP(
         "NewDocumentDialog",
         "新建一个拼合方案。\r\n"
         "拼合方案是类似于NPK的一种结构，不同的是，系统将视其内部IMG为图层，从而按照IMG顺序显示所有"
         "贴图"
         "。"
         "\r\n"
         "您可以像IMG那样调整每个图层的信息，然后通过浏览来确定最后拼合的效果。\r\n")},
    {Kind::kImgV2, "imgV2", "IMGV2",
     QT_TRANSLATE_NOOP("NewDocumentDialog",
                       "新建一个版本号为2的IMG文件。\r\n"
                       "V2是适用程度最广的IMG文件，可以存储任意类型的图片，但占空间较大。\r\n"
                       "您可以使用V2进行图像添加、替换、拼合等操作，并且除非是计算机环境或软件自身"
                       "因素导致，执行是一"
                       "定成"
                       "功的。\r\n"
                       "您即将建立一个V2的IMG文件，您需要自行添加贴图文件。")},
    {Kind::kImgV4, "imgV4", "IMGV4",
     QT_TRANSLATE_NOOP("NewDocumentDialog",
                       "新建一个版本号为4的IMG文件。\r\n"
                       "V4是时装适用的IMG文件，以调色板索引方式存储图像。\r\n"
                       "您可以使用V4进行颜色编辑等操作，添加贴图操作也同样支持，但插入贴图颜色过多"
                       "的话则会执行失败。"
                       "\r\n"
                       "您即将建立一个V4的IMG文件，您需要自行添加贴图文件和调色板信息，我们建议您使"
                       "用索引方式添加贴图"
                       "。")},
    {Kind::kImgV5, "imgV5", "IMGV5",
     QT_TRANSLATE_NOOP("NewDocumentDialog",
                       "新建一个版本号为5的IMG文件。\r\n"
                       "V5是大部分技能特效适用的IMG文件，以DDS格式存储大图像并且以区域引用方式转换"
                       "成每个图片帧的小图"
                       "像。"
                       "\r\n"
                       "您可以使用V5文件进行DDS操作，建议您使用现成的DDS贴图进行添加、替换操作，本"
                       "作支持将PNG贴图转化"
                       "为DD"
                       "S但会严重失真，应慎用。\r\n"
                       "您即将建立一个V5的IMG文件，您需要自行添加DDS贴图，并通过设置引用DDS标号以及"
                       "范围来创建普通的帧"
                       "贴图"
                       "。")},
    {Kind::kImgV6, "imgV6", "IMGV6",
     QT_TRANSLATE_NOOP("NewDocumentDialog",
                       "新建一个版本号为6的IMG文件。\r\n"
                       "V6是索引数据相同但调色板不同的若干V4结合而成的组合体，被广泛应用于多种颜色"
                       "版本的时装文件。\r"
                       "\n"
                       "您可以使用V6文件进行颜色操作，操作方式跟V4类似，使用V6可以制作与一个V4相同"
                       "形状但不同颜色款式"
                       "的IM"
                       "G。\r\n"
                       "您即将建立一个V6的IMG文件，您需要自行添加颜色方案，并可以像V4那样操作它，但"
                       "鉴于效率问题，您不"
                       "能使用"
                       "添加贴图功能。")},
};

// The IMG version a kind creates; 0 for the two archive kinds.
std::uint32_t versionOf(Kind kind) {
    // The enum value cannot serve as the version, because there is no version 3 here: kImgV2 is 2
    // and gives 2, but kImgV4 is 3 and must give 4.
    switch (kind) {
        case Kind::kImgV2:
            return 2;
        case Kind::kImgV4:
            return 4;
        case Kind::kImgV5:
            return 5;
        case Kind::kImgV6:
            return 6;
        // kNone lands here too, so with nothing checked onOk() calls neither newArchive() nor
        // newImg().
        default:
            return 0;
    }
}

}  // namespace

NewDocumentDialog::NewDocumentDialog(EditorContext& context)
    : QDialog(context.shell().dialogParent()), context_(context) {
    setWindowTitle(Tr::tr("新建"));
    auto* layout = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    // A button group is exclusive by default: checking one kind clears the previous one, and a
    // click on the checked button leaves it checked.
    kinds_ = new QButtonGroup(this);
    // No button is checked and the description is empty after construction; present() sets both
    // before the dialog is shown.
    for (const KindText& k : kKinds) {
        auto* button = new QRadioButton(Tr::tr(k.label), this);
        button->setObjectName(QLatin1String(k.name));
        kinds_->addButton(button, static_cast<int>(k.kind));
        choices->addWidget(button);
    }
    layout->addLayout(choices);
    description_ = new QPlainTextEdit(this);
    description_->setObjectName(QStringLiteral("description"));
    description_->setReadOnly(true);
    description_->setMinimumSize(420, 140);
    layout->addWidget(description_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Tr::tr("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Tr::tr("取消"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // Only clicks send idClicked. The setChecked() call in clickKind() does not, so the handler
    // cannot trigger itself.
    connect(kinds_, &QButtonGroup::idClicked, this,
            [this](int id) { clickKind(static_cast<Kind>(id)); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { onOk(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { onCancel(); });
}

void NewDocumentDialog::present() {
    // Goes through the click handler so that the button and the description of an earlier use are
    // both replaced.
    clickKind(Kind::kNpk);
    move(context_.shell().dialogPosition());
    show();
}

void NewDocumentDialog::clickKind(Kind kind) {
    for (const KindText& k : kKinds) {
        // A kind with no row, such as kNone, matches nothing and leaves the button and the text as
        // they were.
        if (k.kind != kind) continue;
        kinds_->button(static_cast<int>(kind))->setChecked(true);
        // The order matters: the text is looked up with its "\r\n" in place, because that is part
        // of the translation key. Replacing the breaks first would make the lookup miss.
        description_->setPlainText(
            Tr::tr(k.description).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

NewDocumentDialog::Kind NewDocumentDialog::selectedKind() const {
    // With no button checked the id is -1, the value of kNone.
    return static_cast<Kind>(kinds_->checkedId());
}

QString NewDocumentDialog::description() const {
    return description_->toPlainText();
}

void NewDocumentDialog::onOk() {
    // Must stay ahead of every change below, since newArchive() and newImg() replace the document
    // the guard asks about.
    if (!context_.shell().guardUnsavedWork()) return;
    EditorDocument& document = context_.document();
    const Kind kind = selectedKind();
    // kNpk leads to newArchive(false), kMixPlan to newArchive(true) and kImgV5 to newImg(5).
    if (kind == Kind::kNpk || kind == Kind::kMixPlan) {
        document.newArchive(kind == Kind::kMixPlan);
    } else if (const std::uint32_t version = versionOf(kind); version != 0) {
        document.newImg(version);
    }
    // The old mark and selection referred to entries of the replaced document, so both are set
    // again once the new one exists. For a new IMG, 0 is the archive's single entry.
    context_.selection().setMark(Selection::List::kImg, 0);
    document.setSelectedImg(0);
    hide();
}

}  // namespace vantor::ui
