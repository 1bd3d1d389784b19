#pragma once
// ReplaceEntry: archive entry `index` gets other bytes (an IMG replaced, blanked, converted…).
// It holds only the version of the entry the archive does not hold at the time.

#include "io/byte_stream.h"
#include "ui/document/document_command.h"

namespace vantor::ui {

class ReplaceEntry : public DocumentCommand {
  public:
    ReplaceEntry(DocumentState& document, const QString& caption, int index,
                 vantor::ByteStream bytes);

    void redo() override { swap(); }
    void undo() override { swap(); }
    std::uint64_t byteCost() const override { return held_.length(); }

  private:
    void swap();

    int index_;
    vantor::ByteStream held_;
};

}  // namespace vantor::ui
