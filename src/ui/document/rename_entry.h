#pragma once
// RenameEntry: archive entry `index` gets another name; holds the other name.

#include <string>

#include "ui/document/document_command.h"

namespace vantor::ui {

class RenameEntry : public DocumentCommand {
  public:
    RenameEntry(DocumentState& document, int index, std::string name);

    void redo() override { swap(); }
    void undo() override { swap(); }
    std::uint64_t byteCost() const override { return name_.size(); }

  private:
    void swap();

    int index_;
    std::string name_;
};

}  // namespace vantor::ui
