/*
 * Filters the window's events so that a press over the canvas focuses it and Alt+arrow presses,
 * while it has the focus, move base points. A recognised key goes through onKey to shift, which
 * edits a copy of the current IMG and pushes that copy onto the document's history. Until the
 * push, the document itself is untouched.
 */
#include "ui/commands/base_point_keys.h"

#include <vector>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/canvas/canvas_view.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/dialogs/frame_parameter_edit.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"

namespace {
// The texts of this file, translated in the context "BasePointKeys".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(BasePointKeys)
};
}  // namespace

namespace vantor::ui {

BasePointKeys::BasePointKeys(EditorContext& context)
    : QObject(context.shell().dialogParent()),
      context_(context),
      window_(*context.shell().dialogParent()) {
    window_.installEventFilter(this);
}

QWidget* BasePointKeys::canvas() {
    // The canvas is made after the commands are registered: looked up on first use.
    if (canvas_.isNull()) {
        for (QObject* child : window_.children())
            if (auto* view = dynamic_cast<CanvasView*>(child)) {
                // Kept in a QPointer, which turns null if the canvas is destroyed, so the next
                // call searches again. Only a NoFocus policy is replaced; one set elsewhere stays.
                canvas_ = view;
                if (view->focusPolicy() == Qt::NoFocus) view->setFocusPolicy(Qt::ClickFocus);
                break;
            }
    }
    return canvas_.data();
}

bool BasePointKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) return false;
    if (event->type() == QEvent::MouseButtonPress) {
        // The canvas lets mouse events through to the window; the click still focuses it.
        QWidget* canvas = this->canvas();
        // The position is relative to the window, and so is the geometry of the canvas, its direct
        // child; no mapping is needed.
        const auto* press = static_cast<const QMouseEvent*>(event);
        if (canvas != nullptr && canvas->geometry().contains(press->position().toPoint()))
            canvas->setFocus(Qt::MouseFocusReason);
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        QWidget* canvas = this->canvas();
        if (canvas != nullptr && canvas->hasFocus())
            return onKey(*static_cast<const QKeyEvent*>(event));
    }
    return false;
}

bool BasePointKeys::onKey(const QKeyEvent& key) {
    // Arrow keys can carry the keypad modifier, so it is removed before the exact comparison.
    // Other additions, such as Ctrl, still make the step 0 and let the key pass on.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    int step = 0;
    if (modifiers == Qt::AltModifier)
        step = 1;
    else if (modifiers == (Qt::AltModifier | Qt::ShiftModifier))
        step = 10;
    if (step == 0) return false;
    switch (key.key()) {
        case Qt::Key_Left:
            // The key is consumed even when shift changes nothing, so its result is ignored here.
            shift(-step, 0, clock());
            return true;
        case Qt::Key_Right:
            shift(step, 0, clock());
            return true;
        case Qt::Key_Up:
            shift(0, -step, clock());
            return true;
        case Qt::Key_Down:
            shift(0, step, clock());
            return true;
        default:
            return false;
    }
}

bool BasePointKeys::shift(int dx, int dy, ShiftBasePoints::Clock::time_point when) {
    const QList<int> rows = context_.selection().selectedOrMark(Selection::List::kFrame);
    if (rows.isEmpty() || !context_.document().currentImgEditable()) return false;
    const std::vector<int> frames(rows.begin(), rows.end());
    FrameParameterEdit edit;
    edit.basePoint = {dx, dy};
    edit.relative = true;
    vantor::ImgFile shifted = context_.document().currentImg();
    const FrameEditResult result = applyFrameParameters(shifted, frames, edit);
    if (result == FrameEditResult::kOutOfRange)
        context_.platform().showMessage(&window_, outOfRangeMessage(), Tr::tr("提示喵"));
    // An out-of-range edit has shown its message by now; like an edit without effect, it adds no
    // history step.
    if (result != FrameEditResult::kChanged) return false;
    {
        // `kept` must be made before the push, and the block destroys it before onShifted is
        // called.
        const KeptFrameSelection kept(context_);
        EditorDocument& document = context_.document();
        document.history().push(std::make_unique<ShiftBasePoints>(
            document, Tr::tr("移动基准点"), std::move(shifted), frames, when));
    }
    if (onShifted) onShifted();
    return true;
}

}  // namespace vantor::ui
