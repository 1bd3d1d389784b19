/*
 * Treats the parts in parts_ as a single step by passing redo, undo and the cost on to them.
 */
#include "ui/commands/compound_step.h"

namespace vantor::ui {

CompoundStep::CompoundStep(DocumentState& document, const QString& caption)
    : DocumentCommand(document, caption) {}

void CompoundStep::redo() {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        parts_[i]->redo();
        if (parts_[i]->succeeded()) continue;
        // The refused part i is left out: if part 2 refuses, part 1 and then part 0 are undone.
        for (std::size_t k = i; k-- > 0;)
            parts_[k]->undo();
        fail();
        return;
    }
}

void CompoundStep::undo() {
    for (std::size_t k = parts_.size(); k-- > 0;)
        parts_[k]->undo();
}

std::uint64_t CompoundStep::byteCost() const {
    std::uint64_t total = 0;
    for (const auto& part : parts_)
        total += part->byteCost();
    return total;
}

}  // namespace vantor::ui
