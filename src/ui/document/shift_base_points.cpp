/*
 * Switches the current IMG between two whole states, before and after a shift, and joins quick
 * repeated presses into one step. A merge keeps this step's before_ and takes the next step's
 * after_, so one undo returns to the state before the first press.
 */
#include "ui/document/shift_base_points.h"

#include "ui/document/change_current_img.h"
#include "ui/document/document_state.h"

namespace vantor::ui {

// Must be constructed while the document still has the unshifted IMG current, because before_, the
// entry, the path and the modified flag are read from it here.
ShiftBasePoints::ShiftBasePoints(DocumentState& document, const QString& caption,
                                 vantor::ImgFile after, std::vector<int> frames,
                                 Clock::time_point pressed)
    : DocumentCommand(document, caption),
      before_(document.currentImg()),
      after_(std::move(after)),
      entry_(document.selectedImg()),
      imgPath_(document.imgPath()),
      modifiedBefore_(document.imgModified()),
      frames_(std::move(frames)),
      lastPress_(pressed) {}

void ShiftBasePoints::redo() {
    document_.setCurrentImgState(after_, entry_, imgPath_, true);
}

void ShiftBasePoints::undo() {
    document_.setCurrentImgState(before_, entry_, imgPath_, modifiedBefore_);
}

bool ShiftBasePoints::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const ShiftBasePoints*>(other);
    if (next == nullptr || next->entry_ != entry_ || next->imgPath_ != imgPath_ ||
        next->frames_ != frames_ || next->lastPress_ < lastPress_ ||
        next->lastPress_ - lastPress_ > kMergeWindow)
        return false;
    // Another IMG loaded in between (same entry, its change discarded) starts a new step.
    if (next->before_.frames != after_.frames) return false;
    after_ = next->after_;
    // The window moves along with each press: presses at 0, 800 and 1600 ms all merge.
    lastPress_ = next->lastPress_;
    return true;
}

std::uint64_t ShiftBasePoints::byteCost() const {
    return imgByteCost(before_) + imgByteCost(after_);
}

}  // namespace vantor::ui
