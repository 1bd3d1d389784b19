#pragma once
// EditorDocument: the editor's document — the open archive and its path, the current and the
// comparison IMG, the document flags and the selections — and the operations that change it.
// Every edit is one undoable step on the document's bounded history; opening or creating a
// document clears the history and marks it clean. The window, the dialogs and the commands read
// the state here and call these operations; views refresh on the signals.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "ui/document/undo_history.h"

namespace vantor::ui {

class EditorDocument : public QObject {
    Q_OBJECT

  public:
    explicit EditorDocument(QObject* parent = nullptr);
    ~EditorDocument() override;

    // ---- State (read) ----
    const vantor::NpkPack& npk() const { return npk_; }
    const vantor::ImgFile& currentImg() const { return currentImg_; }
    const vantor::ImgFile& compareImg() const { return compareImg_; }
    const QString& npkPath() const { return npkPath_; }
    const QString& imgPath() const { return imgPath_; }
    const bool& documentOpen() const { return documentOpen_; }
    const bool& mixPlanMode() const { return mixPlanMode_; }
    // currentImg differs from the entry it came from.
    const bool& imgModified() const { return imgModified_; }
    // The archive with the unconfirmed change of currentImg written into its entry: all the
    // unsaved work, as a recovery copy keeps it.
    vantor::NpkPack WorkInProgress() const;
    // The archive differs from what was last opened, created or saved.
    bool npkModified() const { return archiveState_ != savedArchiveState_; }
    // Unconfirmed IMG changes or unsaved archive changes.
    bool HasUnsavedWork() const { return documentOpen_ && (imgModified_ || npkModified()); }
    // The archive has a file of its own (opened from or saved to npkPath); false for a new
    // document, whose npkPath is only the name a first save proposes.
    bool hasFile() const { return hasFile_; }
    const int& selectedImg() const { return selectedImg_; }
    // Goes up by one with every change of the document (edit, undo, redo, open, new): a worker
    // compares it with the value of its snapshot before it applies a result.
    std::uint64_t revision() const { return revision_; }
    UndoHistory& history() { return history_; }
    const UndoHistory& history() const { return history_; }

    // ---- Whole documents (not undoable; each clears the history and marks it clean) ----

    // The archive (a mix plan when `mixPlan`) opened from `path` becomes the document; entry 0,
    // when there is one, becomes the selected IMG (loaded), else none is selected.
    void OpenArchive(vantor::NpkPack&& pack, const QString& path, bool mixPlan);
    // A new archive, not yet in any file, made of `pack` (the fitting room's layers): its
    // first save asks where, and until then it counts as unsaved work. Entry 0 is selected as
    // after OpenArchive.
    void NewArchiveFrom(vantor::NpkPack&& pack);
    // Work brought back from a recovery copy: the archive of `path` (its own file when
    // `hasFile`) as it stood, all of it unsaved. Entry 0 is selected as after OpenArchive.
    void RestoreArchive(vantor::NpkPack&& pack, const QString& path, bool mixPlan, bool hasFile);
    // The IMG file at `path` becomes the only entry (named `entryName`) of a new archive
    // "newNPK.npk", and the current IMG; false (nothing changed) when the archive refuses it.
    bool OpenImg(vantor::ImgFile&& img, const QString& path, const std::string& entryName);
    // A new empty archive, or mix plan, named "newNPK.npk" or "new_mix_plan.mpl".
    void NewArchive(bool mixPlan);
    // A new archive holding one new empty IMG of `version` as entry 0 ("new.img"), which is
    // current; a version-6 IMG gets its first colour scheme (unconfirmed). False for a version
    // the IMG format does not have.
    bool NewImg(std::uint32_t version);
    // The archive was written to `path`: the path becomes the document's and this is now the
    // clean state.
    void MarkSaved(const QString& path);
    // How SaveArchive ended.
    enum class SaveResult {
        kSaved,
        kBusy,           // another program holds the archive's lock
        kFailed,         // the file could not be written
        kSourceChanged,  // the opened file was shortened or rewritten: its bytes are gone
        kTargetChanged,  // the file at `path` was replaced by another program since opening
    };
    // Writes the archive to `path` while holding the lock every archive writer takes, then
    // marks the clean state (MarkSaved). Nothing on disk changes unless kSaved.
    SaveResult SaveArchive(const QString& path);
    // The system's error number behind the last kFailed; 0 when none is known.
    int lastSaveError() const { return lastSaveError_; }

    // ---- Selection (not edits) ----

    // Makes entry `index` the current IMG (loaded; emptied when it does not parse) and the
    // selected IMG; a negative index only clears the selection. imgModified is left alone.
    void LoadImg(int index);
    // Drops the unconfirmed change of currentImg from the flags ("No" to the save question);
    // the change itself stays in the history, where undo and redo still reach it.
    void DiscardImgChanges();
    void SetSelectedImg(int index);
    // The comparison IMG of the canvas (not part of the saved archive).
    void SetCompareImg(vantor::ImgFile&& img);

