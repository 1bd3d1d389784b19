#include "ui/canvas/canvas_controller.h"

#include <chrono>
#include <cstring>
#include <new>
#include <thread>

#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>

#include "containers/frame_access.h"
#include "ui/canvas/canvas_view.h"
#include "ui/canvas/color_swatch.h"
#include "ui/main_window/command_ids.h"
#include "ui/main_window/menu_layout.h"
#include "ui/main_window/text_helpers.h"
#include "ui/main_window/vantor_dlg.h"
#include "ui/platform/platform.h"

namespace vantor::ui {

namespace {

constexpr int kCanvasLeft = 170;
constexpr int kCanvasTop = 200;

// The blend mode of a command of the submenu "更改混合模式(&M)"; -1 for any other id.
int BlendModeOfCommand(int id) {
    if (id == kCmdBlendLay) return 0;
    if (id == kCmdBlendDarken) return 1;
    if (id > kCmdBlendLay && id <= kCmdBlendDiffer) return id - kCmdBlendDarken;
    return -1;
}

void SetText(CVantorDlg& dlg, int id, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(dlg.Control(id))) edit->setText(text);
}

bool SameBytes(const vantor::ByteStream& a, const vantor::ByteStream& b) {
    const auto x = a.bytes();
    const auto y = b.bytes();
    return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size()) == 0);
}

// True when two IMGs hold the same sections and records: one compare pass, far cheaper than
// the copy or the decode it saves.
bool SameImg(const vantor::ImgFile& a, const vantor::ImgFile& b) {
    if (a.version != b.version || a.frames != b.frames || a.textures != b.textures ||
        a.palettes != b.palettes)
        return false;
    for (int n = vantor::kHeaderSection; n <= vantor::kFrameDataSection; ++n) {
        if (!SameBytes(*vantor::section(a, n), *vantor::section(b, n))) return false;
    }
    return true;
}

}  // namespace

CanvasController::CanvasController(CVantorDlg& dlg) : QObject(&dlg), dlg_(dlg) {
    view_ = new CanvasView(&dlg);
    view_->lower();
    swatch_ = new ColorSwatch(&dlg);
    Place();
    dlg.setMouseTracking(true);
    dlg.installEventFilter(this);
    RegisterCommands();
}

CanvasController::~CanvasController() = default;

void CanvasController::Place() {
    const int w = dlg_.clientWidth;
    const int h = dlg_.clientHeight;
    view_->move(kCanvasLeft, kCanvasTop);
    swatch_->setGeometry(200 + 6 * (w - 180) / 10, h - 30, (w - 180) / 10, 20);
}

void CanvasController::RegisterCommands() {
    ActionTable& actions = dlg_.Actions();
    const auto toggle = [this](bool CVantorDlg::*flag) {
        return [this, flag] {
            dlg_.*flag = !(dlg_.*flag);
            dlg_.Redraw(0);
        };
    };
    actions.SetHandler(kCmdRelativeDisplay, toggle(&CVantorDlg::relativeDisplay));
    actions.SetHandler(kCmdMixRelativeDisplay, toggle(&CVantorDlg::relativeDisplay));
    actions.SetHandler(kCmdIndexDisplay, toggle(&CVantorDlg::indexDisplay));
    actions.SetHandler(kCmdDdsRefDisplay, toggle(&CVantorDlg::ddsRefDisplay));
    actions.SetHandler(kCmdAutoOrigin, [this] { AutoOrigin(); });
    actions.SetHandler(kCmdMixAutoOrigin, [this] { AutoOrigin(); });
    actions.SetHandler(kCmdCompareDisplay, [this] {
        dlg_.compareDisplay = !dlg_.compareDisplay;
        if (dlg_.compareDisplay) dlg_.relativeDisplay = true;
        dlg_.Redraw(0);
    });
    actions.SetHandler(kCmdMixDisplay, [this] {
        dlg_.mixDisplay = !dlg_.mixDisplay;
        if (dlg_.mixDisplay) {
            dlg_.relativeDisplay = true;
            AutoOrigin();
        }
        dlg_.Redraw(0);
    });
    actions.SetHandler(kCmdLoadCompareImg, [this] { LoadCompareImg(); });
    actions.SetHandler(kCmdPlayFrames, [this] { PlayFrames(); });
    for (int id = kCmdBlendDarken; id <= kCmdBlendDiffer; ++id) {
        const int mode = BlendModeOfCommand(id);
        actions.SetHandler(id, [this, mode] { SetBlendMode(mode); });
    }
}

