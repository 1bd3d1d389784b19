/*
 * Opens, creates and saves whole documents and turns each edit into a step on the history. The
 * whole-document functions replace the state directly, and reset() then clears the history and
 * gives the archive a new state number. The edits check their arguments, serialize or copy what
 * the step must hold, and push a command that works through the DocumentState operations.
 * currentImg_ is a working copy: its edits reach npk_, and so a saved file, only through
 * confirmImg().
 */
#include "ui/document/editor_document.h"

#include <algorithm>
#include <utility>

#include "containers/entry_commands.h"
#include "containers/img_editing.h"
#include "containers/npk_pack.h"
#include "io/archive_lock.h"
#include "ui/document/change_current_img.h"
#include "ui/document/confirm_img.h"
#include "ui/document/insert_entries.h"
#include "ui/document/move_entry.h"
#include "ui/document/remove_entries.h"
#include "ui/document/rename_entry.h"
#include "ui/document/replace_entry.h"

namespace vantor::ui {

EditorDocument::EditorDocument(QObject* parent) : DocumentState(parent), history_(*this) {}

EditorDocument::~EditorDocument() = default;

void EditorDocument::reset() {
    history_.clear();
    imgModified_ = false;
    documentOpen_ = true;
    hasFile_ = false;
    // Equal numbers make npkModified() false. The increment comes before the use, so the first
    // state is 1 and 0 stays free to mean that no content is saved.
    archiveState_ = savedArchiveState_ = ++lastArchiveState_;
    changed();
}

// ---- Whole documents ----

void EditorDocument::openArchive(vantor::NpkPack&& pack, const QString& path, bool mixPlan) {
    takeArchive(std::move(pack), path, mixPlan, true);
}

void EditorDocument::newArchiveFrom(vantor::NpkPack&& pack) {
    takeArchive(std::move(pack), QStringLiteral("newNPK.npk"), false, false);
}

void EditorDocument::restoreArchive(vantor::NpkPack&& pack, const QString& path, bool mixPlan,
                                    bool hasFile) {
    // Must come before the line that zeroes savedArchiveState_, because reset() in there sets it
    // equal to the current state.
    takeArchive(std::move(pack), path, mixPlan, hasFile);
    // Nothing of it is saved, whatever its file holds (no state is 0).
    savedArchiveState_ = 0;
    noteStatusChanged();
}

void EditorDocument::takeArchive(vantor::NpkPack&& pack, const QString& path, bool mixPlan,
                                 bool hasFile) {
    // Holds the archive, current-IMG and status signals until endUpdate(); documentReset is
    // emitted directly and so reaches the views ahead of them.
    beginUpdate();
    npk_ = std::move(pack);
    npkPath_ = path;
    mixPlanMode_ = mixPlan;
    reset();
    // Has to follow reset(), which sets hasFile_ to false.
    hasFile_ = hasFile;
    // Entries made here exist nowhere else: unsaved until written (no state is 0).
    if (!hasFile && npk_.count() > 0) savedArchiveState_ = 0;
    emit documentReset();
    noteArchiveChanged();
    if (npk_.count() > 0) {
        // Entry 0 becomes the current IMG at once, so that the selection, the lists and a
        // confirm all speak of the same IMG.
        loadImg(0);
    } else {
        // The IMG shown before belongs to the closed document: nothing is shown in its place.
        dropCurrentImg();
        setSelectedImg(-1);
    }
    endUpdate();
}

bool EditorDocument::openImg(vantor::ImgFile&& img, const QString& path,
                             const std::string& entryName) {
    // Built apart from npk_, so a refused IMG leaves the open document untouched. The append also
    // has to come before `img` is moved into currentImg_.
    vantor::NpkPack pack;
    pack.create();
    if (!pack.appendImg(img, entryName)) return false;
    npk_ = std::move(pack);
    currentImg_ = std::move(img);
    imgPath_ = path;
    npkPath_ = QStringLiteral("newNPK.npk");
    mixPlanMode_ = false;
    selectedImg_ = 0;
    announceNewDocument(true);
    return true;
}

void EditorDocument::newArchive(bool mixPlan) {
    npk_.release();
    npk_.create();
    npkPath_ = mixPlan ? QStringLiteral("new_mix_plan.mpl") : QStringLiteral("newNPK.npk");
    mixPlanMode_ = mixPlan;
    selectedImg_ = 0;
    dropCurrentImg();
    announceNewDocument(true);
}

bool EditorDocument::newImg(std::uint32_t version) {
    vantor::ImgFile img;
    // An unknown version returns here, before the open archive is released.
    if (!vantor::createImg(img, version)) return false;
    npk_.release();
    npk_.create();
    npk_.appendImg(img, "new.img");
    // After the append: the archive's copy has no scheme until the IMG is confirmed.
    if (version == 6) vantor::addPalette(img);
    currentImg_ = std::move(img);
    imgPath_ = QStringLiteral("newV%1.img").arg(version);
    npkPath_ = QStringLiteral("newNPK.npk");
    mixPlanMode_ = false;
    selectedImg_ = 0;
    announceNewDocument(true);
    return true;
}

// Callers set the archive, the paths and the selection first: documentReset goes out at once, and
// views may read the state in answer to it.
void EditorDocument::announceNewDocument(bool withCurrentImg) {
    beginUpdate();
    reset();
    emit documentReset();
    noteArchiveChanged();
    if (withCurrentImg) noteCurrentImgChanged();
    noteStatusChanged();
    endUpdate();
}

// imgModified_ is left alone, so an unconfirmed change still counts as unsaved work after a save.
void EditorDocument::markSaved(const QString& path) {
    npkPath_ = path;
    hasFile_ = true;
    savedArchiveState_ = archiveState_;
    history_.setClean();
    noteStatusChanged();
}

// Writes npk_ only; a change of currentImg_ that was not confirmed is not in the file. Every way
// out except kSaved skips markSaved(), so the document keeps its path and its unsaved state.
EditorDocument::SaveResult EditorDocument::saveArchive(const QString& path) {
    const std::string target = path.toStdString();
    vantor::ArchiveLock lock;
    // A short wait: the window waits with it.
    if (lock.lock(target, std::chrono::milliseconds(1000)) == vantor::ArchiveLock::Result::kBusy)
        return SaveResult::kBusy;
    vantor::SaveError why = vantor::SaveError::kNone;
    // Cleared before the write, so a failure without a system error number does not show that of
    // an earlier save.
    lastSaveError_ = 0;
    if (!vantor::saveFile(npk_, target, &why, &lastSaveError_)) {
        switch (why) {
            case vantor::SaveError::kSourceChanged:
                return SaveResult::kSourceChanged;
            case vantor::SaveError::kTargetChanged:
                return SaveResult::kTargetChanged;
            default:
                return SaveResult::kFailed;
        }
    }
    markSaved(path);
    return SaveResult::kSaved;
}

// ---- Selection ----

void EditorDocument::discardImgChanges() {
    // currentImg_ keeps its edited content; with the flag down, workInProgress() no longer writes
    // it into its copy.
    setImgModified(false);
}

// ---- Edits ----

bool EditorDocument::confirmImg() {
    if (selectedImg_ < 0 || static_cast<std::uint32_t>(selectedImg_) >= npk_.count()) return false;
    // An IMG the same as its entry writes nothing: the archive stays as saved.
    vantor::ByteStream bytes;
    vantor::serialize(currentImg_, bytes);
    const auto held = bytes.bytes();
    const vantor::ByteStream entry = npk_.entryBytes(static_cast<std::uint32_t>(selectedImg_));
    const auto stored = entry.bytes();
    // Sizes are compared first because std::equal reads as many bytes from `stored` as `held` has,
    // which would run past the end of a shorter entry.
    if (held.size() == stored.size() && std::equal(held.begin(), held.end(), stored.begin())) {
        setImgModified(false);
        return true;
    }
    // ConfirmImg serializes currentImg_ again in its constructor, so the current IMG must not
    // change before this.
    return history_.push(std::make_unique<vantor::ui::ConfirmImg>(*this, selectedImg_));
}

bool EditorDocument::currentImgEditable() {
    if (vantor::editableInPlace(currentImg_)) return true;
    emit editRefused(vantor::imgDefect(currentImg_));
    return false;
}

bool EditorDocument::editCurrentImg(const QString& caption,
                                    const std::function<bool(vantor::ImgFile&)>& edit) {
    if (!currentImgEditable()) return false;
    // `edit` works on a copy, so when it fails halfway the partial result is dropped and
    // currentImg_ is as before.
    vantor::ImgFile edited = currentImg_;
    if (!edit(edited)) return false;
    return history_.push(std::make_unique<ChangeCurrentImg>(*this, caption, std::move(edited)));
}

bool EditorDocument::replaceEntry(int index, const vantor::ImgFile& img, const QString& caption) {
    if (index < 0 || static_cast<std::uint32_t>(index) >= npk_.count()) return false;
    vantor::ByteStream bytes;
    // The step holds these bytes rather than a reference to `img`, so the caller's IMG need not
    // outlive the call.
    vantor::serialize(img, bytes);
    return history_.push(
        std::make_unique<vantor::ui::ReplaceEntry>(*this, caption, index, std::move(bytes)));
}

bool EditorDocument::insertEntries(int index, const std::vector<NewEntry>& entries,
                                   const QString& caption) {
    if (entries.empty()) return false;
    // An index out of range is moved to the nearest end instead of refused: with four entries, -3
    // inserts at 0 and 9 appends at 4.
    index = std::clamp(index, 0, static_cast<int>(npk_.count()));
    std::vector<HeldEntry> held(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        vantor::serialize(entries[k].img, held[k].bytes);
        held[k].name = entries[k].name;
    }
    return history_.push(
        std::make_unique<vantor::ui::InsertEntries>(*this, caption, index, std::move(held)));
}

bool EditorDocument::removeEntries(std::vector<int> indices, const QString& caption) {
    const int count = static_cast<int>(npk_.count());
    std::erase_if(indices, [count](int i) { return i < 0 || i >= count; });
    // std::unique drops only equal neighbours, hence the sort. With five entries, 5, 2, -1, 0, 2
    // becomes 0, 2: 5 and -1 are out of range.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (indices.empty()) return false;
    return history_.push(
        std::make_unique<vantor::ui::RemoveEntries>(*this, caption, std::move(indices)));
}

bool EditorDocument::renameEntry(int index, const std::string& name) {
    if (index < 0 || static_cast<std::uint32_t>(index) >= npk_.count()) return false;
    return history_.push(std::make_unique<vantor::ui::RenameEntry>(*this, index, name));
}

bool EditorDocument::moveEntry(int from, int to) {
    const int count = static_cast<int>(npk_.count());
    // `to` is the entry's final index, so count is refused here although insertEntries() takes it
    // as an append. Equal indices are refused too, which keeps a step without effect out of the
    // history.
    if (from < 0 || to < 0 || from >= count || to >= count || from == to) return false;
    return history_.push(std::make_unique<vantor::ui::MoveEntry>(*this, from, to));
}

// ---- Operations of the undo commands ----

}  // namespace vantor::ui
