#pragma once
// UndoHistory: the document's QUndoStack with a byte budget. QUndoStack bounds only the number
// of steps, so each step reports the bytes it holds; when a push takes the total past the
// budget the oldest steps are dropped first. The stack holds light HeldStep commands that share
// the real steps, so dropping the oldest is a rebuild of the stack from the kept steps, without
// doing or undoing anything.

#include <cstdint>
#include <memory>

#include <QUndoStack>

namespace vantor::ui {

class DocumentCommand;
class DocumentState;

class UndoHistory {
  public:
    static constexpr std::uint64_t kDefaultBudget = std::uint64_t{256} << 20;

    explicit UndoHistory(DocumentState& document);
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Does the step and records it as the newest; false (nothing recorded, nothing changed)
    // when the step failed.
    bool push(std::unique_ptr<DocumentCommand> step);
    // Forgets every step; the empty history is clean.
    void clear();
    void setClean() { stack_.setClean(); }
    bool isClean() const { return stack_.isClean(); }

    // The most bytes the recorded steps may hold together; a smaller budget drops the oldest
    // steps now. The newest step is kept even when it alone is larger.
    void setBudget(std::uint64_t bytes);
    std::uint64_t budget() const { return budget_; }
    // Bytes the recorded steps hold now (kept as a running total: no walk over the steps).
    std::uint64_t bytes() const;
    // Steps recorded (done and undone).
    int count() const { return stack_.count(); }
    QUndoStack& stack() { return stack_; }

  private:
    friend class HeldStep;
    void trim();

    DocumentState& document_;
    QUndoStack stack_;
    std::uint64_t budget_ = kDefaultBudget;
    std::uint64_t bytes_ = 0;  // what the recorded steps hold, kept up to date by each step
    bool rebuilding_ = false;  // steps are re-recorded, not done again
};

}  // namespace vantor::ui
