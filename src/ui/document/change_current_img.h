#pragma once
// ChangeCurrentImg: an edit of the current IMG (frames, textures, palettes). It holds the IMG
// before and after the edit with the entry it belongs to, so undo and redo bring back the whole
// current-IMG context even after another IMG was selected in between.

#include <QString>

#include "containers/img_file.h"
#include "ui/document/document_command.h"

namespace vantor::ui {

class ChangeCurrentImg : public DocumentCommand {
  public:
    // Makes `after` the document's current IMG (imgModified set) when done.
    ChangeCurrentImg(DocumentState& document, const QString& caption, vantor::ImgFile after);

    void redo() override;
    void undo() override;
    std::uint64_t byteCost() const override;
    bool changesArchive() const override { return false; }

  private:
    vantor::ImgFile before_;
    vantor::ImgFile after_;
    int entry_;
    QString imgPath_;
    bool modifiedBefore_;
};

// Bytes an IMG holds in memory: its sections and its parsed records.
std::uint64_t imgByteCost(const vantor::ImgFile& img);

}  // namespace vantor::ui
