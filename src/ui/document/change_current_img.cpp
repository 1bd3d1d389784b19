/*
 * Makes an edit of the current IMG undoable by keeping whole copies from before and after it,
 * along with the entry and path they belong to.
 */
#include "ui/document/change_current_img.h"

#include "ui/document/document_state.h"

namespace vantor::ui {

std::uint64_t imgByteCost(const vantor::ImgFile& img) {
    std::uint64_t bytes = vantor::totalSize(img) + img.frames.size() * sizeof(vantor::FrameInfo) +
                          img.textures.size() * sizeof(vantor::TextureInfo);
    for (const vantor::Palette& p : img.palettes)
        bytes += p.size() * sizeof(vantor::Argb);
    return bytes;
}

// The old state is read from the document here, so the command must be built before the edit is
// applied.
ChangeCurrentImg::ChangeCurrentImg(DocumentState& document, const QString& caption,
                                   vantor::ImgFile after)
    : DocumentCommand(document, caption),
      before_(document.currentImg()),
      after_(std::move(after)),
      entry_(document.selectedImg()),
      imgPath_(document.imgPath()),
      modifiedBefore_(document.imgModified()) {}

void ChangeCurrentImg::redo() {
    document_.setCurrentImgState(after_, entry_, imgPath_, true);
}

// Puts back the earlier modified flag instead of clearing it: undoing the second of two edits
// leaves the IMG marked as modified.
void ChangeCurrentImg::undo() {
    document_.setCurrentImgState(before_, entry_, imgPath_, modifiedBefore_);
}

std::uint64_t ChangeCurrentImg::byteCost() const {
    return imgByteCost(before_) + imgByteCost(after_);
}

}  // namespace vantor::ui
