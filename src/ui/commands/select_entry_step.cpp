/*
 * Swaps the current IMG for another entry's on redo and puts the held one back on undo. undo()
 * restores only what the last redo() captured, so redo() must run first.
 */
#include "ui/commands/select_entry_step.h"

#include "ui/document/document_state.h"

namespace vantor::ui {

SelectEntryStep::SelectEntryStep(DocumentState& document, int index)
    : DocumentCommand(document, QString()), index_(index) {}

void SelectEntryStep::redo() {
    // Captured before loadImg can replace them, and afresh on every redo, because undo empties
    // heldImg_.
    heldImg_ = document_.currentImg();
    heldSelected_ = document_.selectedImg();
    heldPath_ = document_.imgPath();
    heldModified_ = document_.imgModified();
    document_.loadImg(index_);
    document_.setImgModified(false);
}

void SelectEntryStep::undo() {
    document_.setCurrentImgState(heldImg_, heldSelected_, heldPath_, heldModified_);
    // The document has the IMG back, so the copy is dropped and byteCost() no longer counts it.
    heldImg_ = vantor::ImgFile();
}

std::uint64_t SelectEntryStep::byteCost() const {
    const vantor::ImgFile& i = heldImg_;
    return i.header.length() + i.paletteBlock.length() + i.textureTable.length() +
           i.frameIndex.length() + i.textureData.length() + i.frameData.length();
}

}  // namespace vantor::ui
