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

void EditorDocument::Reset() {
    history_.Clear();
    imgModified_ = false;
    documentOpen_ = true;
    hasFile_ = false;
    archiveState_ = savedArchiveState_ = ++lastArchiveState_;
    Changed();
}

// ---- Whole documents ----

void EditorDocument::OpenArchive(vantor::NpkPack&& pack, const QString& path, bool mixPlan) {
    TakeArchive(std::move(pack), path, mixPlan, true);
}

void EditorDocument::NewArchiveFrom(vantor::NpkPack&& pack) {
    TakeArchive(std::move(pack), QStringLiteral("newNPK.npk"), false, false);
}

void EditorDocument::RestoreArchive(vantor::NpkPack&& pack, const QString& path, bool mixPlan,
                                    bool hasFile) {
    TakeArchive(std::move(pack), path, mixPlan, hasFile);
    // Nothing of it is saved, whatever its file holds (no state is 0).
    savedArchiveState_ = 0;
    NoteStatusChanged();
}

void EditorDocument::TakeArchive(vantor::NpkPack&& pack, const QString& path, bool mixPlan,
                                 bool hasFile) {
    BeginUpdate();
    npk_ = std::move(pack);
    npkPath_ = path;
    mixPlanMode_ = mixPlan;
    Reset();
    hasFile_ = hasFile;
    // Entries made here exist nowhere else: unsaved until written (no state is 0).
    if (!hasFile && npk_.count() > 0) savedArchiveState_ = 0;
    emit documentReset();
    NoteArchiveChanged();
    if (npk_.count() > 0) {
        // Entry 0 becomes the current IMG at once, so that the selection, the lists and a
        // confirm all speak of the same IMG.
        LoadImg(0);
    } else {
        // The IMG shown before belongs to the closed document: nothing is shown in its place.
        DropCurrentImg();
        SetSelectedImg(-1);
    }
    EndUpdate();
}

bool EditorDocument::OpenImg(vantor::ImgFile&& img, const QString& path,
                             const std::string& entryName) {
    vantor::NpkPack pack;
    pack.create();
    if (!pack.appendImg(img, entryName)) return false;
    npk_ = std::move(pack);
    currentImg_ = std::move(img);
    imgPath_ = path;
    npkPath_ = QStringLiteral("newNPK.npk");
    mixPlanMode_ = false;
    selectedImg_ = 0;
    AnnounceNewDocument(true);
    return true;
}

void EditorDocument::NewArchive(bool mixPlan) {
    npk_.release();
    npk_.create();
    npkPath_ = mixPlan ? QStringLiteral("new_mix_plan.mpl") : QStringLiteral("newNPK.npk");
    mixPlanMode_ = mixPlan;
    selectedImg_ = 0;
    DropCurrentImg();
    AnnounceNewDocument(true);
}

bool EditorDocument::NewImg(std::uint32_t version) {
    vantor::ImgFile img;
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
    AnnounceNewDocument(true);
    return true;
}

void EditorDocument::AnnounceNewDocument(bool withCurrentImg) {
    BeginUpdate();
    Reset();
    emit documentReset();
    NoteArchiveChanged();
    if (withCurrentImg) NoteCurrentImgChanged();
    NoteStatusChanged();
    EndUpdate();
}

void EditorDocument::MarkSaved(const QString& path) {
    npkPath_ = path;
    hasFile_ = true;
    savedArchiveState_ = archiveState_;
    history_.SetClean();
    NoteStatusChanged();
}

EditorDocument::SaveResult EditorDocument::SaveArchive(const QString& path) {
    const std::string target = path.toStdString();
    vantor::ArchiveLock lock;
    // A short wait: the window waits with it.
    if (lock.lock(target, std::chrono::milliseconds(1000)) == vantor::ArchiveLock::Result::kBusy)
        return SaveResult::kBusy;
    vantor::SaveError why = vantor::SaveError::kNone;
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
    MarkSaved(path);
    return SaveResult::kSaved;
}

// ---- Selection ----

void EditorDocument::DiscardImgChanges() {
    SetImgModified(false);
}

// ---- Edits ----

bool EditorDocument::ConfirmImg() {
    if (selectedImg_ < 0 || static_cast<std::uint32_t>(selectedImg_) >= npk_.count()) return false;
    // An IMG the same as its entry writes nothing: the archive stays as saved.
    vantor::ByteStream bytes;
    vantor::serialize(currentImg_, bytes);
    const auto held = bytes.bytes();
    const vantor::ByteStream entry = npk_.entryBytes(static_cast<std::uint32_t>(selectedImg_));
    const auto stored = entry.bytes();
    if (held.size() == stored.size() && std::equal(held.begin(), held.end(), stored.begin())) {
        SetImgModified(false);
        return true;
    }
    return history_.Push(std::make_unique<vantor::ui::ConfirmImg>(*this, selectedImg_));
}

bool EditorDocument::CurrentImgEditable() {
    if (vantor::editableInPlace(currentImg_)) return true;
    emit editRefused(vantor::imgDefect(currentImg_));
    return false;
}

bool EditorDocument::EditCurrentImg(const QString& caption,
                                    const std::function<bool(vantor::ImgFile&)>& edit) {
    if (!CurrentImgEditable()) return false;
    vantor::ImgFile edited = currentImg_;
    if (!edit(edited)) return false;
    return history_.Push(std::make_unique<ChangeCurrentImg>(*this, caption, std::move(edited)));
}

bool EditorDocument::ReplaceEntry(int index, const vantor::ImgFile& img, const QString& caption) {
    if (index < 0 || static_cast<std::uint32_t>(index) >= npk_.count()) return false;
    vantor::ByteStream bytes;
    vantor::serialize(img, bytes);
    return history_.Push(
        std::make_unique<vantor::ui::ReplaceEntry>(*this, caption, index, std::move(bytes)));
}

bool EditorDocument::InsertEntries(int index, const std::vector<NewEntry>& entries,
                                   const QString& caption) {
    if (entries.empty()) return false;
    index = std::clamp(index, 0, static_cast<int>(npk_.count()));
    std::vector<HeldEntry> held(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        vantor::serialize(entries[k].img, held[k].bytes);
        held[k].name = entries[k].name;
    }
    return history_.Push(
        std::make_unique<vantor::ui::InsertEntries>(*this, caption, index, std::move(held)));
}

bool EditorDocument::RemoveEntries(std::vector<int> indices, const QString& caption) {
    const int count = static_cast<int>(npk_.count());
    std::erase_if(indices, [count](int i) { return i < 0 || i >= count; });
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (indices.empty()) return false;
    return history_.Push(
        std::make_unique<vantor::ui::RemoveEntries>(*this, caption, std::move(indices)));
}

bool EditorDocument::RenameEntry(int index, const std::string& name) {
    if (index < 0 || static_cast<std::uint32_t>(index) >= npk_.count()) return false;
    return history_.Push(std::make_unique<vantor::ui::RenameEntry>(*this, index, name));
}

bool EditorDocument::MoveEntry(int from, int to) {
    const int count = static_cast<int>(npk_.count());
    if (from < 0 || to < 0 || from >= count || to >= count || from == to) return false;
    return history_.Push(std::make_unique<vantor::ui::MoveEntry>(*this, from, to));
}

// ---- Operations of the undo commands ----

}  // namespace vantor::ui
