/*
 * Takes the entries at the given indices out of the archive and puts them back. redo() first
 * copies bytes and names into held_, since undo() has no other source for them; undo() empties
 * held_ again.
 */
#include "ui/document/remove_entries.h"

#include "ui/document/document_state.h"

namespace vantor::ui {

RemoveEntries::RemoveEntries(DocumentState& document, const QString& caption,
                             std::vector<int> indices)
    : DocumentCommand(document, caption),
      indices_(std::move(indices)),
      selectedBefore_(document.selectedImg()) {}

void RemoveEntries::redo() {
    held_.resize(indices_.size());
    for (std::size_t k = 0; k < indices_.size(); ++k) {
        const auto index = static_cast<std::uint32_t>(indices_[k]);
        held_[k] = {document_.npk().entryBytes(index), document_.npk().entry(index).name};
    }
    // From the back, so the indices still ahead stay valid.
    for (std::size_t k = indices_.size(); k-- > 0;)
        document_.removeEntryAt(static_cast<std::uint32_t>(indices_[k]));
}

void RemoveEntries::undo() {
    // Ascending order puts each entry back at its old index: with 1 and 3 removed, 3 is the right
    // place only once entry 1 is back.
    for (std::size_t k = 0; k < indices_.size(); ++k)
        document_.insertEntryBytes(static_cast<std::uint32_t>(indices_[k]), held_[k].bytes,
                                   held_[k].name);
    held_.clear();
    document_.setSelectedImg(selectedBefore_);
}

std::uint64_t RemoveEntries::byteCost() const {
    return heldBytes(held_) + indices_.size() * sizeof(int);
}

}  // namespace vantor::ui
