#pragma once
// SelectEntryStep: the part of an IMG-list step that makes entry `index` the selected IMG,
// loaded as the current IMG with no unconfirmed change (-1: none selected, the current IMG
// kept). Undone, the current IMG, its entry, path and flag come back as they were, so undoing
// a delete or a conversion never leaves the current IMG of one entry selected on another.

#include <QString>

#include "containers/img_file.h"
#include "ui/document/document_command.h"

namespace vantor::ui {

class SelectEntryStep : public DocumentCommand {
  public:
    SelectEntryStep(DocumentState& document, int index);

    void redo() override;
    void undo() override;
    std::uint64_t byteCost() const override;
    bool changesArchive() const override { return false; }

  private:
    int index_;
    vantor::ImgFile heldImg_;
    int heldSelected_ = -1;
    QString heldPath_;
    bool heldModified_ = false;
};

}  // namespace vantor::ui
