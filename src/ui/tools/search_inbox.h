#pragma once
// SearchInbox: the IMG locator's hits on their way from the search worker to the window. The
// worker drops hits in as it finds them; the window takes a bounded slice on each tick of its
// timer, so however fast hits come, one turn of the event loop lists only a few hundred.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include <QStringList>

#include "lookup/img_locator.h"

namespace vantor::ui {

class SearchInbox {
  public:
    // What the window takes in one tick.
    struct Slice {
        std::vector<ImgHit> hits;
        std::vector<QStringList> rows;  // the hits' column texts, in the same order
        std::uint32_t progress = 0;     // the latest progress, in thousandths
        bool finished = false;          // the search has ended and nothing is left to take
        bool stopped = false;           // … by a stop request
        QStringList unreadable;         // archives that could not be read, once finished
    };

    // Worker: more hits with their column texts. True when the inbox was empty before, so the
    // window is to be woken.
    bool add(std::vector<ImgHit> hits, std::vector<QStringList> rows);
    void setProgress(std::uint32_t permille);
    // Worker: the search has ended (after its last Add).
    void finish(bool stopped, QStringList unreadable);
    // Window: at most `most` of the waiting hits, oldest first.
    Slice take(std::size_t most);
    // Window: empties the inbox for a new search.
    void reset();

  private:
    std::mutex mutex_;
    std::vector<ImgHit> hits_;
    std::vector<QStringList> rows_;
    std::size_t taken_ = 0;  // hits_[0 … taken_) are gone
    std::uint32_t progress_ = 0;
    bool finished_ = false;
    bool stopped_ = false;
    QStringList unreadable_;
};

}  // namespace vantor::ui
