/*
 * Shows the colours of one palette as a clickable grid and edits them through three sliders and
 * the colour chooser. Edits travel one way: a handler builds a lambda, step() hands it to
 * runStep_, and redraw() then reads the result back from the document. The table_ member holds the
 * row, the mode, the selection and the snapshot that slider shifts start from, so any change of
 * palette from elsewhere must renew that snapshot and zero the sliders. Two flags keep the dialog
 * from reacting to itself: ownStep_ during its own edits, settingSliders_ while it sets slider
 * values.
 */
#include "ui/dialogs/colour_table_dialog.h"

#include <utility>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

#include "editing/palette_editing.h"
#include "editing/palette_editing_files.h"
#include "ui/actions/menu_layout.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/context/view_options.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"
#include "ui/widgets/picture_image.h"
#include "ui/widgets/text_helpers.h"

namespace {
// The texts of this file, translated in the context "ColourTableDialog".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ColourTableDialog)
};
}  // namespace

namespace vantor::ui {

// The 320 × 320 grid: shows the picture it is given and reports left presses and double clicks.
class ColorTableGrid : public QWidget {
  public:
    explicit ColorTableGrid(QWidget* parent) : QWidget(parent) {
        const int side = static_cast<int>(vantor::kColorTableSide);
        setFixedSize(side, side);
    }
    std::function<void(QPoint)> onPress;
    std::function<void(QPoint)> onDoubleClick;
    // update() only schedules a paint, so several pictures set within one handler cost one repaint
    // and the last one is shown.
    void setPicture(QImage picture) {
        picture_ = std::move(picture);
        update();
    }
    const QImage& picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, picture_);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // An ignored press goes on to the parent widget, as Qt does for any mouse event a child
        // refuses.
        if (event->button() != Qt::LeftButton || !onPress) return event->ignore();
        onPress(event->position().toPoint());
    }
    // Replaces the second press of a double click, as the platform's double-click message does.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !onDoubleClick) return event->ignore();
        onDoubleClick(event->position().toPoint());
    }

  private:
    QImage picture_;
};

namespace {

using vantor::ColorTableCell;
using vantor::ColorTableMode;
using vantor::PaletteFileKind;

// A string_view need not end in a zero byte, so the length is passed along; fromUtf8 makes its own
// copy.
QString text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ColourTableDialog::ColourTableDialog(EditorContext& context, RunImgStep runStep)
    : QDialog(context.shell().dialogParent(), Qt::Tool),
      context_(context),
      runStep_(std::move(runStep)) {
    setWindowTitle(Tr::tr("颜色编辑"));
    setAccessibleName(Tr::tr("颜色编辑"));
    setFixedSize(500, 330);
    grid_ = new ColorTableGrid(this);
    grid_->move(0, 0);
    grid_->setAccessibleName(Tr::tr("颜色表格"));
    grid_->onPress = [this](QPoint at) { onGridPress(at); };
    grid_->onDoubleClick = [this](QPoint at) { onGridDoubleClick(at); };

    modeList_ = new QComboBox(this);
    modeList_->setObjectName(QStringLiteral("mode"));
    modeList_->setGeometry(330, 8, 160, 24);
    modeList_->setAccessibleName(Tr::tr("调节模式"));
    // The position in the list is the mode number: chooseMode casts the index to ColorTableMode
    // and showMode casts back, so this order must match the values of the enum.
    for (const ColorTableMode m :
         {ColorTableMode::kHsv, ColorTableMode::kRgb, ColorTableMode::kAlpha})
        modeList_->addItem(coreText("ColourTableMode", vantor::colorTableModeName(m)));
    // activated comes only from a person's choice, unlike currentIndexChanged, so setCurrentIndex
    // in showMode does not lead back into chooseMode.
    connect(modeList_, &QComboBox::activated, this, [this](int mode) { chooseMode(mode); });

    for (std::size_t i = 0; i < 3; ++i) {
        // The three columns start at x = 335, 387 and 439.
        const int x = 335 + 52 * static_cast<int>(i);
        const QString number = QString::number(i + 1);
        auto* title = new QLabel(this);
        title->setObjectName(QStringLiteral("title") + number);
        title->setGeometry(x, 40, 40, 20);
        title->setAlignment(Qt::AlignCenter);
        titles_[i] = title;
        auto* slider = new QSlider(Qt::Vertical, this);
        slider->setObjectName(QStringLiteral("slider") + number);
        slider->setGeometry(x + 5, 62, 30, 180);
        slider->setRange(-100, 100);
        slider->setAccessibleName(Tr::tr("调节滑块%1").arg(number));
        sliders_[i] = slider;
        auto* field = new QLineEdit(QStringLiteral("0"), this);
        field->setObjectName(QStringLiteral("field") + number);
        field->setGeometry(x, 248, 40, 22);
        field->setReadOnly(true);
        field->setAccessibleName(Tr::tr("调节数值%1").arg(number));
        fields_[i] = field;
        connect(slider, &QSlider::valueChanged, this, [this, i] { onSliderMoved(i); });
        connect(slider, &QSlider::sliderReleased, this, [this] { onSliderReleased(); });
    }

    // autoDefault is switched off because QDialog would otherwise let Enter press one of these
    // buttons.
    const auto button = [this](const char* name, const QString& text, int x) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, 292, 50, 26);
        b->setAutoDefault(false);
        b->setAccessibleName(text);
        return b;
    };
    connect(button("import", Tr::tr("导入"), 330), &QPushButton::clicked, this,
            [this] { context_.shell().showPopup(kPopupColorImport, QCursor::pos()); });
    connect(button("export", Tr::tr("导出"), 385), &QPushButton::clicked, this,
            [this] { context_.shell().showPopup(kPopupColorExport, QCursor::pos()); });
    connect(button("hide", Tr::tr("隐藏"), 440), &QPushButton::clicked, this,
            [this] { hideTable(); });

    connect(&context_.document(), &EditorDocument::currentImgChanged, this,
            [this] { onDocumentChanged(false); });
    // A new document may have the same entry number selected as the old one, so comparing numbers
    // would miss the change; true forces a full reload.
    connect(&context_.document(), &EditorDocument::documentReset, this,
            [this] { onDocumentChanged(true); });
    // Another colour scheme chosen: the table shows its palette.
    connect(&context_.selection(), &Selection::paletteSchemeChanged, this, [this] {
        // A hidden table needs no update, since present() reads the scheme again.
        if (isVisible()) pointAt(vantor::currentPaletteRow(context_.selection().paletteScheme()));
    });
    showMode();
}

