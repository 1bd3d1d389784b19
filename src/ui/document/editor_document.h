#pragma once
// EditorDocument: the editor's document (its state and signals in DocumentState) and the
// operations that change it. Every edit is one undoable step on the document's bounded history;
// opening or creating a document clears the history and marks it clean. The window, the dialogs
// and the commands read the state here and call these operations; views refresh on the signals.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "ui/document/document_state.h"
#include "ui/document/undo_history.h"

namespace vantor::ui {

class EditorDocument : public DocumentState {
  public:
    explicit EditorDocument(QObject* parent = nullptr);
    ~EditorDocument() override;

    UndoHistory& history() { return history_; }
    const UndoHistory& history() const { return history_; }

    // ---- Whole documents (not undoable; each clears the history and marks it clean) ----

    // The archive (a mix plan when `mixPlan`) opened from `path` becomes the document; entry 0,
    // when there is one, becomes the selected IMG (loaded), else none is selected.
    void openArchive(vantor::NpkPack&& pack, const QString& path, bool mixPlan);
    // How opening a file ended.
    enum class OpenResult {
        kOpened,
        kUnreadable,  // no archive or IMG could be read from the file
        kDamaged,     // the archive's index runs past the end of the file
    };
    // Reads the archive (a mix plan when `mixPlan`) at `path` and opens it as openArchive does.
    // On failure the document stays as it was.
    OpenResult openArchiveFile(const QString& path, bool mixPlan);
    // Reads the IMG file at `path` and opens it as openImg does, the entry named after the file
    // (every '_' of its name a '/'); false, the document as it was, when it cannot be read.
    bool openImgFile(const QString& path);
    // A new archive, not yet in any file, made of `pack` (the fitting room's layers): its
    // first save asks where, and until then it counts as unsaved work. Entry 0 is selected as
    // after openArchive.
    void newArchiveFrom(vantor::NpkPack&& pack);
    // Work brought back from a recovery copy: the archive of `path` (its own file when
    // `hasFile`) as it stood, all of it unsaved. Entry 0 is selected as after openArchive.
    void restoreArchive(vantor::NpkPack&& pack, const QString& path, bool mixPlan, bool hasFile);
    // The IMG file at `path` becomes the only entry (named `entryName`) of a new archive
    // "newNPK.npk", and the current IMG; false (nothing changed) when the archive refuses it.
    bool openImg(vantor::ImgFile&& img, const QString& path, const std::string& entryName);
    // A new empty archive, or mix plan, named "newNPK.npk" or "new_mix_plan.mpl".
    void newArchive(bool mixPlan);
    // A new archive holding one new empty IMG of `version` as entry 0 ("new.img"), which is
    // current; a version-6 IMG gets its first colour scheme (unconfirmed). False for a version
    // the IMG format does not have.
    bool newImg(std::uint32_t version);
    // The archive was written to `path`: the path becomes the document's and this is now the
    // clean state.
    void markSaved(const QString& path);
    // How saveArchive ended.
    enum class SaveResult {
        kSaved,
        kBusy,           // another program holds the archive's lock
        kFailed,         // the file could not be written
        kSourceChanged,  // the opened file was shortened or rewritten: its bytes are gone
        kTargetChanged,  // the file at `path` was replaced by another program since opening
    };
    // Writes the archive to `path` while holding the lock every archive writer takes, then
    // marks the clean state (markSaved). Nothing on disk changes unless kSaved.
    SaveResult saveArchive(const QString& path);
    // The system's error number behind the last kFailed; 0 when none is known.
    int lastSaveError() const { return lastSaveError_; }

    // Drops the unconfirmed change of currentImg from the flags ("No" to the save question);
    // the change itself stays in the history, where undo and redo still reach it.
    void discardImgChanges();

    // ---- Edits (each one undoable step) ----

    // Writes currentImg back into the selected entry; false when nothing is selected or the
    // archive refuses it (nothing changed then).
    bool confirmImg();
    // True when currentImg can be edited without losing bytes; false, after editRefused has
    // told why, for a damaged IMG.
    bool currentImgEditable();
    // Applies `edit` to a copy of currentImg and, when it returns true, makes the copy current
    // as one step named `caption` (imgModified set). False, nothing changed, when `edit` fails
    // or the IMG is damaged (then editRefused tells why).
    bool editCurrentImg(const QString& caption, const std::function<bool(vantor::ImgFile&)>& edit);
    // Replaces entry `index` with `img`; false when out of range or refused.
    bool replaceEntry(int index, const vantor::ImgFile& img, const QString& caption);
    // Inserts IMGs (entry names as stored) at `index` (count(): append), as one step; false,
    // nothing changed, when any is refused.
    struct NewEntry {
        vantor::ImgFile img;
        std::string name;
    };
    bool insertEntries(int index, const std::vector<NewEntry>& entries, const QString& caption);
    // Reads the IMG files of `paths` (unreadable ones skipped) and appends them, named after
    // their files, as one step; false when none was appended.
    bool appendImgFiles(const QStringList& paths, const QString& caption);
    // Removes the entries (any order, duplicates ignored) as one step; false when none is in
    // range.
    bool removeEntries(std::vector<int> indices, const QString& caption);
    bool renameEntry(int index, const std::string& name);
    // Moves entry `from` so that it becomes entry `to`; false when either is out of range.
    bool moveEntry(int from, int to);

  private:
    void reset();
    // openArchive's work; `hasFile` says whether `path` is the archive's own file.
    void takeArchive(vantor::NpkPack&& pack, const QString& path, bool mixPlan, bool hasFile);
    // A new or opened document: history reset and every view told (the current IMG's too).
    void announceNewDocument(bool withCurrentImg);

    int lastSaveError_ = 0;
    UndoHistory history_;
};

}  // namespace vantor::ui
