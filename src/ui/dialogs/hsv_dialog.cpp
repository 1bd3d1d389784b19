/*
 * Ties a mode pair, a colour list and three sliders to one ColourAdjustSession, which holds the
 * pending adjustments; the document is written only in apply(), through runStep_. A widget signal
 * goes to the session first, then to the sliders or field texts, and last to showPreview(), which
 * redraws the strip from the session. Two flags cut feedback: settingSliders_ while code sets the
 * sliders, ownStep_ while the dialog's own step runs. row_, shownImg_ and expected_ record which
 * palette was loaded, and onDocumentChanged() compares against them to keep the session, reload it
 * or hide.
 */
#include "ui/dialogs/hsv_dialog.h"

#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "editing/palette_editing.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/document/editor_document.h"
#include "ui/widgets/picture_image.h"
#include "ui/widgets/text_helpers.h"

namespace {
// The texts of this file, translated in the context "HsvDialog".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(HsvDialog)
};
}  // namespace

namespace vantor::ui {

using vantor::AdjustMode;

HsvDialog::HsvDialog(EditorContext& context, RunImgStep runStep)
    : QDialog(context.shell().dialogParent(), Qt::Tool),
      context_(context),
      runStep_(std::move(runStep)) {
    setWindowTitle(Tr::tr("HSV调色"));
    setAccessibleName(Tr::tr("HSV调色"));
    setFixedSize(524, 290);
    const auto button = [this](const char* name, const QString& text, QRect place) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one of them.
        b->setAutoDefault(false);
        b->setAccessibleName(text);
        return b;
    };
    connect(button("back", QStringLiteral("<"), {6, 8, 26, 30}), &QPushButton::clicked, this,
            [this] {
                session_.scrollBack();
                showPreview();
            });
    preview_ = new QLabel(this);
    preview_->setGeometry(37, 8, static_cast<int>(vantor::ColourAdjustSession::kPreviewWidth),
                          static_cast<int>(vantor::ColourAdjustSession::kPreviewHeight));
    preview_->setAccessibleName(Tr::tr("预览"));
    connect(button("forward", QStringLiteral(">"), {492, 8, 26, 30}), &QPushButton::clicked, this,
            [this] {
                session_.scrollForward();
                showPreview();
            });

    const auto radio = [this](const char* name, const QString& text, int x, AdjustMode mode) {
        // Radio buttons with the same parent are auto-exclusive, so checking one clears the other
        // without a QButtonGroup.
        auto* r = new QRadioButton(text, this);
        r->setObjectName(QLatin1String(name));
        r->setGeometry(x, 48, 70, 22);
        r->setAccessibleName(text);
        // Only a person's choice counts (clicked is not sent for setChecked).
        connect(r, &QRadioButton::clicked, this, [this, mode] { chooseMode(mode); });
        return r;
    };
    hsvMode_ = radio("hsvMode", QStringLiteral("HSV"), 12, AdjustMode::kHsv);
    rgbMode_ = radio("rgbMode", QStringLiteral("RGB"), 90, AdjustMode::kRgb);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("colours"));
    list_->setGeometry(12, 78, 140, 200);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setAccessibleName(Tr::tr("颜色列表"));
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { onSelectionChanged(); });

    // Rows are 50 pixels apart: sliders at y 88, 138 and 188, each field 4 lower. Object names
    // count from 1, the arrays and the session from 0.
    for (int i = 0; i < 3; ++i) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QStringLiteral("slider") + QString::number(i + 1));
        slider->setGeometry(170, 88 + 50 * i, 260, 30);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setAccessibleName(Tr::tr("滑块%1").arg(i + 1));
        sliders_[static_cast<std::size_t>(i)] = slider;
        // valueChanged is also sent when code changes the value, which is why resetSliders()
        // raises a flag around its calls.
        connect(slider, &QSlider::valueChanged, this, [this, i] { onSliderMoved(i); });
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("field") + QString::number(i + 1));
        field->setGeometry(440, 92 + 50 * i, 72, 22);
        field->setReadOnly(true);
        field->setAccessibleName(Tr::tr("数值%1").arg(i + 1));
        fields_[static_cast<std::size_t>(i)] = field;
    }
    connect(button("apply", Tr::tr("应用"), {340, 250, 80, 28}), &QPushButton::clicked, this,
            [this] { apply(); });
    connect(button("cancel", Tr::tr("取消"), {432, 250, 80, 28}), &QPushButton::clicked, this,
            [this] { hide(); });

    connect(&context_.document(), &EditorDocument::currentImgChanged, this,
            [this] { onDocumentChanged(false); });
    // After a reset the selected index can equal shownImg_ although the archive is another one, so
    // true skips that comparison.
    connect(&context_.document(), &EditorDocument::documentReset, this,
            [this] { onDocumentChanged(true); });
    hsvMode_->setChecked(true);
    resetSliders();
}

// Each successful call starts over: adjustments not yet applied are dropped, because reset()
// replaces the session.
void HsvDialog::present() {
    if (!start()) return;
    move(context_.shell().dialogPosition());
    show();
}

