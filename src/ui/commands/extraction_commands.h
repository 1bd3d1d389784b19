#pragma once
// The extraction commands of the frame and texture lists: the selected frame's picture or index
// data, the selected texture's picture or DDS file, and "extract all" of each on a worker that
// a person can cancel from the progress dialog.

#include <atomic>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <vector>

#include "containers/extraction.h"

namespace vantor::ui {

class EditorContext;

// Sets the handlers of the frame and texture extraction commands on the action table.
void registerExtractionCommands(EditorContext& context);

// Where the window's extractions write: its output folder, archive path and IMG path.
vantor::ExtractionPlace extractionPlaceOf(const EditorContext& context);

// A step of runExtractionSteps that wrote no file it should have.
struct StepFailure {
    std::uint32_t step = 0;
    vantor::ExtractionResult why;
};

// Runs step(i, cache) for i = 0 … count − 1 on up to `threads` threads (0 counts as 1), each
// thread with its own decode cache. Stops handing out steps once `cancel` is set or a stop is
// requested, so at most one step per thread finishes after that. `finished` is called after
// each step with the steps done so far (never falling, calls never overlap). Returns the files
// written, the steps with nothing to write (kNotApplicable: passed) and the steps whose file was
// not written (skipped); those go into `failures` too, when given, ordered by step.
vantor::ExtractionCounts runExtractionSteps(
    std::uint32_t count, unsigned threads, const std::atomic<bool>& cancel, std::stop_token stop,
    const std::function<vantor::ExtractionResult(std::uint32_t, vantor::DecodeCache&)>& step,
    const std::function<void(std::uint32_t done)>& finished,
    std::vector<StepFailure>* failures = nullptr);

}  // namespace vantor::ui
