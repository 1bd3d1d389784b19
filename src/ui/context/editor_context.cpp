#include "ui/context/editor_context.h"

#include <utility>

#include <QCoreApplication>
#include <QString>

#include "editing/palette_editing.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/context/view_options.h"
#include "ui/document/editor_document.h"

namespace {
// The texts of this file, translated in the context "EditorContext".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(EditorContext)
};
}  // namespace

namespace vantor::ui {

bool EditorContext::startProgressWorker(WorkerKind kind,
                                        std::function<WorkerOutcome(const ProgressContext&)> work,
                                        std::function<bool()> stillApplies) const {
    ProgressKind k = progressKindOf(kind);
    k.flag = busy().of(kind);
    if (kind != WorkerKind::kExtract) {
        // The work changes the document from a snapshot: a result that comes back after the
        // document changed is dropped, and the person may run the command again.
        EditorDocument& doc = document();
        k.resultStillApplies = [&doc, revision = doc.revision(),
                                stillApplies = std::move(stillApplies)] {
            return doc.revision() == revision && (!stillApplies || stillApplies());
        };
        k.staleMessage = Tr::tr("处理期间文档已经改动了喵，结果没有应用，请重新执行喵！");
    }
    return vantor::ui::startProgressWorker(
        ProgressServices{workers(), progress(), platform(), shell().dialogParent()}, k,
        std::move(work));
}

void EditorContext::showFrame(int row) const {
    selection().selectOnly(Selection::List::kFrame, row);
    view().setContent(ViewOptions::Content::kFrame);
}

int EditorContext::shownPaletteRow() const {
    return vantor::currentPaletteRow(
        document().currentImg().version == 6 ? selection().paletteScheme() : 0);
}

void EditorContext::showPalette(int row, int colourRow) const {
    const ImgFile& img = document().currentImg();
    // A row outside the palettes, or another version, leaves the scheme as it was; the colour row
    // is still selected below.
    if (img.version == 6 && row >= 0 && static_cast<std::size_t>(row) < img.palettes.size())
        selection().setPaletteScheme(row);
    selection().selectOnly(Selection::List::kColour, colourRow);
    view().setContent(ViewOptions::Content::kFrame);
}

}  // namespace vantor::ui