    // ---- Edits (each one undoable step) ----

    // Writes currentImg back into the selected entry; false when nothing is selected or the
    // archive refuses it (nothing changed then).
    bool ConfirmImg();
    // True when currentImg can be edited without losing bytes; false, after editRefused has
    // told why, for a damaged IMG.
    bool CurrentImgEditable();
    // Applies `edit` to a copy of currentImg and, when it returns true, makes the copy current
    // as one step named `caption` (imgModified set). False, nothing changed, when `edit` fails
    // or the IMG is damaged (then editRefused tells why).
    bool EditCurrentImg(const QString& caption, const std::function<bool(vantor::ImgFile&)>& edit);
    // Replaces entry `index` with `img`; false when out of range or refused.
    bool ReplaceEntry(int index, const vantor::ImgFile& img, const QString& caption);
    // Inserts IMGs (entry names as stored) at `index` (count(): append), as one step; false,
    // nothing changed, when any is refused.
    struct NewEntry {
        vantor::ImgFile img;
        std::string name;
    };
    bool InsertEntries(int index, const std::vector<NewEntry>& entries, const QString& caption);
    // Removes the entries (any order, duplicates ignored) as one step; false when none is in
    // range.
    bool RemoveEntries(std::vector<int> indices, const QString& caption);
    bool RenameEntry(int index, const std::string& name);
    // Moves entry `from` so that it becomes entry `to`; false when either is out of range.
    bool MoveEntry(int from, int to);

    // ---- Operations the undo commands call (each emits what changed) ----
    // Signals are held between BeginUpdate and the matching EndUpdate and then sent once each,
    // so a step of many entries refreshes the views once.
    void BeginUpdate() { ++updateDepth_; }
    void EndUpdate();
    bool SetEntryBytes(std::uint32_t index, const vantor::ByteStream& bytes);
    bool InsertEntryBytes(std::uint32_t index, const vantor::ByteStream& bytes,
                          const std::string& name);
    bool RemoveEntryAt(std::uint32_t index);
    bool SetEntryName(std::uint32_t index, const std::string& name);
    bool MoveEntryTo(std::uint32_t from, std::uint32_t to);
    // The whole current-IMG context at once: its content, which entry it is and the flag.
    void SetCurrentImgState(const vantor::ImgFile& img, int selected, const QString& path,
                            bool modified);
    void SetImgModified(bool modified);
    // Called by the history around every step done or undone.
    void StepApplied(std::uint64_t archiveState);
    std::uint64_t archiveState() const { return archiveState_; }
    std::uint64_t NewArchiveState() { return ++lastArchiveState_; }

  signals:
    // A document was opened or created: every view shows it anew.
    void documentReset();
    // The archive's entry list or an entry changed.
    void archiveChanged();
    // Archive entry `index` now holds other bytes (a cache of its pictures is stale).
    void imgChanged(int index);
    // currentImg (and its entry and path) changed.
    void currentImgChanged();
    // A flag or a selection changed.
    void statusChanged();
    // An edit of currentImg was refused because the IMG is damaged (its bytes could not all be
    // kept); nothing changed.
    void editRefused(vantor::ImgDefect defect);

  private:
    void Reset();
    // OpenArchive's work; `hasFile` says whether `path` is the archive's own file.
    void TakeArchive(vantor::NpkPack&& pack, const QString& path, bool mixPlan, bool hasFile);
    // Empties currentImg and its selections (the document it came from is gone).
    void DropCurrentImg();
    // A new or opened document: history reset and every view told (the current IMG's too).
    void AnnounceNewDocument(bool withCurrentImg);
    void Changed();
    void NoteArchiveChanged();
    void NoteImgChanged(int index);
    void NoteCurrentImgChanged();
    void NoteStatusChanged();

    // Signals held while updateDepth_ > 0.
    int updateDepth_ = 0;
    bool pendingArchive_ = false;
    bool pendingCurrentImg_ = false;
    bool pendingStatus_ = false;
    std::vector<int> pendingImgs_;

    vantor::NpkPack npk_;
    vantor::ImgFile currentImg_;
    vantor::ImgFile compareImg_;
    QString npkPath_ = QStringLiteral("newNPK.npk");
    QString imgPath_ = QStringLiteral("newIMG.img");
    bool documentOpen_ = false;
    bool hasFile_ = false;
    int lastSaveError_ = 0;
    bool mixPlanMode_ = false;
    bool imgModified_ = false;
    int selectedImg_ = -1;
    std::uint64_t revision_ = 0;
    // Every archive content a step produced has its own number: npkModified compares the
    // current one with the one last saved.
    std::uint64_t archiveState_ = 0;
    std::uint64_t savedArchiveState_ = 0;
    std::uint64_t lastArchiveState_ = 0;
    UndoHistory history_;
};

}  // namespace vantor::ui
