/*
 * Writes the current IMG into its archive entry as an undoable command, by exchanging the entry's
 * bytes with the one copy the command holds. Each successful redo() or undo() swaps the two, so
 * they have to alternate.
 */
#include "ui/document/confirm_img.h"

#include <QCoreApplication>

#include "containers/img_file.h"
#include "ui/document/document_state.h"

namespace {
// The texts of this file, translated in the context "ConfirmImg".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ConfirmImg)
};
}  // namespace

namespace vantor::ui {

ConfirmImg::ConfirmImg(DocumentState& document, int entry)
    : DocumentCommand(document, Tr::tr("确认当前修改")),
      entry_(entry),
      imgPath_(document.imgPath()),
      modifiedBefore_(document.imgModified()) {
    vantor::serialize(document.currentImg(), held_);
}

void ConfirmImg::redo() {
    const auto index = static_cast<std::uint32_t>(entry_);
    // Fetched before the entry is overwritten, as it becomes the copy undo() needs.
    vantor::ByteStream previous = document_.npk().entryBytes(index);
    if (!document_.setEntryBytes(index, held_)) {
        fail();  // only an archive past the format's 4 GiB limit refuses
        return;
    }
    // On a repeated redo the current IMG may be another one, so it is rebuilt from the held bytes
    // before they are swapped out.
    if (done_) {
        vantor::ImgFile confirmed;
        vantor::loadImg(held_, confirmed);
        document_.setCurrentImgState(confirmed, entry_, imgPath_, false);
    } else {
        document_.setImgModified(false);  // currentImg already is what was written
    }
    done_ = true;
    held_ = std::move(previous);
}

void ConfirmImg::undo() {
    const auto index = static_cast<std::uint32_t>(entry_);
    vantor::ByteStream confirmed = document_.npk().entryBytes(index);
    document_.setEntryBytes(index, held_);
    held_ = std::move(confirmed);
    vantor::ImgFile img;
    // Parses the confirmed bytes, just moved into `held_`, and not the restored entry: the user
    // gets the edited IMG back.
    vantor::loadImg(held_, img);
    document_.setCurrentImgState(img, entry_, imgPath_, modifiedBefore_);
}

}  // namespace vantor::ui
