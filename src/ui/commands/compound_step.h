#pragma once
// CompoundStep: several document steps recorded as one (a conversion that removes one entry and
// inserts its colour schemes, a blank-out of many entries, a sort as a chain of moves). Done in
// order, undone in reverse; when a part is refused on the first run the parts already done are
// undone, so a refused compound changes nothing.

#include <memory>
#include <vector>

#include "ui/document/document_command.h"

namespace vantor::ui {

class CompoundStep : public DocumentCommand {
  public:
    CompoundStep(DocumentState& document, const QString& caption);

    // Adds a part; parts run in the order they were added.
    void add(std::unique_ptr<DocumentCommand> part) { parts_.push_back(std::move(part)); }
    bool empty() const { return parts_.empty(); }

    void redo() override;
    void undo() override;
    std::uint64_t byteCost() const override;

  private:
    std::vector<std::unique_ptr<DocumentCommand>> parts_;
};

}  // namespace vantor::ui
