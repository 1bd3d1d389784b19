/*
 * Exchanges an entry's bytes with held_, so one swap() serves both redo and undo; held_ takes the
 * old bytes only after the archive has accepted the new ones.
 */
#include "ui/document/replace_entry.h"

#include "ui/document/document_state.h"

namespace vantor::ui {

ReplaceEntry::ReplaceEntry(DocumentState& document, const QString& caption, int index,
                           vantor::ByteStream bytes)
    : DocumentCommand(document, caption), index_(index), held_(std::move(bytes)) {}

void ReplaceEntry::swap() {
    const auto index = static_cast<std::uint32_t>(index_);
    vantor::ByteStream other = document_.npk().entryBytes(index);
    if (!document_.setEntryBytes(index, held_)) {
        fail();
        return;
    }
    held_ = std::move(other);
}

}  // namespace vantor::ui
