/*
 * Puts a run of held entries into the document's archive and takes them out again. redo() inserts
 * them in order and then empties held_; undo() reads bytes and names back from the archive before
 * it removes the entries, so a later redo() has them again.
 */
#include "ui/document/insert_entries.h"

#include "ui/document/document_state.h"

namespace vantor::ui {

std::uint64_t heldBytes(const std::vector<HeldEntry>& entries) {
    std::uint64_t bytes = 0;
    for (const HeldEntry& e : entries)
        bytes += e.bytes.length() + e.name.size();
    return bytes;
}

InsertEntries::InsertEntries(DocumentState& document, const QString& caption, int index,
                             std::vector<HeldEntry> entries)
    : DocumentCommand(document, caption),
      index_(index),
      count_(static_cast<int>(entries.size())),
      selectedBefore_(document.selectedImg()),
      held_(std::move(entries)) {}

void InsertEntries::redo() {
    const auto first = static_cast<std::uint32_t>(index_);
    for (std::uint32_t k = 0; k < held_.size(); ++k) {
        // If the third insert fails, k is 2 and the loop below removes first + 1, then first.
        if (!document_.insertEntryBytes(first + k, held_[k].bytes, held_[k].name)) {
            // Past the format's limit: what went in comes out again, and nothing changed.
            while (k-- > 0)
                document_.removeEntryAt(first + k);
            document_.setSelectedImg(selectedBefore_);
            fail();
            return;
        }
    }
    held_.clear();
}

void InsertEntries::undo() {
    const auto first = static_cast<std::uint32_t>(index_);
    // A successful redo() emptied held_, so count_ alone tells how many entries to read back.
    held_.resize(static_cast<std::size_t>(count_));
    for (std::uint32_t k = 0; k < held_.size(); ++k) {
        held_[k].bytes = document_.npk().entryBytes(first + k);
        held_[k].name = document_.npk().entry(first + k).name;
    }
    // Back to front, so no removal shifts an entry still to go: index 5 with three entries removes
    // 7, 6, 5.
    for (int k = count_ - 1; k >= 0; --k)
        document_.removeEntryAt(first + static_cast<std::uint32_t>(k));
    document_.setSelectedImg(selectedBefore_);
}

std::uint64_t InsertEntries::byteCost() const {
    return heldBytes(held_);
}

}  // namespace vantor::ui
