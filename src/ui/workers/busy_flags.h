#pragma once
// Which long operations run now: one flag per kind, set while one runs, so that a second of the
// same kind is refused (or, for canvas draws, folded into one follow-up).

#include <atomic>

#include "ui/workers/worker_kinds.h"

namespace vantor::ui {

struct BusyFlags {
    std::atomic<bool> extract{false};  // the "extract all" commands and the animation exports
    std::atomic<bool> convert{false};  // version conversion
    std::atomic<bool> expand{false};   // expand, crop or trim all frames
    std::atomic<bool> draw{false};     // a canvas draw
    std::atomic<bool> play{false};     // frames played on the canvas
    std::atomic<bool> index{false};    // a picture index brought up to date

    // The flag of a worker kind; nullptr for a kind without one.
    std::atomic<bool>* of(WorkerKind kind) {
        switch (kind) {
            case WorkerKind::kExtract:
                return &extract;
            case WorkerKind::kConvert:
                return &convert;
            case WorkerKind::kExpand:
            case WorkerKind::kTrim:
                return &expand;
            case WorkerKind::kIndex:
                return &index;
            case WorkerKind::kMerge:
                break;
        }
        return nullptr;
    }
};

}  // namespace vantor::ui
