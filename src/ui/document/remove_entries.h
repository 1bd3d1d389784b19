#pragma once
// RemoveEntries: entries removed as one step (one or all selected). Done, it holds the removed
// entries' indices, bytes and names; undone, only the indices.

#include <vector>

#include "ui/document/document_command.h"
#include "ui/document/insert_entries.h"

namespace vantor::ui {

class RemoveEntries : public DocumentCommand {
  public:
    // `indices` ascending, without duplicates, each below the entry count.
    RemoveEntries(DocumentState& document, const QString& caption, std::vector<int> indices);

    void redo() override;
    void undo() override;
    std::uint64_t byteCost() const override;

  private:
    std::vector<int> indices_;
    int selectedBefore_;
    std::vector<HeldEntry> held_;  // parallel to indices_ while done
};

}  // namespace vantor::ui
