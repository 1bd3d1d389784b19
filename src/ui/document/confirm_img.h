#pragma once
// ConfirmImg: the write-back of the current IMG into its archive entry ("确认当前修改"). It
// holds the entry's index and, at any time, only the one version of the entry's bytes that the
// archive does not hold; undo brings back the entry and the unconfirmed current IMG.

#include <QString>

#include "io/byte_stream.h"
#include "ui/document/document_command.h"

namespace vantor::ui {

class ConfirmImg : public DocumentCommand {
  public:
    // Confirms the document's current IMG into entry `entry`.
    ConfirmImg(DocumentState& document, int entry);

    void redo() override;
    void undo() override;
    std::uint64_t byteCost() const override { return held_.length(); }

  private:
    int entry_;
    QString imgPath_;
    bool modifiedBefore_ = false;
    bool done_ = false;
    // Undone: the confirmed IMG; done: the bytes the entry had before.
    vantor::ByteStream held_;
};

}  // namespace vantor::ui