// ---- Drawing ----

CanvasController::SharedImg CanvasController::Share(SharedImg& last, const vantor::ImgFile& now,
                                                    std::uint64_t id) {
    if (last.img && last.ref == cache_.current(id) && SameImg(*last.img, now)) return last;
    last.img.reset();
    last.ref = cache_.invalidate(id);
    last.img = std::make_shared<const vantor::ImgFile>(now);
    return last;
}

vantor::CanvasSnapshot CanvasController::TakeSnapshot() {
    vantor::CanvasSnapshot s;
    s.width = static_cast<std::uint32_t>(std::max(dlg_.clientWidth - 180, 0));
    s.height = static_cast<std::uint32_t>(std::max(dlg_.clientHeight - 240, 0));
    s.content = dlg_.canvasContent;
    s.relativeDisplay = dlg_.relativeDisplay;
    s.indexDisplay = dlg_.indexDisplay;
    s.ddsRefDisplay = dlg_.ddsRefDisplay;
    s.compareDisplay = dlg_.compareDisplay;
    s.blendMode = dlg_.blendMode;
    s.originX = dlg_.originX;
    s.originY = dlg_.originY;
    s.frame = dlg_.FrameList().GetSelectionMark();
    s.texture = dlg_.TextureList().GetSelectionMark();
    s.scheme = dlg_.currentImg.version == 6 ? dlg_.PaletteChoice() : 0;
    s.colorMark = dlg_.ColorList().GetSelectionMark();
    // The colour table's marks while it is shown; the list's selection otherwise.
    CGoodListCtrl& colours = dlg_.ColorList();
    if (dlg_.colorTableActive) {
        s.selectedColors = dlg_.colorTableMarks;
    } else {
        s.selectedColors.resize(static_cast<std::size_t>(colours.ItemCount()));
        for (int row = 0; row < colours.ItemCount(); ++row)
            s.selectedColors[static_cast<std::size_t>(row)] = colours.IsRowSelected(row);
    }
    const SharedImg current = Share(current_, dlg_.currentImg, kCurrentImgId);
    s.img = current.img;
    s.imgRef = current.ref;
    if (s.compareDisplay && s.relativeDisplay) {
        const SharedImg compare = Share(compare_, dlg_.compareImg, kCompareImgId);
        s.compareImg = compare.img;
        s.compareRef = compare.ref;
    }
    return s;
}

vantor::MixSnapshot CanvasController::TakeMixSnapshot() const {
    vantor::MixSnapshot s;
    s.width = static_cast<std::uint32_t>(std::max(dlg_.clientWidth - 180, 0));
    s.height = static_cast<std::uint32_t>(std::max(dlg_.clientHeight - 240, 0));
    s.relativeDisplay = dlg_.relativeDisplay;
    s.blendMode = dlg_.blendMode;
    s.originX = dlg_.originX;
    s.originY = dlg_.originY;
    s.frame = dlg_.FrameList().GetSelectionMark();
    s.scheme = std::max(dlg_.PaletteChoice(), 0);
    if (s.frame < 0) return s;
    // Each layer is a private copy: the archive may change while the layers are drawn.
    for (std::uint32_t e = 0; e < dlg_.npk.count(); ++e) {
        vantor::ImgFile layer;
        if (dlg_.npk.loadEntryImg(e, layer)) s.layers.push_back(std::move(layer));
    }
    return s;
}

void CanvasController::RequestDraw() {
    if (dlg_.drawBusy.exchange(true)) {
        drawWaiting_ = true;
        return;
    }
    Place();
    std::shared_ptr<const vantor::CanvasSnapshot> frameState;
    std::shared_ptr<const vantor::MixSnapshot> mixState;
    try {
        if (dlg_.mixDisplay)
            mixState = std::make_shared<const vantor::MixSnapshot>(TakeMixSnapshot());
        else
            frameState = std::make_shared<const vantor::CanvasSnapshot>(TakeSnapshot());
    } catch (const std::bad_alloc&) {
        dlg_.drawBusy = false;
        return;
    }
    std::shared_ptr<vantor::PixelMatrix> out = std::move(spare_);
    WorkerHost& workers = dlg_.Workers();
    workers.Start([this, &workers, frameState, mixState, out](std::stop_token) mutable {
        bool painted = false;
        try {
            if (!out) out = std::make_shared<vantor::PixelMatrix>();
            if (mixState) {
                vantor::composeMixCanvas(*mixState, *out);
                painted = true;
            } else {
                painted = vantor::composeCanvas(*frameState, *out, &cache_);
            }
        } catch (const std::bad_alloc&) {
            out.reset();  // a picture too big for memory is not painted
            painted = false;
        }
        workers.Post([this, out, painted] { FinishDraw(out, painted); });
    });
}

