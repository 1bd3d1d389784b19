#include "ui/dialogs/hsv_dialog.h"

#include <vector>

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

using vantor::AdjustMode;

constexpr int kSliders[3] = {kIdcHsvSliderFirst, kIdcHsvSliderSecond, kIdcHsvSliderThird};
constexpr int kFields[3] = {kIdcHsvFieldFirst, kIdcHsvFieldSecond, kIdcHsvFieldThird};

}  // namespace

HsvDialog::HsvDialog(vantor::ui::EditorContext& context)
    : QDialog(context.shell().Window(), Qt::Tool), context_(context) {
    setWindowTitle(QStringLiteral("HSV调色"));
    setAccessibleName(QStringLiteral("HSV调色"));
    setFixedSize(524, 290);
    const auto button = [this](int id, const QString& text, QRect place) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(place);
        b->setAutoDefault(false);
        b->setAccessibleName(text);
        controls_[id] = b;
        return b;
    };
    connect(button(kIdcHsvBack, QStringLiteral("<"), {6, 8, 26, 30}), &QPushButton::clicked, this,
            [this] {
                session_.scrollBack();
                ShowPreview();
            });
    preview_ = new QLabel(this);
    preview_->setGeometry(37, 8, static_cast<int>(vantor::ColourAdjustSession::kPreviewWidth),
                          static_cast<int>(vantor::ColourAdjustSession::kPreviewHeight));
    preview_->setAccessibleName(QStringLiteral("预览"));
    connect(button(kIdcHsvForward, QStringLiteral(">"), {492, 8, 26, 30}), &QPushButton::clicked,
            this, [this] {
                session_.scrollForward();
                ShowPreview();
            });

    const auto radio = [this](int id, const QString& text, int x, AdjustMode mode) {
        auto* r = new QRadioButton(text, this);
        r->setGeometry(x, 48, 70, 22);
        r->setAccessibleName(text);
        controls_[id] = r;
        // Only a person's choice counts (clicked is not sent for setChecked).
        connect(r, &QRadioButton::clicked, this, [this, mode] { ChooseMode(mode); });
    };
    radio(kIdcHsvModeHsv, QStringLiteral("HSV"), 12, AdjustMode::kHsv);
    radio(kIdcHsvModeRgb, QStringLiteral("RGB"), 90, AdjustMode::kRgb);

    list_ = new QListWidget(this);
    list_->setGeometry(12, 78, 140, 200);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setAccessibleName(QStringLiteral("颜色列表"));
    controls_[kIdcHsvList] = list_;
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });

    for (int i = 0; i < 3; ++i) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setGeometry(170, 88 + 50 * i, 260, 30);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setAccessibleName(QStringLiteral("滑块") + QString::number(i + 1));
        controls_[kSliders[i]] = slider;
        connect(slider, &QSlider::valueChanged, this, [this, i] { OnSliderMoved(i); });
        auto* field = new QLineEdit(this);
        field->setGeometry(440, 92 + 50 * i, 72, 22);
        field->setReadOnly(true);
        field->setAccessibleName(QStringLiteral("数值") + QString::number(i + 1));
        controls_[kFields[i]] = field;
    }
    connect(button(kIdcHsvApply, QStringLiteral("应用"), {340, 250, 80, 28}), &QPushButton::clicked,
            this, [this] { Apply(); });
    connect(button(kIdcHsvCancel, QStringLiteral("取消"), {432, 250, 80, 28}),
            &QPushButton::clicked, this, [this] { hide(); });

    using vantor::ui::EditorDocument;
    connect(&context_.document(), &EditorDocument::currentImgChanged, this,
            [this] { OnDocumentChanged(false); });
    connect(&context_.document(), &EditorDocument::documentReset, this,
            [this] { OnDocumentChanged(true); });
    Mode(kIdcHsvModeHsv).setChecked(true);
    ResetSliders();
}

