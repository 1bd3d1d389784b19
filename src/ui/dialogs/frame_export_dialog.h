#pragma once
// FrameExportDialog: the small dialog of the frame-list exports (GIF, WebP, sprite sheet):
// frame range and step, speed, colour scheme, and per kind dithering or columns. Modeless; on
// "确定" it hands the choice to onAccepted.

#include <functional>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace vantor::ui {

enum class FrameExportKind { kGif, kWebp, kSheet };

struct FrameExportChoice {
    int first = 0;
    int last = 0;
    int step = 1;
    int fps = 10;
    int scheme = 0;
    bool dither = true;
    int columns = 8;
};

class FrameExportDialog : public QDialog {
    Q_OBJECT

  public:
    explicit FrameExportDialog(QWidget* parent);

    // Sets the fields for `kind` over an IMG of `count` frames: the range first…last, the
    // colour schemes (the box is disabled when `schemes` is 0) with `scheme` chosen.
    void prepare(FrameExportKind kind, int count, int first, int last, int schemes, int scheme);
    FrameExportKind kind() const { return kind_; }
    FrameExportChoice choice() const;

    QSpinBox& first() const { return *first_; }
    QSpinBox& last() const { return *last_; }
    QSpinBox& step() const { return *step_; }
    QSpinBox& fps() const { return *fps_; }
    QComboBox& scheme() const { return *scheme_; }
    QCheckBox& dither() const { return *dither_; }
    QSpinBox& columns() const { return *columns_; }

    // Called with the kind and the choice when the dialog is confirmed.
    std::function<void(FrameExportKind, const FrameExportChoice&)> onAccepted;

  private:
    FrameExportKind kind_ = FrameExportKind::kGif;
    QSpinBox* first_ = nullptr;
    QSpinBox* last_ = nullptr;
    QSpinBox* step_ = nullptr;
    QSpinBox* fps_ = nullptr;
    QComboBox* scheme_ = nullptr;
    QCheckBox* dither_ = nullptr;
    QSpinBox* columns_ = nullptr;
};

}  // namespace vantor::ui
