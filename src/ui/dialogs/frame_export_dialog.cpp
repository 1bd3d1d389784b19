/*
 * Builds the export form once and lets the caller refill it for each export. prepare() has to run
 * before the dialog is shown: until then both frame boxes hold only 0 and the scheme list is
 * empty. OK goes through QDialog's accepted signal to a handler that reads the fields with
 * choice() and passes them, with the stored kind, to onAccepted. Speed, columns and dithering get
 * start values in the constructor only, so what the user enters there is kept for the next export.
 */
#include "ui/dialogs/frame_export_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace vantor::ui {

namespace {

QSpinBox* spinBox(QWidget* parent, const QString& name, int low, int high) {
    auto* box = new QSpinBox(parent);
    box->setRange(low, high);
    box->setAccessibleName(name);
    return box;
}

}  // namespace

FrameExportDialog::FrameExportDialog(QWidget* parent) : QDialog(parent) {
    setAccessibleName(QStringLiteral("导出动画"));
    auto* form = new QFormLayout(this);
    first_ = spinBox(this, QStringLiteral("起始帧"), 0, 0);
    last_ = spinBox(this, QStringLiteral("结束帧"), 0, 0);
    step_ = spinBox(this, QStringLiteral("帧间隔"), 1, 1000);
    fps_ = spinBox(this, QStringLiteral("每秒帧数"), 1, 100);
    columns_ = spinBox(this, QStringLiteral("每行帧数"), 1, 1000);
    scheme_ = new QComboBox(this);
    scheme_->setAccessibleName(QStringLiteral("调色板方案"));
    dither_ = new QCheckBox(QStringLiteral("抖动"), this);
    dither_->setAccessibleName(QStringLiteral("抖动"));
    form->addRow(QStringLiteral("起始帧"), first_);
    form->addRow(QStringLiteral("结束帧"), last_);
    form->addRow(QStringLiteral("帧间隔"), step_);
    form->addRow(QStringLiteral("每秒帧数"), fps_);
    form->addRow(QStringLiteral("调色板方案"), scheme_);
    form->addRow(QStringLiteral("每行帧数"), columns_);
    form->addRow(dither_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("取消"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // onAccepted is looked up when the signal arrives, so it may be set or replaced after
    // construction; while it is empty, OK just closes the dialog.
    connect(this, &QDialog::accepted, this, [this] {
        if (onAccepted) onAccepted(kind_, choice());
    });
    fps_->setValue(10);
    columns_->setValue(8);
    dither_->setChecked(true);
}

void FrameExportDialog::prepare(FrameExportKind kind, int count, int first, int last, int schemes,
                                int scheme) {
    kind_ = kind;
    setWindowTitle(kind == FrameExportKind::kGif    ? QStringLiteral("导出GIF动画")
                   : kind == FrameExportKind::kWebp ? QStringLiteral("导出WebP动画")
                                                    : QStringLiteral("导出精灵表"));
    // Ranges come before values because a QSpinBox clamps to its current range: under the initial
    // 0 to 0, a first of 5 would become 0.
    first_->setRange(0, std::max(count - 1, 0));
    last_->setRange(0, std::max(count - 1, 0));
    first_->setValue(first);
    last_->setValue(last);
    step_->setValue(1);
    scheme_->clear();
    for (int k = 0; k < schemes; ++k)
        scheme_->addItem(QStringLiteral("方案%1").arg(k));
    scheme_->setEnabled(schemes > 0);
    // std::clamp needs low <= high, which 0 schemes would break; with 3 schemes, a scheme of 7
    // selects 2.
    if (schemes > 0) scheme_->setCurrentIndex(std::clamp(scheme, 0, schemes - 1));
    dither_->setVisible(kind == FrameExportKind::kGif);
    columns_->setEnabled(kind == FrameExportKind::kSheet);
}

FrameExportChoice FrameExportDialog::choice() const {
    FrameExportChoice c;
    c.first = first_->value();
    c.last = last_->value();
    c.step = step_->value();
    c.fps = fps_->value();
    // An empty list has the current index -1, reported as 0. Dithering and columns are reported
    // even where their control is hidden or disabled.
    c.scheme = std::max(scheme_->currentIndex(), 0);
    c.dither = dither_->isChecked();
    c.columns = columns_->value();
    return c;
}

}  // namespace vantor::ui
