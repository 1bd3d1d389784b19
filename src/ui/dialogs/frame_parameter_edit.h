#pragma once
// The edit the frame parameter dialogs and the base-point keys make: base points set or moved
// and frame domains set on a list of frames of an IMG, with every value checked against its
// field first, and the frame list kept on the same rows while the step refills it.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QList>
#include <QStringView>

#include "containers/img_file.h"
#include "ui/context/selection.h"

namespace vantor::ui {

class EditorContext;

struct FrameParameterEdit {
    struct Pair {
        std::int64_t x = 0;
        std::int64_t y = 0;
    };
    std::optional<Pair> basePoint;  // set as given, or added to each frame's own when relative
    bool relative = false;
    std::optional<Pair> frameDomain;  // set as given
};

enum class FrameEditResult {
    kChanged,     // at least one frame holds other values now
    kUnchanged,   // no frame to change (none given, links only, or the values already held)
    kOutOfRange,  // a value does not fit its field: nothing was changed
};

// How a dialog has its chosen edit made: applies `edit` to `frames` of the current IMG as one
// step and returns what applyFrameParameters returned.
using ApplyFrameParameters =
    std::function<FrameEditResult(const std::vector<int>& frames, const FrameParameterEdit& edit)>;

// Applies `edit` to each of `frames` of `img` in order; link frames and numbers outside the IMG
// are skipped. Base points must fit 32-bit signed fields and frame domains 32-bit unsigned ones;
// when any value would not, `img` is left as it was and kOutOfRange is returned.
FrameEditResult applyFrameParameters(vantor::ImgFile& img, const std::vector<int>& frames,
                                     const FrameParameterEdit& edit);

// A number typed into an edit, read as readInt reads it but not clamped to the int range
// (beyond ±10^15 it is held at that bound), so that too large a value can be refused.
std::int64_t readWideInt(QStringView text);

// The message of a refused value.
QString outOfRangeMessage();

// Keeps the frame selection (rows and mark) across a step that refills the frame list, and shows
// the marked frame afterwards: draws asked for while the list is refilled (of row 0) wait for
// the restored selection, so the canvas does not flash another frame.
class KeptFrameSelection {
  public:
    explicit KeptFrameSelection(EditorContext& context);
    ~KeptFrameSelection();
    KeptFrameSelection(const KeptFrameSelection&) = delete;
    KeptFrameSelection& operator=(const KeptFrameSelection&) = delete;

  private:
    EditorContext& context_;
    Selection::Rows kept_;
    bool heldDraws_;
};

}  // namespace vantor::ui
