#pragma once
// DocumentState: what the editor's document holds — the open archive and its path, the current
// and the comparison IMG, the flags and the selected IMG — with the signals the views refresh on
// and the plain operations the undo steps call to change it. EditorDocument builds on it with
// whole documents (open, new, save), the history and the edits; the undo steps and the history
// know only this class.

#include <cstdint>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "containers/img_file.h"
#include "containers/npk_pack.h"

namespace vantor::ui {

class DocumentState : public QObject {
    Q_OBJECT

  public:
    explicit DocumentState(QObject* parent = nullptr);
    ~DocumentState() override;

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
    vantor::NpkPack workInProgress() const;
    // The archive differs from what was last opened, created or saved.
    bool npkModified() const { return archiveState_ != savedArchiveState_; }
    // Unconfirmed IMG changes or unsaved archive changes.
    bool hasUnsavedWork() const { return documentOpen_ && (imgModified_ || npkModified()); }
    // The archive has a file of its own (opened from or saved to npkPath); false for a new
    // document, whose npkPath is only the name a first save proposes.
    bool hasFile() const { return hasFile_; }
    // The archive entry currentImg belongs to; -1 for none.
    const int& selectedImg() const { return selectedImg_; }
    // Goes up by one with every change of the document (edit, undo, redo, open, new): a worker
    // compares it with the value of its snapshot before it applies a result.
    std::uint64_t revision() const { return revision_; }

    // ---- Selection (not edits) ----

    // Makes entry `index` the current IMG (loaded; emptied when it does not parse) and the
    // selected IMG; a negative index only clears the selection. imgModified is left alone.
    void loadImg(int index);
    void setSelectedImg(int index);
    // The comparison IMG of the canvas (not part of the saved archive).
    void setCompareImg(vantor::ImgFile&& img);

    // ---- Operations the undo steps call (each emits what changed) ----
    // Signals are held between beginUpdate and the matching endUpdate and then sent once each,
    // so a step of many entries refreshes the views once.
    void beginUpdate() { ++updateDepth_; }
    void endUpdate();
    bool setEntryBytes(std::uint32_t index, const vantor::ByteStream& bytes);
    bool insertEntryBytes(std::uint32_t index, const vantor::ByteStream& bytes,
                          const std::string& name);
    bool removeEntryAt(std::uint32_t index);
    bool setEntryName(std::uint32_t index, const std::string& name);
    bool moveEntryTo(std::uint32_t from, std::uint32_t to);
    // The whole current-IMG context at once: its content, which entry it is and the flag.
    void setCurrentImgState(const vantor::ImgFile& img, int selected, const QString& path,
                            bool modified);
    void setImgModified(bool modified);
    // Called by the history around every step done or undone.
    void stepApplied(std::uint64_t archiveState);
    std::uint64_t archiveState() const { return archiveState_; }
    std::uint64_t newArchiveState() { return ++lastArchiveState_; }

  signals:
    // A document was opened or created: every view shows it anew.
    void documentReset();
    // The archive's entry list or an entry changed.
    void archiveChanged();
    // Archive entry `index` now holds other bytes (a cache of its pictures is stale).
    void imgChanged(int index);
    // currentImg (and its entry and path) changed.
    void currentImgChanged();
    // A flag or the selected IMG changed.
    void statusChanged();
    // An edit of currentImg was refused because the IMG is damaged (its bytes could not all be
    // kept); nothing changed.
    void editRefused(vantor::ImgDefect defect);

  protected:
    // Empties currentImg (the document it came from is gone).
    void dropCurrentImg();
    void changed();
    void noteArchiveChanged();
    void noteImgChanged(int index);
    void noteCurrentImgChanged();
    void noteStatusChanged();

    // The state, which whole-document operations of EditorDocument replace.
    vantor::NpkPack npk_;
    vantor::ImgFile currentImg_;
    vantor::ImgFile compareImg_;
    QString npkPath_ = QStringLiteral("newNPK.npk");
    QString imgPath_ = QStringLiteral("newIMG.img");
    bool documentOpen_ = false;
    bool hasFile_ = false;
    bool mixPlanMode_ = false;
    bool imgModified_ = false;
    int selectedImg_ = -1;
    std::uint64_t revision_ = 0;
    // Every archive content a step produced has its own number: npkModified compares the
    // current one with the one last saved.
    std::uint64_t archiveState_ = 0;
    std::uint64_t savedArchiveState_ = 0;
    std::uint64_t lastArchiveState_ = 0;

  private:
    // Signals held while updateDepth_ > 0.
    int updateDepth_ = 0;
    bool pendingArchive_ = false;
    bool pendingCurrentImg_ = false;
    bool pendingStatus_ = false;
    std::vector<int> pendingImgs_;
};

}  // namespace vantor::ui
