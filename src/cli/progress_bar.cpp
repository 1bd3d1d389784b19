/*
 * Draws a text bar on stderr and wipes it again. show stores the state and limits how often redraw
 * runs, while clear lets other output use the line.
 */
#include "cli/progress_bar.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

namespace vantor::cli {

ProgressBar::ProgressBar(std::string label)
    : label_(std::move(label)), shown_(isatty(STDERR_FILENO) == 1) {}

void ProgressBar::show(std::uint64_t done, std::uint64_t total) {
    if (!shown_) return;
    // A terminal that redraws on every step would slow a run of many small steps.
    const auto now = std::chrono::steady_clock::now();
    // The first drawing and the final step pass at once; after clear, drawn_ is false, so the next
    // step does too.
    if (drawn_ && done != total && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    done_ = done;
    total_ = total;
    redraw();
}

void ProgressBar::redraw() {
    if (!shown_ || total_ == 0) return;
    constexpr std::uint64_t kWidth = 30;
    // For 250 of 1000 this gives 30 * 250 / 1000 = 7 hashes and 23 dots. done_ must not exceed
    // total_, or the unsigned subtraction below wraps.
    const std::uint64_t filled = total_ == 0 ? kWidth : kWidth * done_ / total_;
    std::string line = "\r" + label_ + " [";
    line.append(filled, '#');
    line.append(kWidth - filled, '.');
    line += "] " + std::to_string(done_) + "/" + std::to_string(total_);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressBar::clear() {
    if (!drawn_) return;
    std::fputs("\r\033[K", stderr);
    drawn_ = false;
}

}  // namespace vantor::cli