// Defined here because the conversion to QWidget& needs the full ColorTableGrid class, which the
// header only declares.
QWidget& ColourTableDialog::grid() const {
    return *grid_;
}

// Looked up anew on each call. The pointer leads to the palette in the document, so fetch it again
// after a step instead of keeping it.
const vantor::Palette* ColourTableDialog::currentPalette() const {
    return vantor::currentPalette(context_.document().currentImg(), table_.row());
}

void ColourTableDialog::present() {
    const std::uint32_t version = context_.document().currentImg().version;
    if (version != 4 && version != 6) return;
    pointAt(vantor::currentPaletteRow(context_.selection().paletteScheme()));
    context_.view().setColourTableActive(true);
    // Placed only when hidden, so calling the command again leaves an open table where the person
    // moved it.
    if (!isVisible()) move(context_.shell().dialogPosition());
    show();
    context_.view().setContent(ViewOptions::Content::kFrame);
}

// shownImg_ is recorded so that onDocumentChanged can tell another entry from an edit of this one.
// table_.open must come before publishMarks and redraw, which both read the selection, and
// resetSliders before redraw, because it ends any preview.
void ColourTableDialog::pointAt(int row) {
    shownImg_ = context_.document().selectedImg();
    table_.open(context_.document().currentImg(), row);
    resetSliders();
    publishMarks();
    redraw();
    context_.view().setContent(ViewOptions::Content::kFrame);
}

// Once hidden, the dialog ignores document changes; present() makes up for that by pointing the
// table at the palette again.
void ColourTableDialog::hideTable() {
    context_.view().setColourTableActive(false);
    hide();
    context_.view().setContent(ViewOptions::Content::kFrame);
}

// Hiding without QDialog::reject means that neither rejected nor finished is emitted.
void ColourTableDialog::reject() {
    hideTable();
}

// The grid does not handle this event, so a right click on it arrives here too.
void ColourTableDialog::contextMenuEvent(QContextMenuEvent* event) {
    context_.shell().showPopup(kPopupColorTable, event->globalPos());
}

// Only the selection held in table_ changes, not the palette, so there is nothing to undo. The
// index marks and the grid picture both derive from that selection and are refreshed together,
// here and in the two methods below.
void ColourTableDialog::selectAll() {
    table_.selectAll();
    publishMarks();
    redraw();
    context_.view().setContent(ViewOptions::Content::kFrame);
}

void ColourTableDialog::selectNone() {
    table_.clearSelection();
    publishMarks();
    redraw();
    context_.view().setContent(ViewOptions::Content::kFrame);
}

void ColourTableDialog::invertSelection() {
    table_.invertSelection();
    publishMarks();
    redraw();
    context_.view().setContent(ViewOptions::Content::kFrame);
}

