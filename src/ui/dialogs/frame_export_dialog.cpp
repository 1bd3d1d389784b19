#include "ui/dialogs/frame_export_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace {
// The texts of this file, translated in the context "FrameExportDialog".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(FrameExportDialog)
};
}  // namespace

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
    setAccessibleName(Tr::tr("导出动画"));
    auto* form = new QFormLayout(this);
    first_ = spinBox(this, Tr::tr("起始帧"), 0, 0);
    last_ = spinBox(this, Tr::tr("结束帧"), 0, 0);
    step_ = spinBox(this, Tr::tr("帧间隔"), 1, 1000);
    fps_ = spinBox(this, Tr::tr("每秒帧数"), 1, 100);
    columns_ = spinBox(this, Tr::tr("每行帧数"), 1, 1000);
    scheme_ = new QComboBox(this);
    scheme_->setAccessibleName(Tr::tr("调色板方案"));
    dither_ = new QCheckBox(Tr::tr("抖动"), this);
    dither_->setAccessibleName(Tr::tr("抖动"));
    form->addRow(Tr::tr("起始帧"), first_);
    form->addRow(Tr::tr("结束帧"), last_);
    form->addRow(Tr::tr("帧间隔"), step_);
    form->addRow(Tr::tr("每秒帧数"), fps_);
    form->addRow(Tr::tr("调色板方案"), scheme_);
    form->addRow(Tr::tr("每行帧数"), columns_);
    form->addRow(dither_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Tr::tr("确定"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(Tr::tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr::tr("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(Tr::tr("取消"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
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
    setWindowTitle(kind == FrameExportKind::kGif    ? Tr::tr("导出GIF动画")
                   : kind == FrameExportKind::kWebp ? Tr::tr("导出WebP动画")
                                                    : Tr::tr("导出精灵表"));
    first_->setRange(0, std::max(count - 1, 0));
    last_->setRange(0, std::max(count - 1, 0));
    first_->setValue(first);
    last_->setValue(last);
    step_->setValue(1);
    scheme_->clear();
    for (int k = 0; k < schemes; ++k)
        scheme_->addItem(Tr::tr("方案%1").arg(k));
    scheme_->setEnabled(schemes > 0);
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
