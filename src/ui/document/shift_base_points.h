#pragma once
// ShiftBasePoints: base points of frames of the current IMG moved by a key press. Presses on the
// same frames that follow each other within a second merge into one step, so a run of presses
// is undone at once. Like ChangeCurrentImg it holds the whole IMG before and after, so undo and
// redo bring back the current-IMG context even after another IMG was selected in between.

#include <chrono>
#include <vector>

#include <QString>

#include "containers/img_file.h"
#include "ui/document/document_command.h"

namespace vantor::ui {

class ShiftBasePoints : public DocumentCommand {
  public:
    using Clock = std::chrono::steady_clock;
    // The merge id every step of this kind shares.
    static constexpr int kId = 0x4250;
    // Presses further apart than this start a new step.
    static constexpr std::chrono::milliseconds kMergeWindow{1000};

    // Makes `after` (currentImg with the base points of `frames` moved) the current IMG when
    // done; `pressed` is when the key was pressed.
    ShiftBasePoints(DocumentState& document, const QString& caption, vantor::ImgFile after,
                    std::vector<int> frames, Clock::time_point pressed);

    void redo() override;
    void undo() override;
    int id() const override { return kId; }
    // Takes over `other`'s result when it moved the same frames of the same IMG from where
    // this step left them, within kMergeWindow of this step's last press.
    bool mergeWith(const QUndoCommand* other) override;
    std::uint64_t byteCost() const override;
    bool changesArchive() const override { return false; }

  private:
    vantor::ImgFile before_;
    vantor::ImgFile after_;
    int entry_;
    QString imgPath_;
    bool modifiedBefore_;
    std::vector<int> frames_;
    Clock::time_point lastPress_;
};

}  // namespace vantor::ui
