#include "ui/document/move_entry.h"

#include <QCoreApplication>

#include "ui/document/document_state.h"

namespace {
// The texts of this file, translated in the context "MoveEntry".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(MoveEntry)
};
}  // namespace

namespace vantor::ui {

MoveEntry::MoveEntry(DocumentState& document, int from, int to)
    : DocumentCommand(document, Tr::tr("移动")), from_(from), to_(to) {}

void MoveEntry::redo() {
    if (!document_.moveEntryTo(static_cast<std::uint32_t>(from_), static_cast<std::uint32_t>(to_)))
        fail();
}

void MoveEntry::undo() {
    document_.moveEntryTo(static_cast<std::uint32_t>(to_), static_cast<std::uint32_t>(from_));
}

}  // namespace vantor::ui
