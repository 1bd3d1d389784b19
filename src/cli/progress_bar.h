#pragma once
// A one-line progress bar on stderr, redrawn in place, shown only when stderr is a terminal so
// that captured output stays clean.

#include <chrono>
#include <cstdint>
#include <string>

namespace vantor::cli {

class ProgressBar {
  public:
    // `label` starts the line, e.g. "extracting".
    explicit ProgressBar(std::string label);
    ~ProgressBar() { clear(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // False when stderr is not a terminal: nothing is ever drawn.
    bool shown() const { return shown_; }
    // Shows `done` of `total`; redraws at most every 100 ms except for the last step.
    void show(std::uint64_t done, std::uint64_t total);
    // Draws the last state again (after other output moved the cursor).
    void redraw();
    // Wipes the bar so that following output starts on a clean line.
    void clear();

  private:
    std::string label_;
    bool shown_;
    bool drawn_ = false;
    std::uint64_t done_ = 0, total_ = 0;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace vantor::cli
