#pragma once
// MoveEntry: entry `from` becomes entry `to`; holds nothing but the two indices.

#include "ui/document/document_command.h"

namespace vantor::ui {

class MoveEntry : public DocumentCommand {
  public:
    MoveEntry(DocumentState& document, int from, int to);

    void redo() override;
    void undo() override;
    std::uint64_t byteCost() const override { return 0; }

  private:
    int from_;
    int to_;
};

}  // namespace vantor::ui
