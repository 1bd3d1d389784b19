#pragma once
// FittingRoomWindow ("试衣间"): previews a character of one type wearing chosen
// costume items. A type change loads the type's avatar archive of every body part from the
// game's resource folder on a worker and lists their items; the chosen items of all parts are
// composed layer by layer into a 220 × 220 preview of one frame on a worker; the preview's IMGs
// can be handed to the main window as a new archive. Created once by the tools menu, modeless.
// Controls by object name: "folder", "browse", "type", "item1"…"item9" and "palette1"…
// "palette9" of the body parts, "action", "previous", "next", "play", "zoom", "save", "picture",
// "handOver", "progress", "about", "hide".

#include <array>
#include <memory>
#include <stop_token>
#include <vector>

#include <QDialog>
#include <QTimer>

#include "avatar/avatar_catalog.h"
#include "avatar/avatar_compose.h"
#include "pixels/pixel_matrix.h"
#include "ui/workers/worker_host.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vantor::ui {

class EditorContext;

class FittingRoomWindow : public QDialog {
    Q_OBJECT

  public:
    // The tool, hidden, its folder the window's game folder, type and action 0, nothing loaded.
    explicit FittingRoomWindow(EditorContext& context);
    ~FittingRoomWindow() override;

    // Places the tool beside the window's client origin and shows it.
    void Open();
    // "浏览": the folder chooser; a path of one character or less is refused with a message.
    // A chosen folder resets the type to "未选择" without loading anything.
    void Browse();
    // Type change: loads the type's part archives on a worker; a loader still running for an
    // older choice is cancelled and its result never shown.
    void ChooseType(int type);
    // Item change of part 1 … 9: its palette list follows the item, and the preview redraws.
    void ChooseItem(int part);
    void ChooseAction(int action);
    // "上一帧" (not below 0) and "下一帧" (not past the skin's last frame); both redraw.
    void PreviousFrame();
    void NextFrame();
    // "在Vantor里创建包含IMG的NPK": the last preview's IMGs, bottom layer first, become a new
    // archive of the main window (the unsaved-work question first).
    void HandOver();
    void About();
    // The preview enlarged 1 … 4 times, pixels repeated.
    void SetZoom(int factor);
    // "保存预览图": the preview as shown (zoom included) to a PNG file chosen by the person.
    void SavePreview();
    // "播放" / "停止": steps through the chosen action's frames at 10 frames per second.
    void TogglePlay();
    // Draws the preview of the current choice on a worker. A request while a draw runs is folded
    // into one follow-up draw of the latest choice.
    void RequestDraw();

    bool Loading() const { return loading_; }
    // No loader or draw running and none waiting.
    bool Idle() const { return !loading_ && !drawing_ && !drawWaiting_; }
    bool Playing() const { return playTimer_.isActive(); }
    int Frame() const { return frame_; }
    int Zoom() const { return zoom_; }
    // The 220 × 220 preview of the last draw (empty before the first).
    const vantor::PixelMatrix& Preview() const { return canvas_; }
    // The IMGs of the last draw, top layer first.
    const std::vector<vantor::AvatarLayer>& Layers() const { return layers_; }
    // The label of the item chosen for part 1 … 9 ("无" for none; empty before any load).
    QString ItemLabel(int part) const;
    QLineEdit& FolderEdit() { return *folder_; }
    QComboBox& TypeBox() { return *type_; }
    QComboBox& ItemBox(int part) { return *items_[Slot(part)]; }
    QComboBox& PaletteBox(int part) { return *palettes_[Slot(part)]; }
    QComboBox& ActionBox() { return *action_; }
    QComboBox& ZoomBox() { return *zoomBox_; }
    QProgressBar& Progress() { return *progress_; }
    QLabel& PreviewView() { return *picture_; }

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    // What a type loader found.
    struct Wardrobe;
    static std::size_t Slot(int part);
    void CreateControls();
    void ApplyWardrobe(const Wardrobe& wardrobe);
    // Fills the palette list of a part for an IMG (nothing when `img` is null: the list stays).
    void ShowPalettes(int part, const vantor::ImgFile* img);
    // The skin archive's first IMG; nullptr, after `failure` is shown, when it does not load.
    std::unique_ptr<vantor::ImgFile> SkinImg(const QString& failure);
    // Keeps the frame within the skin's frames (an IMG without frames sets no bound).
    void ClampFrame(const vantor::ImgFile& skin);
    void FinishDraw(std::uint64_t generation, vantor::PixelMatrix canvas,
                    std::vector<vantor::AvatarLayer> layers);
    void ShowPreview();
    void StopPlaying();
    void PlayStep();

    EditorContext& context_;
    QLineEdit* folder_ = nullptr;
    QComboBox* type_ = nullptr;
    std::array<QComboBox*, vantor::kAvatarPartCount> items_{};
    std::array<QComboBox*, vantor::kAvatarPartCount> palettes_{};
    QComboBox* action_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QPushButton* play_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* picture_ = nullptr;

    // The part archives of the loaded type: shared with the draws, never changed once loaded.
    std::array<std::shared_ptr<const vantor::NpkPack>, vantor::kAvatarPartCount> archives_;
    std::array<QString, vantor::kAvatarPartCount> labels_;
    int loadedType_ = 0;
    int frame_ = 0;
    int zoom_ = 1;
    vantor::PixelMatrix canvas_;
    std::vector<vantor::AvatarLayer> layers_;
    // Picture buffers the draws reuse from frame to frame.
    std::shared_ptr<vantor::AvatarDrawBuffers> drawBuffers_ =
        std::make_shared<vantor::AvatarDrawBuffers>();
    bool drawn_ = false;
    bool loading_ = false;
    bool drawing_ = false;
    bool drawWaiting_ = false;
    std::uint64_t loadGeneration_ = 0;   // the newest type change
    std::uint64_t shownGeneration_ = 0;  // the load whose archives are in archives_
    std::stop_source loaderStop_;
    vantor::FrameRange playRange_;
    QTimer playTimer_;
    // Last: its destructor stops and joins the workers before anything they post to goes.
    WorkerHost workers_{*this};
};

}  // namespace vantor::ui