QWidget* HsvDialog::Control(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

QSlider& HsvDialog::Slider(int id) const {
    return *static_cast<QSlider*>(Control(id));
}

QLineEdit& HsvDialog::Field(int id) const {
    return *static_cast<QLineEdit*>(Control(id));
}

QRadioButton& HsvDialog::Mode(int id) const {
    return *static_cast<QRadioButton*>(Control(id));
}

QPushButton& HsvDialog::Button(int id) const {
    return *static_cast<QPushButton*>(Control(id));
}

void HsvDialog::Open() {
    if (!Start()) return;
    move(context_.shell().DialogPosition());
    show();
}

bool HsvDialog::Start() {
    const std::int32_t row = vantor::currentPaletteRow(context_.selection().paletteScheme());
    const vantor::Palette* palette = vantor::currentPalette(context_.document().currentImg(), row);
    if (palette == nullptr) return false;
    row_ = row;
    shownImg_ = context_.document().selectedImg();
    Reset(*palette);
    return true;
}

void HsvDialog::Reset(const vantor::Palette& palette) {
    session_ = vantor::ColourAdjustSession(palette);
    expected_ = palette;
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (std::size_t i = 0; i < palette.size(); ++i)
        list_->addItem(QStringLiteral("颜色") + vantor::ui::IntText(static_cast<std::int64_t>(i)));
    Mode(kIdcHsvModeHsv).setChecked(true);
    ResetSliders();
    ShowPreview();
}

void HsvDialog::ResetSliders() {
    settingSliders_ = true;
    for (int i = 0; i < 3; ++i) {
        const vantor::SliderRange range = vantor::adjustSliderRange(session_.mode(), i);
        QSlider& slider = Slider(kSliders[i]);
        slider.setRange(range.minimum, range.maximum);
        slider.setTickInterval(range.tick);
        slider.setValue(0);
        Field(kFields[i])
            .setText(QString::fromStdString(vantor::adjustFieldText(session_.mode(), i, 0)));
    }
    settingSliders_ = false;
}

void HsvDialog::ChooseMode(AdjustMode mode) {
    session_.chooseMode(mode);
    Mode(mode == AdjustMode::kHsv ? kIdcHsvModeHsv : kIdcHsvModeRgb).setChecked(true);
    ResetSliders();
    ShowPreview();
}

void HsvDialog::OnSliderMoved(int slider) {
    if (settingSliders_) return;
    const int amount = Slider(kSliders[slider]).value();
    Field(kFields[slider])
        .setText(QString::fromStdString(vantor::adjustFieldText(session_.mode(), slider, amount)));
    session_.moveSliders({Slider(kIdcHsvSliderFirst).value(), Slider(kIdcHsvSliderSecond).value(),
                          Slider(kIdcHsvSliderThird).value()});
    ShowPreview();
}

void HsvDialog::OnSelectionChanged() {
    std::vector<std::int32_t> rows;
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->isSelected()) rows.push_back(row);
    }
    session_.select(rows);
    ResetSliders();
    ShowPreview();
}

bool HsvDialog::Apply() {
    const std::int32_t row = row_;
    ownStep_ = true;
    const bool done = context_.document().EditCurrentImg(
        QStringLiteral("颜色调整"), [this, row](vantor::ImgFile& img) {
            const vantor::Palette* palette = vantor::currentPalette(img, row);
            if (palette == nullptr) return false;
            const vantor::Palette before = *palette;
            // Unchanged colours make no step.
            return session_.apply(img, row) && *vantor::currentPalette(img, row) != before;
        });
    ownStep_ = false;
    if (const vantor::Palette* now = vantor::currentPalette(context_.document().currentImg(), row_))
        expected_ = *now;
    ResetSliders();
    ShowPreview();
    return done;
}

void HsvDialog::OnDocumentChanged(bool newDocument) {
    if (ownStep_ || !isVisible()) return;
    // Another IMG: its palette afresh.
    if (newDocument || context_.document().selectedImg() != shownImg_) {
        if (!Start()) hide();
        return;
    }
    const vantor::Palette* palette = vantor::currentPalette(context_.document().currentImg(), row_);
    if (palette == nullptr) {
        hide();
        return;
    }
    // Undo, redo or another command changed the palette: pending shifts would overwrite it.
    if (*palette != expected_) Reset(*palette);
}

QImage HsvDialog::PreviewPicture() const {
    return vantor::ui::ImageOf(session_.preview());
}

void HsvDialog::ShowPreview() {
    preview_->setPixmap(QPixmap::fromImage(PreviewPicture()));
}
