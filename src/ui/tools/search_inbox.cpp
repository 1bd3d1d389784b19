/*
 * Passes search hits between two threads under one mutex, so each call sees the queue and the end
 * state in step. Hits and their texts sit in parallel vectors: add appends to both, and take moves
 * out a slice that starts at taken_. The end state is handed over only once the last hit is out,
 * and reset clears everything for the next search.
 */
#include "ui/tools/search_inbox.h"

#include <algorithm>
#include <iterator>

namespace vantor::ui {

bool SearchInbox::add(std::vector<ImgHit> hits, std::vector<QStringList> rows) {
    const std::lock_guard lock(mutex_);
    const bool wasEmpty = hits_.size() == taken_;
    hits_.insert(hits_.end(), std::make_move_iterator(hits.begin()),
                 std::make_move_iterator(hits.end()));
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
    return wasEmpty;
}

void SearchInbox::setProgress(std::uint32_t permille) {
    const std::lock_guard lock(mutex_);
    progress_ = permille;
}

void SearchInbox::finish(bool stopped, QStringList unreadable) {
    const std::lock_guard lock(mutex_);
    finished_ = true;
    stopped_ = stopped;
    unreadable_ = std::move(unreadable);
}

SearchInbox::Slice SearchInbox::take(std::size_t most) {
    const std::lock_guard lock(mutex_);
    Slice slice;
    // With 500 hits stored, 300 already taken and `most` at 300, count is 200. The same range is
    // cut from rows_, so add must get one row of texts per hit.
    const std::size_t count = std::min(most, hits_.size() - taken_);
    const auto first = static_cast<std::ptrdiff_t>(taken_);
    const auto last = first + static_cast<std::ptrdiff_t>(count);
    slice.hits.assign(std::make_move_iterator(hits_.begin() + first),
                      std::make_move_iterator(hits_.begin() + last));
    slice.rows.assign(std::make_move_iterator(rows_.begin() + first),
                      std::make_move_iterator(rows_.begin() + last));
    taken_ += count;
    if (taken_ == hits_.size()) {  // everything taken: the storage can go
        hits_.clear();
        rows_.clear();
        taken_ = 0;
    }
    slice.progress = progress_;
    slice.finished = finished_ && hits_.empty();
    if (slice.finished) {
        slice.stopped = stopped_;
        slice.unreadable = unreadable_;
    }
    return slice;
}

void SearchInbox::reset() {
    const std::lock_guard lock(mutex_);
    hits_.clear();
    rows_.clear();
    taken_ = 0;
    progress_ = 0;
    finished_ = false;
    stopped_ = false;
    unreadable_.clear();
}

}  // namespace vantor::ui
