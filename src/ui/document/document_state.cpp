/*
 * Changes the archive and the current IMG on behalf of the undo steps and tells the views what
 * changed. An operation alters the data first, then moves selectedImg_ where entry indices
 * shifted, and last calls the note functions, which set pending marks. endUpdate() turns those
 * marks into signals, at once when no update is open, otherwise when the outermost one closes. An
 * operation the archive refuses returns false before any of this state is touched.
 */
#include "ui/document/document_state.h"

#include <algorithm>
#include <utility>

#include "containers/entry_commands.h"
#include "containers/img_editing.h"
#include "settings/text_encoding.h"

namespace vantor::ui {

namespace {

// An entry name (GBK) as the window shows it.
QString displayName(std::string_view gbkName) {
    return QString::fromStdString(vantor::gbkToUtf8(gbkName));
}

}  // namespace

DocumentState::DocumentState(QObject* parent) : QObject(parent) {
    vantor::createImg(compareImg_, 2);
}

DocumentState::~DocumentState() = default;

// Reached from stepApplied() and EditorDocument's reset(); loadImg() and setSelectedImg() do not
// call it, so a mere selection leaves the revision as it was.
void DocumentState::changed() {
    ++revision_;
}

void DocumentState::noteArchiveChanged() {
    pendingArchive_ = true;
    if (updateDepth_ == 0) endUpdate();
}

void DocumentState::noteImgChanged(int index) {
    pendingImgs_.push_back(index);
    if (updateDepth_ == 0) endUpdate();
}

void DocumentState::noteCurrentImgChanged() {
    pendingCurrentImg_ = true;
    if (updateDepth_ == 0) endUpdate();
}

void DocumentState::noteStatusChanged() {
    pendingStatus_ = true;
    if (updateDepth_ == 0) endUpdate();
}

// Nested updates count down: with two open, the first call lowers the depth from 2 to 1 and
// returns, the second reaches 0 and sends. The note functions also call this at depth 0, where the
// first test keeps the counter from going negative.
void DocumentState::endUpdate() {
    if (updateDepth_ > 0 && --updateDepth_ > 0) return;
    // Taken out before sending, so a slot that notes another entry does not alter the list being
    // looped over. Indices 3, 1, 3 are sent as 1, 3.
    std::vector<int> imgs = std::exchange(pendingImgs_, {});
    std::sort(imgs.begin(), imgs.end());
    imgs.erase(std::unique(imgs.begin(), imgs.end()), imgs.end());
    for (const int i : imgs)
        emit imgChanged(i);
    if (std::exchange(pendingArchive_, false)) emit archiveChanged();
    if (std::exchange(pendingCurrentImg_, false)) emit currentImgChanged();
    if (std::exchange(pendingStatus_, false)) emit statusChanged();
}

vantor::NpkPack DocumentState::workInProgress() const {
    vantor::NpkPack work = npk_;
    // The range test matters after newArchive(), which leaves index 0 selected in an archive
    // without entries.
    if (imgModified_ && selectedImg_ >= 0 &&
        static_cast<std::uint32_t>(selectedImg_) < work.count())
        work.replaceImg(selectedImg_, currentImg_);
    return work;
}

void DocumentState::loadImg(int index) {
    selectedImg_ = index;
    if (index >= 0) {
        // Emptied first, so nothing of the previous IMG stays when the index is past the last
        // entry.
        vantor::resetImg(currentImg_);
        if (static_cast<std::uint32_t>(index) < npk_.count()) {
            const auto entry = static_cast<std::uint32_t>(index);
            npk_.loadEntryImg(entry, currentImg_);
            imgPath_ = displayName(npk_.entry(entry).name);
        }
        noteCurrentImgChanged();
    }
    noteStatusChanged();
}

void DocumentState::setSelectedImg(int index) {
    selectedImg_ = index;
    noteStatusChanged();
}

void DocumentState::setCompareImg(vantor::ImgFile&& img) {
    compareImg_ = std::move(img);
}

void DocumentState::dropCurrentImg() {
    vantor::resetImg(currentImg_);
    imgPath_ = QStringLiteral("newIMG.img");
    noteCurrentImgChanged();
}

// Does not reload currentImg_, even when `index` is the selected entry; ConfirmImg sets the
// current IMG itself.
bool DocumentState::setEntryBytes(std::uint32_t index, const vantor::ByteStream& bytes) {
    if (index >= npk_.count() || !npk_.replaceBytes(index, bytes)) return false;
    noteImgChanged(static_cast<int>(index));
    noteArchiveChanged();
    return true;
}

bool DocumentState::insertEntryBytes(std::uint32_t index, const vantor::ByteStream& bytes,
                                     const std::string& name) {
    // With entry 2 selected, an insert at 2 moves the selection to 3 and an insert at 3 leaves it;
    // -1 stays -1.
    if (!npk_.insertBytes(index, bytes, name)) return false;
    // The selection follows its entry.
    if (selectedImg_ >= static_cast<int>(index)) ++selectedImg_;
    noteArchiveChanged();
    noteStatusChanged();
    return true;
}

bool DocumentState::removeEntryAt(std::uint32_t index) {
    // count() is one lower after this, so the loop's inclusive end is the old last index: removing
    // entry 1 of five reports 1 to 4.
    if (index >= npk_.count() || !npk_.removeEntry(index)) return false;
    const int removed = static_cast<int>(index);
    if (selectedImg_ == removed)
        selectedImg_ = -1;
    else if (selectedImg_ > removed)
        --selectedImg_;
    // Every later entry moved up one place: their pictures are stale under their indices.
    for (int i = removed; i <= static_cast<int>(npk_.count()); ++i)
        noteImgChanged(i);
    noteArchiveChanged();
    noteStatusChanged();
    return true;
}

bool DocumentState::setEntryName(std::uint32_t index, const std::string& name) {
    if (index >= npk_.count() || !npk_.renameEntry(index, name)) return false;
    if (selectedImg_ == static_cast<int>(index)) {
        imgPath_ = displayName(name);
        noteCurrentImgChanged();
    }
    noteArchiveChanged();
    return true;
}

// Only entries between the two places shift. Moving 1 to 3 turns a selected 2 into 1; moving 3 to
// 1 turns it into 3.
bool DocumentState::moveEntryTo(std::uint32_t from, std::uint32_t to) {
    if (!vantor::moveEntry(npk_, from, to)) return false;
    const int f = static_cast<int>(from);
    const int t = static_cast<int>(to);
    if (selectedImg_ == f)
        selectedImg_ = t;
    else if (f < t && selectedImg_ > f && selectedImg_ <= t)
        --selectedImg_;
    else if (t < f && selectedImg_ >= t && selectedImg_ < f)
        ++selectedImg_;
    for (int i = std::min(f, t); i <= std::max(f, t); ++i)
        noteImgChanged(i);
    noteArchiveChanged();
    noteStatusChanged();
    return true;
}

void DocumentState::setCurrentImgState(const vantor::ImgFile& img, int selected,
                                       const QString& path, bool modified) {
    // All four members are set before the first note, which may send its signal at once, so no
    // view reads a mixed context.
    currentImg_ = img;
    selectedImg_ = selected;
    imgPath_ = path;
    imgModified_ = modified;
    noteCurrentImgChanged();
    noteStatusChanged();
}

void DocumentState::setImgModified(bool modified) {
    imgModified_ = modified;
    noteStatusChanged();
}

void DocumentState::stepApplied(std::uint64_t archiveState) {
    // When this number equals the saved one, npkModified() reads false again.
    archiveState_ = archiveState;
    changed();
    noteStatusChanged();
}

}  // namespace vantor::ui
