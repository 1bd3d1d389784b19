#pragma once
// The kinds of long operation with progress and what each shows.

#include <QString>

#include "ui/workers/progress_worker.h"

namespace vantor::ui {

enum class WorkerKind {
    kExtract,  // the four "extract all" commands, one flag together
    kConvert,  // version conversion
    kExpand,   // expand or crop all frames; shares its flag with kTrim
    kTrim,     // trim all frames
    kMerge,    // mix-plan merge; no flag
    kIndex,    // the picture index of a folder brought up to date
};

// The kind's busy message, title and step texts; `flag` is left for the window to fill.
ProgressKind progressKindOf(WorkerKind kind);

}  // namespace vantor::ui