void ColourTableDialog::chooseMode(int mode) {
    // Checked before the cast: 0 to 2 are the entries of the list, and -1 is Qt's index for no
    // entry.
    if (mode < 0 || mode > 2) return;
    table_.setMode(context_.document().currentImg(), static_cast<ColorTableMode>(mode));
    // Values left from the previous mode would otherwise be taken as shifts in the new one.
    resetSliders();
    showMode();
    redraw();
}

void ColourTableDialog::showMode() {
    const vantor::ColorTableSliders sliders = vantor::colorTableSliders(table_.mode());
    modeList_->setCurrentIndex(static_cast<int>(table_.mode()));
    for (std::size_t i = 0; i < 3; ++i) {
        titles_[i]->setText(text(sliders.titles[i]));
        fields_[i]->setText(QStringLiteral("0"));
    }
    // Only the outer two sliders depend on the mode; the middle one stays enabled in all three.
    sliders_[0]->setEnabled(sliders.outerEnabled);
    sliders_[2]->setEnabled(sliders.outerEnabled);
}

void ColourTableDialog::resetSliders() {
    // setValue emits valueChanged. Without the flag onSliderMoved would take the change for a key
    // press and commit a step in the middle of the reset. As it returns early, the fields are set
    // by hand here.
    settingSliders_ = true;
    for (std::size_t i = 0; i < 3; ++i) {
        sliders_[i]->setValue(0);
        fields_[i]->setText(QStringLiteral("0"));
    }
    settingSliders_ = false;
    previewing_ = false;
}

void ColourTableDialog::resnapshot() {
    const vantor::Palette* palette = currentPalette();
    // With another number of colours the selected indexes may no longer fit, so open() starts
    // over. With the same number, setMode is called with the unchanged mode just for the fresh
    // snapshot it takes.
    if (palette == nullptr || palette->size() != table_.snapshot().size())
        table_.open(context_.document().currentImg(), table_.row());
    else
        table_.setMode(context_.document().currentImg(), table_.mode());
}

void ColourTableDialog::publishMarks() {
    const vantor::Palette* palette = currentPalette();
    const std::size_t count = palette == nullptr ? 0 : palette->size();
    // One flag for each colour: with four colours and index 1 selected the view gets false, true,
    // false, false. Without a palette the list is empty, which clears earlier marks.
    std::vector<bool> marks(count, false);
    for (std::size_t i = 0; i < count; ++i)
        marks[i] = table_.isSelected(static_cast<std::int32_t>(i));
    context_.view().setColourTableMarks(std::move(marks));
}

QImage ColourTableDialog::gridPicture() const {
    const vantor::Palette* palette = currentPalette();
    vantor::Palette shown;
    if (palette != nullptr) {
        // The preview is a separate palette worked out from the slider positions; the document's
        // own is only read. Without a palette an empty one is drawn.
        shown = previewing_ ? table_.preview(*palette, sliders_[0]->value(), sliders_[1]->value(),
                                             sliders_[2]->value())
                            : *palette;
    }
    return imageOf(vantor::drawColorTable(shown, table_.selection()));
}

void ColourTableDialog::redraw() {
    grid_->setPicture(gridPicture());
}

bool ColourTableDialog::step(const QString& caption,
                             const std::function<bool(vantor::ImgFile&)>& edit) {
    // The document's signals during runStep_ reach onDocumentChanged, which would take a new
    // snapshot and throw the sliders back to 0 after each release. While the flag is set it
    // returns at once, so callers of step() refresh the grid themselves.
    ownStep_ = true;
    const bool done = runStep_(caption, edit);
    ownStep_ = false;
    return done;
}

void ColourTableDialog::onDocumentChanged(bool newDocument) {
    if (ownStep_ || !isVisible()) return;
    const std::uint32_t version = context_.document().currentImg().version;
    // The current IMG may have become one the table cannot show, by conversion or by choosing
    // another entry.
    if (version != 4 && version != 6) {
        hideTable();
        return;
    }
    // Another IMG: its palette afresh, nothing selected.
    if (newDocument || context_.document().selectedImg() != shownImg_) {
        pointAt(vantor::currentPaletteRow(context_.selection().paletteScheme()));
        return;
    }
    // Undo, redo or another command changed the palette: the sliders start again from it.
    resnapshot();
    // resnapshot may have dropped the selection, so the marks are published after it.
    resetSliders();
    publishMarks();
    redraw();
}

