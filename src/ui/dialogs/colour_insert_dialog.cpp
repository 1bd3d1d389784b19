/*
 * Edits one colour in a dialog that serves both inserting and replacing; the opening method sets
 * `replaceMode`, which the preview and perform() read later. The text fields are the only store of
 * the colour being made: typing, the colour chooser and the screen picker all write there, and the
 * red, green and blue fields redraw the preview as they change. perform() parses the fields again,
 * makes the edit through `runStep_` and shows the result in the colour list. The dialog is hidden
 * rather than destroyed between uses, so each opening has to set its state anew.
 */
#include "ui/dialogs/colour_insert_dialog.h"

#include <utility>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "containers/img_file.h"
#include "editing/palette_editing.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"
#include "ui/widgets/picture_image.h"

namespace {
// The texts of this file, translated in the context "ColourInsertDialog".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ColourInsertDialog)
};
}  // namespace

namespace vantor::ui {

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

QString decimal(int value) {
    return QString::number(value);
}

}  // namespace

ColourInsertDialog::ColourInsertDialog(EditorContext& context, RunImgStep runStep)
    : QDialog(context.shell().dialogParent(), Qt::Tool),
      context_(context),
      runStep_(std::move(runStep)) {
    setFixedSize(344, 250);
    setAccessibleName(Tr::tr("插入颜色"));
    // The helpers take untranslated literals and translate them here, which is why the callers
    // wrap them in QT_TRANSLATE_NOOP with the context name of `Tr`.
    const auto label = [this](const char* text, int x, int y, int w) {
        auto* l = new QLabel(Tr::tr(text), this);
        l->setGeometry(x, y, w, 22);
        return l;
    };
    const auto edit = [this, &label](const char* name, const char* text, int y) {
        label(text, 12, y, 40);
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(56, y, 80, 22);
        e->setAccessibleName(Tr::tr(text));
        return e;
    };
    const auto radio = [this](const char* name, const char* text, int x, int y) {
        auto* r = new QRadioButton(Tr::tr(text), this);
        r->setObjectName(QLatin1String(name));
        r->setGeometry(x, y, 110, 22);
        r->setAccessibleName(Tr::tr(text));
        return r;
    };
    const auto button = [this](const char* name, const char* text, int x, int y) {
        auto* b = new QPushButton(Tr::tr(text), this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, y, 62, 24);
        b->setAccessibleName(Tr::tr(text));
        // Enter in a colour field must not press one of the buttons.
        b->setAutoDefault(false);
        return b;
    };
    alpha_ = edit("alpha", QT_TRANSLATE_NOOP("ColourInsertDialog", "透明度"), 30);
    red_ = edit("red", QT_TRANSLATE_NOOP("ColourInsertDialog", "红"), 60);
    green_ = edit("green", QT_TRANSLATE_NOOP("ColourInsertDialog", "绿"), 90);
    blue_ = edit("blue", QT_TRANSLATE_NOOP("ColourInsertDialog", "蓝"), 120);
    preview_ = new QLabel(this);
    preview_->setGeometry(150, 30, 180, 120);
    preview_->setAccessibleName(Tr::tr("颜色预览"));
    label(QT_TRANSLATE_NOOP("ColourInsertDialog", "颜色(0~255)"), 12, 4, 120);
    // The three radio buttons share this dialog as parent, so Qt keeps them exclusive: checking
    // one clears the others.
    before_ = radio("before", QT_TRANSLATE_NOOP("ColourInsertDialog", "当前位置之前"), 12, 156);
    after_ = radio("after", QT_TRANSLATE_NOOP("ColourInsertDialog", "当前位置之后"), 122, 156);
    atEnd_ = radio("atEnd", QT_TRANSLATE_NOOP("ColourInsertDialog", "列表最后"), 232, 156);
    QPushButton* browse =
        button("browse", QT_TRANSLATE_NOOP("ColourInsertDialog", "浏览"), 12, 186);
    QPushButton* pick = button("pick", QT_TRANSLATE_NOOP("ColourInsertDialog", "取色"), 80, 186);
    pickLabel_ = label("", 150, 186, 180);
    pickLabel_->setAccessibleName(Tr::tr("取色位置"));
    ok_ = button("ok", QT_TRANSLATE_NOOP("ColourInsertDialog", "确定"), 196, 218);
    cancel_ = button("cancel", QT_TRANSLATE_NOOP("ColourInsertDialog", "取消"), 268, 218);

    // Alpha is left out because the preview uses a fixed alpha of 255 and would not change with
    // it.
    for (QLineEdit* field : {red_, green_, blue_})
        connect(field, &QLineEdit::textChanged, this, [this] { updatePreview(); });
    connect(browse, &QPushButton::clicked, this, [this] { onBrowse(); });
    connect(pick, &QPushButton::clicked, this, [this] { startPick(); });
    connect(ok_, &QPushButton::clicked, this, [this] { perform(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { hide(); });
}

void ColourInsertDialog::message(const QString& text) {
    context_.platform().showMessage(this, text, Tr::tr("提示喵"));
}

// Uses the mark of the colour list, not its selected rows. The mark may be -1 or lie beyond the
// palette shown now, and both give no colour, as does a missing palette.
std::optional<vantor::Argb> ColourInsertDialog::selectedColour() const {
    const vantor::Palette* palette =
        vantor::currentPalette(context_.document().currentImg(), context_.shownPaletteRow());
    const int selected = context_.selection().colour();
    if (palette == nullptr || selected < 0 || static_cast<std::size_t>(selected) >= palette->size())
        return std::nullopt;
    return (*palette)[static_cast<std::size_t>(selected)];
}

// Each setText() that changes a red, green or blue field redraws the preview, so it passes through
// mixed colours until the last field is set.
void ColourInsertDialog::showColour(vantor::Argb colour) {
    alpha_->setText(decimal(colour.alpha));
    red_->setText(decimal(colour.red));
    green_->setText(decimal(colour.green));
    blue_->setText(decimal(colour.blue));
}

void ColourInsertDialog::updatePreview() {
    const vantor::Argb fields = vantor::colourFromFields("255", utf8(red_->text()),
                                                         utf8(green_->text()), utf8(blue_->text()));
    // In replace mode the preview also receives the marked colour, read afresh on each redraw; in
    // insert mode it gets none.
    const std::optional<vantor::Argb> current =
        replaceMode ? selectedColour() : std::optional<vantor::Argb>();
    preview_->setPixmap(QPixmap::fromImage(imageOf(vantor::colourDialogPreview(fields, current))));
}

void ColourInsertDialog::openForInsert() {
    setWindowTitle(Tr::tr("插入颜色"));
    replaceMode = false;
    before_->setChecked(true);
    for (QRadioButton* position : {before_, after_, atEnd_})
        position->setEnabled(true);
    showColour(vantor::Argb(255, 0, 0, 0));
    pickLabel_->clear();
    // Needed although the fields redraw the preview: textChanged is not emitted when a text stays
    // the same, and the preview may still show the replace mode of the last opening.
    updatePreview();
    move(context_.shell().dialogPosition());
    show();
}

void ColourInsertDialog::openForReplace() {
    setWindowTitle(Tr::tr("替换颜色"));
    replaceMode = true;
    // The position has no say in a replacement, but this button stays checked while disabled, so
    // perform() reads kBeforeCurrent as its choice.
    before_->setChecked(true);
    for (QRadioButton* position : {before_, after_, atEnd_})
        position->setEnabled(false);
    const std::optional<vantor::Argb> selected = selectedColour();
    if (!selected) return;
    showColour(*selected);
    pickLabel_->clear();
    // The fields may already hold this colour and emit nothing, while the mode has changed.
    updatePreview();
    move(context_.shell().dialogPosition());
    show();
}

void ColourInsertDialog::onBrowse() {
    const vantor::Argb fields = vantor::colourFromFields("255", utf8(red_->text()),
                                                         utf8(green_->text()), utf8(blue_->text()));
    const std::optional<QColor> chosen =
        context_.platform().chooseColor(this, QColor(fields.red, fields.green, fields.blue));
    // Cancelling leaves the fields as they were; a chosen colour replaces red, green and blue and
    // keeps the alpha typed.
    if (!chosen) return;
    red_->setText(decimal(chosen->red()));
    green_->setText(decimal(chosen->green()));
    blue_->setText(decimal(chosen->blue()));
}

// Starts from the button's clicked signal, after that click's release, so the pick ends with the
// release of the next left click. The grab brings mouse events from outside the dialog here, and
// tracking delivers moves with no button held.
void ColourInsertDialog::startPick() {
    picking_ = true;
    setMouseTracking(true);
    grabMouse(Qt::CrossCursor);
}

void ColourInsertDialog::pickAt(const QPoint& globalPosition) {
    const QColor colour = context_.platform().screenPixel(globalPosition);
    red_->setText(decimal(colour.red()));
    green_->setText(decimal(colour.green()));
    blue_->setText(decimal(colour.blue()));
    // The position has a label of its own: the alpha field keeps the alpha.
    pickLabel_->setText(
        Tr::tr("取色位置：%1,%2").arg(decimal(globalPosition.x()), decimal(globalPosition.y())));
}

// Does nothing when no pick runs, so hideEvent() can call it every time.
void ColourInsertDialog::endPick() {
    if (!picking_) return;
    picking_ = false;
    setMouseTracking(false);
    releaseMouse();
}

void ColourInsertDialog::mouseMoveEvent(QMouseEvent* event) {
    if (picking_) pickAt(event->globalPosition().toPoint());
    QDialog::mouseMoveEvent(event);
}

void ColourInsertDialog::mouseReleaseEvent(QMouseEvent* event) {
    // Other buttons do not end the pick. The colour is taken once more at the release point, which
    // covers a click without a preceding move.
    if (picking_ && event->button() == Qt::LeftButton) {
        pickAt(event->globalPosition().toPoint());
        endPick();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

void ColourInsertDialog::hideEvent(QHideEvent* event) {
    // Hiding in mid-pick would otherwise leave `picking_` set, and mouse moves after the next
    // opening would overwrite the fields.
    endPick();
    QDialog::hideEvent(event);
}

// Checks come first and the edit second; every false return leaves the dialog open with its fields
// intact, so the person can correct them and try again.
bool ColourInsertDialog::perform() {
    // Read once, before the step: a step refills the scheme box, and showPalette() below has to be
    // given the palette that was edited.
    const int row = context_.shownPaletteRow();
    const std::optional<vantor::Argb> colour = vantor::colourFromFieldsInRange(
        utf8(alpha_->text()), utf8(red_->text()), utf8(green_->text()), utf8(blue_->text()));
    if (!colour) {
        message(Tr::tr("颜色的每个分量都必须是0到255之间的数喵！"));
        return false;
    }
    // Only an insert adds a colour, so a full palette can still have one replaced.
    if (!replaceMode && vantor::paletteFull(context_.document().currentImg(), row)) {
        message(Tr::tr("调色板已有256种颜色，不能再插入颜色了喵！"));
        return false;
    }
    vantor::ColourPosition choice = vantor::ColourPosition::kNone;
    if (before_->isChecked()) choice = vantor::ColourPosition::kBeforeCurrent;
    if (after_->isChecked()) choice = vantor::ColourPosition::kAfterCurrent;
    if (atEnd_->isChecked()) choice = vantor::ColourPosition::kListEnd;
    const int selected = context_.selection().colour();
    const vantor::Palette* palette = vantor::currentPalette(context_.document().currentImg(), row);
    // Taken before the step, since an insert makes the palette longer; a missing palette counts as
    // empty. `palette` itself is not used after the step, which may change the storage it points
    // to.
    const std::size_t size = palette == nullptr ? 0 : palette->size();
    const vantor::ColourDialogMode mode =
        replaceMode ? vantor::ColourDialogMode::kReplace : vantor::ColourDialogMode::kInsert;
    const bool done =
        runStep_(replaceMode ? Tr::tr("替换颜色") : Tr::tr("插入颜色"), [&](vantor::ImgFile& img) {
            return vantor::confirmColourDialog(img, row, mode, choice, selected, *colour);
        });
    if (!done) return false;
    // The row the colour now has: an insert at a negative position went after the last colour.
    int at = vantor::colourPosition(choice, selected, size);
    // With 5 colours before the insert the old rows are 0 to 4, so the appended colour is row 5,
    // the old size.
    if (at < 0) at = static_cast<int>(size);
    context_.shell().reportSuccess(
        replaceMode ? Tr::tr("替换颜色完毕！") : Tr::tr("插入颜色完毕！"), Tr::tr("提示喵"));
    context_.showPalette(row, at);
    hide();
    return true;
}

}  // namespace vantor::ui
