/*
 * Doing and undoing are the same exchange: the held name goes into the entry, and the entry's
 * former name is held for the next call.
 */
#include "ui/document/rename_entry.h"

#include <QCoreApplication>

#include "ui/document/document_state.h"

namespace {
// The texts of this file, translated in the context "RenameEntry".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(RenameEntry)
};
}  // namespace

namespace vantor::ui {

RenameEntry::RenameEntry(DocumentState& document, int index, std::string name)
    : DocumentCommand(document, Tr::tr("重命名")), index_(index), name_(std::move(name)) {}

void RenameEntry::swap() {
    const auto index = static_cast<std::uint32_t>(index_);
    // Copied first, because setEntryName overwrites it.
    std::string other = document_.npk().entry(index).name;
    if (!document_.setEntryName(index, name_)) {
        fail();
        return;
    }
    // Reached only on success: renaming "a" to "b" leaves "a" held, so undo restores it.
    name_ = std::move(other);
}

}  // namespace vantor::ui