void ColourTableDialog::onGridPress(QPoint at) {
    const vantor::Palette* palette = currentPalette();
    if (palette == nullptr) return;
    const ColorTableCell cell = vantor::colorTableCellAt(at.x(), at.y(), palette->size());
    if (cell.kind == ColorTableCell::kNone) return;
    // The sliders go back to 0 from where the colours now are, so that the next release keeps
    // what earlier releases did.
    resnapshot();
    resetSliders();
    if (cell.kind == ColorTableCell::kColour) {
        table_.toggle(cell.index);
        publishMarks();
        redraw();
        context_.view().setContent(ViewOptions::Content::kFrame);
        return;
    }
    // Cancelling adds nothing, but the sliders have already gone back to 0. The chooser's alpha is
    // not used.
    const std::optional<QColor> chosen =
        context_.platform().chooseColor(this, QColor(255, 255, 255));
    if (!chosen) return;
    const vantor::Argb colour(static_cast<std::uint8_t>(chosen->red()),
                              static_cast<std::uint8_t>(chosen->green()),
                              static_cast<std::uint8_t>(chosen->blue()));
    step(Tr::tr("添加颜色"),
         [this, colour](vantor::ImgFile& img) { return table_.appendColour(img, colour); });
    // An added colour makes the palette longer, so the list of marks has to be rebuilt at the new
    // length.
    publishMarks();
    redraw();
}

// Qt delivers the first click of the pair as an ordinary press, so onGridPress has already toggled
// this cell; the double click does not toggle it back.
void ColourTableDialog::onGridDoubleClick(QPoint at) {
    const vantor::Palette* palette = currentPalette();
    if (palette == nullptr) return;
    const ColorTableCell cell = vantor::colorTableCellAt(at.x(), at.y(), palette->size());
    if (cell.kind != ColorTableCell::kColour) return;
    resnapshot();
    resetSliders();
    // Copied before the chooser opens, so the palette pointer is not needed afterwards.
    const vantor::Argb old = (*palette)[static_cast<std::size_t>(cell.index)];
    const std::optional<QColor> chosen =
        context_.platform().chooseColor(this, QColor(old.red, old.green, old.blue));
    if (!chosen) return;
    const vantor::Argb colour(static_cast<std::uint8_t>(chosen->red()),
                              static_cast<std::uint8_t>(chosen->green()),
                              static_cast<std::uint8_t>(chosen->blue()));
    const int index = cell.index;
    step(Tr::tr("替换颜色"), [this, index, colour](vantor::ImgFile& img) {
        return table_.replaceColour(img, index, colour);
    });
    redraw();
}

void ColourTableDialog::onSliderMoved(std::size_t slider) {
    // Values set by resetSliders are not a person's input.
    if (settingSliders_) return;
    fields_[slider]->setText(intText(sliders_[slider]->value()));
    // While the handle is held, each move redraws the preview and adds no undo step;
    // sliderReleased commits the final value once.
    if (sliders_[slider]->isSliderDown()) {
        previewing_ = true;
        redraw();
        return;
    }
    // A key, the wheel or a click beside the handle: moved and let go at once.
    onSliderReleased();
}

// Shifts start from the snapshot, which is not renewed here, so releases do not add up: letting go
// at 10 and later at 30 leaves a shift of 30, not 40.
void ColourTableDialog::onSliderReleased() {
    previewing_ = false;
    const int a = sliders_[0]->value();
    const int b = sliders_[1]->value();
    const int c = sliders_[2]->value();
    for (std::size_t i = 0; i < 3; ++i)
        fields_[i]->setText(intText(sliders_[i]->value()));
    const std::int32_t row = table_.row();
    step(Tr::tr("颜色表调节"), [this, row, a, b, c](vantor::ImgFile& img) {
        const vantor::Palette* palette = vantor::currentPalette(img, row);
        if (palette == nullptr) return false;
        // A copy, because applySliders changes the palette in place and a pointer would compare it
        // with itself. The palette is looked up again only if applySliders succeeded.
        const vantor::Palette before = *palette;
        // A release that changes no colour is no step.
        return table_.applySliders(img, a, b, c) && *vantor::currentPalette(img, row) != before;
    });
    // Needed even when the step was refused: the grid may still show the preview of the drag.
    redraw();
}

void ColourTableDialog::showImportedPalette(PaletteFileKind kind) {
    // Only kAct can keep the selection, and only if the number of colours is unchanged; any other
    // kind opens the row anew.
    if (kind == PaletteFileKind::kAct)
        resnapshot();
    else
        table_.open(context_.document().currentImg(), table_.row());
    resetSliders();
    publishMarks();
    redraw();
    context_.view().setContent(ViewOptions::Content::kFrame);
}

}  // namespace vantor::ui
