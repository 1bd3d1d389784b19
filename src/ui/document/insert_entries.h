#pragma once
// InsertEntries: IMGs inserted as consecutive entries from `index` on, as one step. Done, it
// holds nothing but the place and count (the bytes are in the archive); undone, it holds the
// entries' bytes and names.

#include <string>
#include <vector>

#include "io/byte_stream.h"
#include "ui/document/document_command.h"

namespace vantor::ui {

struct HeldEntry {
    vantor::ByteStream bytes;
    std::string name;
};

class InsertEntries : public DocumentCommand {
  public:
    InsertEntries(DocumentState& document, const QString& caption, int index,
                  std::vector<HeldEntry> entries);

    void redo() override;
    void undo() override;
    std::uint64_t byteCost() const override;

  private:
    int index_;
    int count_;
    int selectedBefore_;
    std::vector<HeldEntry> held_;
};

// Bytes and names of held entries.
std::uint64_t heldBytes(const std::vector<HeldEntry>& entries);

}  // namespace vantor::ui