void CanvasController::FinishDraw(const std::shared_ptr<vantor::PixelMatrix>& picture,
                                  bool painted) {
    if (painted && picture && !picture->isEmpty()) {
        std::swap(picture_, *picture);
        view_->SetPicture(picture_);
    }
    spare_ = picture;
    dlg_.drawBusy = false;
    if (drawWaiting_) {
        drawWaiting_ = false;
        RequestDraw();
    }
}

bool CanvasController::Idle() const {
    return !dlg_.drawBusy && !drawWaiting_;
}

// ---- Commands ----

void CanvasController::AutoOrigin() {
    vantor::FrameInfo frame;
    if (dlg_.relativeDisplay) {
        if (!vantor::frameInfo(dlg_.currentImg, dlg_.FrameList().GetSelectionMark(), frame)) return;
        dlg_.originX = -frame.baseX;
        dlg_.originY = -frame.baseY;
        SetText(dlg_, kIdcOriginX, IntText(dlg_.originX));
        SetText(dlg_, kIdcOriginY, IntText(dlg_.originY));
    }
    dlg_.Redraw(0);
}

void CanvasController::SetBlendMode(vantor::BlendMode mode) {
    dlg_.blendMode = mode;
    SetText(dlg_, kIdcBlendMode, QString::fromUtf8(vantor::blendModeStatusText(mode)));
    dlg_.Redraw(0);
}

void CanvasController::LoadCompareImg() {
    const std::optional<QString> path = dlg_.GetPlatform().OpenFileDialog(
        &dlg_, FileDialogRequest{QStringLiteral("IMG文件(*.IMG)|*.IMG||"), {}, {}});
    if (!path) return;
    // Loaded apart and swapped in: a file that does not read leaves the old comparison IMG.
    vantor::ImgFile loaded;
    const bool ok = vantor::loadImgFile(QFile::encodeName(*path).toStdString(), loaded);
    if (ok) dlg_.Document().SetCompareImg(std::move(loaded));
    dlg_.GetPlatform().ShowMessage(
        &dlg_, ok ? QStringLiteral("读取完毕！") : QStringLiteral("读取失败！"), QString());
}

void CanvasController::PlayFrames() {
    const int first = dlg_.FrameList().GetSelectionMark();
    if (first < 0) return;
    if (dlg_.playBusy.exchange(true)) return;
    const int rows = dlg_.FrameList().ItemCount();
    WorkerHost& workers = dlg_.Workers();
    workers.Start([this, &workers, first, rows](std::stop_token stop) {
        for (int i = first; i < rows && !stop.stop_requested(); ++i) {
            workers.Post([this, i] {
                CGoodListCtrl& list = dlg_.FrameList();
                if (i >= list.ItemCount()) return;
                if (i > 0) list.SelectRow(i - 1, false);
                list.SelectRow(i, true);
                list.SetSelectionMark(i);
                dlg_.Redraw(0);
            });
            for (int waited = 0; waited < 100 && !stop.stop_requested(); waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        dlg_.playBusy = false;
    });
}

// ---- Mouse ----

void CanvasController::MouseMoved(QPoint client) {
    if (client.x() <= 0 || client.y() <= 0) return;
    SetText(dlg_, kIdcMousePosition,
            QStringLiteral("x:") + QString::number(client.x() - dlg_.originX - kCanvasLeft) +
                QStringLiteral(" y:") + QString::number(client.y() - dlg_.originY - kCanvasTop));
    const QColor colour = dlg_.GetPlatform().ScreenPixel(dlg_.mapToGlobal(client));
    SetText(dlg_, kIdcMouseColor,
            QString::asprintf("0x%02X%02X%02X", colour.red(), colour.green(), colour.blue()));
    swatch_->SetColor(colour);
}

bool CanvasController::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &dlg_) return false;
    switch (event->type()) {
        case QEvent::MouseMove:
            MouseMoved(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            if (mouse->button() == Qt::RightButton && at.x() > kCanvasLeft && at.y() > kCanvasTop) {
                // The mix view's own menu is the only place to switch it, so a mix plan gets it.
                dlg_.ShowPopup(dlg_.mixPlanMode ? kPopupMixCanvas : kPopupCanvas,
                               mouse->globalPosition().toPoint());
                return true;
            }
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace vantor::ui
