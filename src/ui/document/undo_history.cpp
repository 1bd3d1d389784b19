#include "ui/document/undo_history.h"

#include <vector>

#include "ui/document/document_command.h"
#include "ui/document/document_state.h"

namespace vantor::ui {

// What the stack holds: a share of the real step and the archive states on either side of it,
// so that a rebuilt stack still knows them.
struct StepRecord {
    std::shared_ptr<DocumentCommand> step;
    std::uint64_t archiveBefore = 0;
    std::uint64_t archiveAfter = 0;  // 0 until first done
};

namespace {

// One step's signals are sent together once it is done or undone.
class UpdateScope {
  public:
    explicit UpdateScope(DocumentState& doc) : doc_(doc) { doc_.beginUpdate(); }
    ~UpdateScope() { doc_.endUpdate(); }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

  private:
    DocumentState& doc_;
};

}  // namespace

class HeldStep : public QUndoCommand {
  public:
    HeldStep(UndoHistory& history, std::shared_ptr<StepRecord> record)
        : QUndoCommand(record->step->text()), history_(history), record_(std::move(record)) {
        Recount();
    }
    ~HeldStep() override { history_.bytes_ -= counted_; }
    HeldStep(const HeldStep&) = delete;
    HeldStep& operator=(const HeldStep&) = delete;

    void redo() override {
        if (history_.rebuilding_) return;
        DocumentState& doc = history_.document_;
        const UpdateScope scope(doc);
        const std::uint64_t before = doc.archiveState();
        record_->step->redo();
        if (!record_->step->succeeded()) {
            setObsolete(true);  // QUndoStack then drops it unrecorded
            return;
        }
        Recount();
        if (record_->step->changesArchive()) {
            record_->archiveBefore = before;
            if (record_->archiveAfter == 0) record_->archiveAfter = doc.newArchiveState();
            doc.stepApplied(record_->archiveAfter);
        } else {
            doc.stepApplied(before);
        }
        setText(record_->step->text());
    }
    void undo() override {
        if (history_.rebuilding_ || !record_->step->succeeded()) return;
        DocumentState& doc = history_.document_;
        const UpdateScope scope(doc);
        record_->step->undo();
        doc.stepApplied(record_->step->changesArchive() ? record_->archiveBefore
                                                        : doc.archiveState());
        Recount();
    }
    int id() const override { return record_->step->id(); }
    bool mergeWith(const QUndoCommand* other) override {
        if (history_.rebuilding_) return false;
        const auto* held = dynamic_cast<const HeldStep*>(other);
        if (held == nullptr || !record_->step->mergeWith(held->record_->step.get())) return false;
        // The merged step ends where the other one did.
        if (held->record_->archiveAfter != 0) record_->archiveAfter = held->record_->archiveAfter;
        setText(record_->step->text());
        Recount();
        return true;
    }

    const std::shared_ptr<StepRecord>& Record() const { return record_; }
    std::uint64_t Counted() const { return counted_; }

  private:
    // Brings the history's byte total in step with what the step holds now.
    void Recount() {
        const std::uint64_t now = record_->step->byteCost();
        history_.bytes_ = history_.bytes_ - counted_ + now;
        counted_ = now;
    }

    UndoHistory& history_;
    std::shared_ptr<StepRecord> record_;
    std::uint64_t counted_ = 0;  // of this step in the history's total
};

UndoHistory::UndoHistory(DocumentState& document) : document_(document) {}

UndoHistory::~UndoHistory() {
    rebuilding_ = true;  // the stack's destruction must not touch the document
    stack_.clear();
}

bool UndoHistory::push(std::unique_ptr<DocumentCommand> step) {
    auto record = std::make_shared<StepRecord>();
    record->step = std::move(step);
    DocumentCommand* raw = record->step.get();
    stack_.push(new HeldStep(*this, record));
    if (!raw->succeeded()) return false;
    trim();
    return true;
}

void UndoHistory::clear() {
    rebuilding_ = true;
    stack_.clear();
    rebuilding_ = false;
}

void UndoHistory::setBudget(std::uint64_t bytes) {
    budget_ = bytes;
    trim();
}

std::uint64_t UndoHistory::bytes() const {
    return bytes_;
}

void UndoHistory::trim() {
    if (bytes_ <= budget_) return;
    const int count = stack_.count();
    std::vector<std::uint64_t> costs(static_cast<std::size_t>(count));
    std::uint64_t total = 0;
    for (int i = 0; i < count; ++i) {
        costs[static_cast<std::size_t>(i)] =
            static_cast<const HeldStep*>(stack_.command(i))->Counted();
        total += costs[static_cast<std::size_t>(i)];
    }
    // Only done steps are dropped, oldest first, and never the newest one.
    int drop = 0;
    const int droppable = std::min(stack_.index(), count - 1);
    while (total > budget_ && drop < droppable) {
        total -= costs[static_cast<std::size_t>(drop)];
        ++drop;
    }
    if (drop == 0) return;

    std::vector<std::shared_ptr<StepRecord>> kept;
    for (int i = drop; i < count; ++i)
        kept.push_back(static_cast<const HeldStep*>(stack_.command(i))->Record());
    const int index = stack_.index() - drop;
    const int clean = stack_.cleanIndex();
    rebuilding_ = true;
    stack_.clear();
    if (clean - drop == 0) stack_.setClean();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        stack_.push(new HeldStep(*this, kept[i]));
        if (clean - drop == static_cast<int>(i) + 1) stack_.setClean();
    }
    if (clean < drop) stack_.resetClean();  // the saved state is no longer reachable
    stack_.setIndex(index);
    rebuilding_ = false;
}

}  // namespace vantor::ui
