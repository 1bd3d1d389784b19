#pragma once
// DocumentCommand: one undoable change of the editor document. Each kind of change is a small
// subclass in its own file pair holding the document and only what undo needs (indices and the
// bytes it replaced); redo() and undo() call the document's operations, which emit the signals
// the views refresh on.

#include <cstdint>

#include <QString>
#include <QUndoCommand>

namespace vantor::ui {

class DocumentState;

class DocumentCommand : public QUndoCommand {
  public:
    DocumentCommand(DocumentState& document, const QString& caption)
        : QUndoCommand(caption), document_(document) {}

    // Bytes of document content this step holds now (what the history budget counts).
    virtual std::uint64_t byteCost() const = 0;
    // Whether the step changes the archive (and so whether it bears on npkModified).
    virtual bool changesArchive() const { return true; }
    // False when the first redo() was refused by the archive; the step then changed nothing
    // and is not recorded.
    bool succeeded() const { return succeeded_; }

  protected:
    void fail() { succeeded_ = false; }

    DocumentState& document_;

  private:
    bool succeeded_ = true;
};

}  // namespace vantor::ui
