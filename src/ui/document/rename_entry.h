#pragma once
// RenameEntry: archive entry `index` gets another name; holds the other name.

#include <string>

#include "ui/document/document_command.h"

namespace vantor::ui {

class RenameEntry : public DocumentCommand {
  public:
    RenameEntry(DocumentState& document, int index, std::string name);

    void redo() override { Swap(); }
    void undo() override { Swap(); }
    std::uint64_t ByteCost() const override { return name_.size(); }

  private:
    void Swap();

    int index_;
    std::string name_;
};

}  // namespace vantor::ui
