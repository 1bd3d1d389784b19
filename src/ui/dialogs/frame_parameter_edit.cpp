/*
 * Turns one requested change into new base points and frame domains for a list of frames, in two
 * passes: the first computes and range-checks the results, the second writes them. A result that
 * does not fit ends the call while the IMG is still untouched. Typed numbers are read into 64 bits
 * under a bound, which leaves room for the relative addition before the check narrows them. A
 * separate scope object holds back drawing during a step and restores the frame selection when it
 * is destroyed.
 */
#include "ui/dialogs/frame_parameter_edit.h"

#include <limits>

#include <QCoreApplication>
#include <QString>

#include "containers/img_editing.h"
#include "ui/context/editor_context.h"
#include "ui/context/view_options.h"

namespace {
// The texts of this file, translated in the context "FrameParameterEdit".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(FrameParameterEdit)
};
}  // namespace

namespace vantor::ui {

namespace {

// Far beyond both 32-bit fields, so a number held here is still refused, yet small enough that
// value * 10 + 9 and the sum with a frame's own base point stay within 64 bits.
constexpr std::int64_t kWideLimit = 1'000'000'000'000'000;

bool fitsSigned(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

bool fitsUnsigned(std::int64_t v) {
    return v >= 0 && v <= std::numeric_limits<std::uint32_t>::max();
}

}  // namespace

// Targets are computed from the values before any write, so a frame listed twice moves once: baseX
// 10 with a relative 5 gives 15 for both entries, not 15 and then 20.
FrameEditResult applyFrameParameters(vantor::ImgFile& img, const std::vector<int>& frames,
                                     const FrameParameterEdit& edit) {
    struct Change {
        int frame;
        std::int32_t x, y;
        std::uint32_t w, h;
    };
    std::vector<Change> changes;
    changes.reserve(frames.size());
    // Every value is checked before the first frame changes.
    for (const int n : frames) {
        if (n < 0 || static_cast<std::size_t>(n) >= img.frames.size()) continue;
        const vantor::FrameInfo& f = img.frames[static_cast<std::size_t>(n)];
        if (f.format == vantor::kLink) continue;
        // Starting from the frame's own values lets a part the edit leaves out pass the range
        // check and compare equal in the second pass, so it is not written.
        std::int64_t x = f.baseX, y = f.baseY, w = f.frameWidth, h = f.frameHeight;
        if (edit.basePoint) {
            x = edit.basePoint->x + (edit.relative ? f.baseX : 0);
            y = edit.basePoint->y + (edit.relative ? f.baseY : 0);
        }
        if (edit.frameDomain) {
            w = edit.frameDomain->x;
            h = edit.frameDomain->y;
        }
        if (!fitsSigned(x) || !fitsSigned(y) || !fitsUnsigned(w) || !fitsUnsigned(h))
            return FrameEditResult::kOutOfRange;
        changes.push_back({n, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                           static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)});
    }
    bool changed = false;
    for (const Change& c : changes) {
        const vantor::FrameInfo& f = img.frames[static_cast<std::size_t>(c.frame)];
        if (f.baseX != c.x || f.baseY != c.y) {
            vantor::setFrameParameter(img, c.frame, vantor::kBasePoint, c.x, c.y);
            changed = true;
        }
        if (f.frameWidth != c.w || f.frameHeight != c.h) {
            // The field is unsigned; the operation takes its bits as a signed pair.
            vantor::setFrameParameter(img, c.frame, vantor::kFrameDomain,
                                      static_cast<std::int32_t>(c.w),
                                      static_cast<std::int32_t>(c.h));
            changed = true;
        }
    }
    return changed ? FrameEditResult::kChanged : FrameEditResult::kUnchanged;
}

// Reading stops at the first character that is not a digit: " -12px" gives -12, while an empty
// text or a lone sign gives 0.
std::int64_t readWideInt(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(kWideLimit, value * 10 + (text[i].unicode() - u'0'));
    return negative ? -value : value;
}

QString outOfRangeMessage() {
    return Tr::tr(
        "数值超出了范围喵！基准点取值为-2147483648到2147483647，"
        "帧域尺寸取值为0到4294967295。");
}

// exchange returns the earlier flag, so heldDraws_ is true only for the object that turned the
// hold on; a nested one leaves the flag to the outer one.
KeptFrameSelection::KeptFrameSelection(EditorContext& context)
    : context_(context),
      kept_(context.selection().of(Selection::List::kFrame)),
      heldDraws_(!context.busy().draw.exchange(true)) {}

KeptFrameSelection::~KeptFrameSelection() {
    context_.selection().set(Selection::List::kFrame, kept_);
    // A draw that ran before the step paints its result; the canvas then draws what is
    // selected now.
    if (heldDraws_) context_.busy().draw = false;
    context_.view().setContent(ViewOptions::Content::kFrame);
}

}  // namespace vantor::ui