bool HsvDialog::start() {
    const std::int32_t row = vantor::currentPaletteRow(context_.selection().paletteScheme());
    const vantor::Palette* palette = vantor::currentPalette(context_.document().currentImg(), row);
    if (palette == nullptr) return false;
    // Set only once the palette is found, so a failed start leaves the earlier state whole. The
    // row stays fixed until the next start(), even if another palette scheme is chosen meanwhile.
    row_ = row;
    shownImg_ = context_.document().selectedImg();
    reset(*palette);
    return true;
}

void HsvDialog::reset(const vantor::Palette& palette) {
    // The session is replaced first, because resetSliders() and showPreview() below read from it.
    session_ = vantor::ColourAdjustSession(palette);
    expected_ = palette;
    // Clearing a list with selected lines could report a selection change and run
    // onSelectionChanged() on a half-built list. The block lasts to the end of the function.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (std::size_t i = 0; i < palette.size(); ++i)
        list_->addItem(Tr::tr("颜色%1").arg(intText(static_cast<std::int64_t>(i))));
    // This moves only the button mark. The ranges come from session_.mode(), so a new session has
    // to start in kHsv for the two to agree.
    hsvMode_->setChecked(true);
    resetSliders();
    showPreview();
}

void HsvDialog::resetSliders() {
    // setRange() and setValue() can send valueChanged. Without the flag, onSliderMoved() would
    // pass half-reset amounts to the session, such as 0 for the first slider and old values for
    // the other two.
    settingSliders_ = true;
    for (int i = 0; i < 3; ++i) {
        const vantor::SliderRange range = vantor::adjustSliderRange(session_.mode(), i);
        QSlider* slider = sliders_[static_cast<std::size_t>(i)];
        slider->setRange(range.minimum, range.maximum);
        slider->setTickInterval(range.tick);
        slider->setValue(0);
        // Written here because onSliderMoved(), which otherwise fills the field, returns early
        // while the flag is set.
        fields_[static_cast<std::size_t>(i)]->setText(
            QString::fromStdString(vantor::adjustFieldText(session_.mode(), i, 0)));
    }
    settingSliders_ = false;
}

void HsvDialog::chooseMode(AdjustMode mode) {
    // Must come before resetSliders(), which takes ranges and texts from the session's mode.
    session_.chooseMode(mode);
    (mode == AdjustMode::kHsv ? hsvMode_ : rgbMode_)->setChecked(true);
    resetSliders();
    showPreview();
}

void HsvDialog::onSliderMoved(int slider) {
    if (settingSliders_) return;
    const int amount = sliders_[static_cast<std::size_t>(slider)]->value();
    fields_[static_cast<std::size_t>(slider)]->setText(
        QString::fromStdString(vantor::adjustFieldText(session_.mode(), slider, amount)));
    // All three positions go in together as absolute amounts, not steps: a slider dragged from 10
    // to 15 sends 15.
    session_.moveSliders({sliders_[0]->value(), sliders_[1]->value(), sliders_[2]->value()});
    showPreview();
}

void HsvDialog::onSelectionChanged() {
    std::vector<std::int32_t> rows;
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->isSelected()) rows.push_back(row);
    }
    session_.select(rows);
    resetSliders();
    showPreview();
}

bool HsvDialog::apply() {
    const std::int32_t row = row_;
    // If the step reports a document change while it runs, the palette already differs from
    // expected_, and onDocumentChanged() would reset the session in the middle of its own edit.
    ownStep_ = true;
    const bool done = runStep_(Tr::tr("颜色调整"), [this, row](vantor::ImgFile& img) {
        const vantor::Palette* palette = vantor::currentPalette(img, row);
        if (palette == nullptr) return false;
        // A real copy is needed: the pointer refers into img, which session_.apply() changes.
        const vantor::Palette before = *palette;
        // Unchanged colours make no step.
        return session_.apply(img, row) && *vantor::currentPalette(img, row) != before;
    });
    ownStep_ = false;
    // Read back from the document whether or not the step succeeded. With a stale copy, the next
    // change signal would take the dialog's own edit for a foreign one.
    if (const vantor::Palette* now = vantor::currentPalette(context_.document().currentImg(), row_))
        expected_ = *now;
    resetSliders();
    showPreview();
    return done;
}

void HsvDialog::onDocumentChanged(bool newDocument) {
    // A hidden dialog can ignore changes, since present() loads the palette again.
    if (ownStep_ || !isVisible()) return;
    // Another IMG: its palette afresh.
    if (newDocument || context_.document().selectedImg() != shownImg_) {
        if (!start()) hide();
        return;
    }
    const vantor::Palette* palette = vantor::currentPalette(context_.document().currentImg(), row_);
    if (palette == nullptr) {
        hide();
        return;
    }
    // Undo, redo or another command changed the palette: pending shifts would overwrite it.
    if (*palette != expected_) reset(*palette);
}

QImage HsvDialog::previewPicture() const {
    return imageOf(session_.preview());
}

void HsvDialog::showPreview() {
    preview_->setPixmap(QPixmap::fromImage(previewPicture()));
}

}  // namespace vantor::ui
