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
    void present();
    // "浏览": the folder chooser; a path of one character or less is refused with a message.
    // A chosen folder resets the type to "未选择" without loading anything.
    void browse();
    // Type change: loads the type's part archives on a worker; a loader still running for an
    // older choice is cancelled and its result never shown.
    void chooseType(int type);
    // Item change of part 1 … 9: its palette list follows the item, and the preview redraws.
    void chooseItem(int part);
    void chooseAction(int action);
    // "上一帧" (not below 0) and "下一帧" (not past the skin's last frame); both redraw.
    void previousFrame();
    void nextFrame();
    // "在Vantor里创建包含IMG的NPK": the last preview's IMGs, bottom layer first, become a new
    // archive of the main window (the unsaved-work question first).
    void handOver();
    void about();
    // The preview enlarged 1 … 4 times, pixels repeated.
    void setZoom(int factor);
    // "保存预览图": the preview as shown (zoom included) to a PNG file chosen by the person.
    void savePreview();
    // "播放" / "停止": steps through the chosen action's frames at 10 frames per second.
    void togglePlay();
    // Draws the preview of the current choice on a worker. A request while a draw runs is folded
    // into one follow-up draw of the latest choice.
    void requestDraw();

    bool loading() const { return loading_; }
    // No loader or draw running and none waiting.
    bool idle() const { return !loading_ && !drawing_ && !drawWaiting_; }
    bool playing() const { return playTimer_.isActive(); }
    int frame() const { return frame_; }
    int zoom() const { return zoom_; }
    // The 220 × 220 preview of the last draw (empty before the first).
    const vantor::PixelMatrix& preview() const { return canvas_; }
    // The IMGs of the last draw, top layer first.
    const std::vector<vantor::AvatarLayer>& layers() const { return layers_; }
    // The label of the item chosen for part 1 … 9 ("无" for none; empty before any load).
    QString itemLabel(int part) const;
    QLineEdit& folderEdit() { return *folder_; }
    QComboBox& typeBox() { return *type_; }
    QComboBox& itemBox(int part) { return *items_[slot(part)]; }
    QComboBox& paletteBox(int part) { return *palettes_[slot(part)]; }
    QComboBox& actionBox() { return *action_; }
    QComboBox& zoomBox() { return *zoomBox_; }
    QProgressBar& progress() { return *progress_; }
    QLabel& previewView() { return *picture_; }

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    // What a type loader found.
    struct Wardrobe;
    static std::size_t slot(int part);
    void createControls();
    void applyWardrobe(const Wardrobe& wardrobe);
    // Fills the palette list of a part for an IMG (nothing when `img` is null: the list stays).
    void showPalettes(int part, const vantor::ImgFile* img);
    // The skin archive's first IMG; nullptr, after `failure` is shown, when it does not load.
    std::unique_ptr<vantor::ImgFile> skinImg(const QString& failure);
    // Keeps the frame within the skin's frames (an IMG without frames sets no bound).
    void clampFrame(const vantor::ImgFile& skin);
    void finishDraw(std::uint64_t generation, vantor::PixelMatrix canvas,
                    std::vector<vantor::AvatarLayer> layers);
    void showPreview();
    void stopPlaying();
    void playStep();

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
