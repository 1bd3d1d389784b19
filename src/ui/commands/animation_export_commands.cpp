/*
 * Produces GIF, WebP or sprite-sheet files from a frame range chosen in a dialog shared by three
 * commands. A command fills and shows the dialog; accepting it copies the current IMG and hands
 * the copy to a progress worker. The worker collects the frames, encodes them and writes the
 * result into the IMG's folder, working only on what it captured at the start. Its errors travel
 * back as text and reach the user in the WorkerOutcome message.
 */
#include "ui/commands/animation_export_commands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "codecs/png_file.h"
#include "containers/animation_export.h"
#include "containers/extraction.h"
#include "containers/frame_sequence.h"
#include "containers/sprite_sheet.h"
#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/extraction_commands.h"
#include "ui/commands/extraction_report.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/dialogs/frame_export_dialog.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"

namespace {
// The texts of this file, translated in the context "AnimationExportCommands".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(AnimationExportCommands)
};
}  // namespace

namespace vantor::ui {

namespace {

QString captionText() {
    return Tr::tr("提示喵");
}

// The file name stem of an export of frames first…last: "帧号A-B", the same in every language.
std::string stemOf(const FrameExportChoice& c) {
    // The step is not part of the name: frames 0 to 10 give "帧号0-10" at step 1 and at step 2
    // alike.
    return "帧号" + std::to_string(c.first) + "-" + std::to_string(c.last);
}

// Encodes the export of `kind` and writes its files into the IMG's folder. Returns the paths
// written, or an empty list with `error` set.
std::vector<std::string> runExport(const ImgFile& img, const ExtractionPlace& place,
                                   FrameExportKind kind, const FrameExportChoice& c,
                                   const ProgressContext& context, std::string& error) {
    std::vector<std::int32_t> indices;
    if (!framesInRange(img, {c.first, c.last, c.step}, indices, error)) return {};
    // Each frame counts twice, once for collecting and once for encoding. With 10 frames there are
    // 20 steps: collecting reports 0 to 9 and encoding 10 to 19, as `done` runs from 1 to 10.
    const int steps = static_cast<int>(indices.size()) * 2;
    FrameSequence sequence;
    ExportLimits limits;
    // The limits must be set before collectFrames, which receives them. A sheet is limited by its
    // column count, an animation by a fixed number of canvas pixels.
    if (kind == FrameExportKind::kSheet)
        limits.sheetColumns = static_cast<std::uint32_t>(std::max(c.columns, 1));
    else
        limits.canvasPixels = kMaxAnimationPixels;
    // The chosen palette scheme counts only for version 6; for other versions scheme 0 is passed
    // whatever the dialog returned.
    if (!collectFrames(
            img, indices, img.version == 6 ? c.scheme : 0, sequence, error,
            [&](std::size_t done, std::size_t) { context.step(static_cast<int>(done) - 1, steps); },
            limits)) {
        return {};
    }
    // Whole milliseconds, rounded down: 24 frames a second give 41 ms, 30 give 33. The lower bound
    // of 1 prevents a division by zero.
    const auto delay = static_cast<std::uint32_t>(1000 / std::max(c.fps, 1));
    const std::string stem = stemOf(c);
    // Shared by all output kinds. On failure it leaves the full path and the reason in `error`, so
    // callers need only return what was already written.
    auto write = [&](const std::string& name, const ByteProducer& produce) {
        const ExtractionResult result = writeImgFolderFile(place, name, produce);
        if (!result)
            error = Tr::tr("%1：%2")
                        .arg(QString::fromStdString(imgFolder(place) + name), failureReason(result))
                        .toStdString();
        return static_cast<bool>(result);
    };
    const auto encoded = [&](std::size_t done, std::size_t) {
        context.step(static_cast<int>(indices.size() + done) - 1, steps);
    };
    if (kind == FrameExportKind::kSheet) {
        SpriteSheetOptions options;
        options.columns = static_cast<std::uint32_t>(c.columns);
        options.delayMs = delay;
        // The same name as the picture file written below; the two must change together.
        options.imageName = stem + ".png";
        SpriteSheet sheet;
        if (!exportSpriteSheet(sequence, options, sheet, error)) return {};
        // The sheet export takes no progress callback, so progress jumps from the end of the
        // collecting half to the last step.
        encoded(indices.size(), indices.size());
        // A view into sheet.atlasJson, not a copy: `sheet` must stay alive and unchanged until the
        // atlas is written.
        const std::span<const std::uint8_t> atlas(
            reinterpret_cast<const std::uint8_t*>(sheet.atlasJson.data()), sheet.atlasJson.size());
        if (!write(stem + ".png", [&](const ByteSink& sink) {
                return writePng(sheet.image, sink, place.pngCompression);
            }))
            return {};
        // The picture is written even when its atlas then fails: the report says both.
        if (!write(stem + ".json", [&](const ByteSink& sink) { return sink(atlas); }))
            return {imgFolder(place) + stem + ".png"};
        return {imgFolder(place) + stem + ".png", imgFolder(place) + stem + ".json"};
    }
    AnimationOptions options;
    options.format = kind == FrameExportKind::kGif ? AnimationFormat::kGif : AnimationFormat::kWebp;
    options.delayMs = delay;
    options.dither = c.dither;
    std::vector<std::uint8_t> bytes;
    if (!exportAnimation(sequence, options, bytes, error, encoded)) return {};
    const std::string name = stem + (kind == FrameExportKind::kGif ? ".gif" : ".webp");
    if (!write(name, [&](const ByteSink& sink) { return sink(bytes); })) return {};
    return {imgFolder(place) + name};
}

// The IMG is copied and the place is read before the worker starts, so later edits of the document
// do not change a running export. Inside the lambda `context` is the worker's ProgressContext and
// hides the EditorContext; use of the editor there would cross threads.
void startExport(EditorContext& context, FrameExportKind kind, const FrameExportChoice& choice) {
    auto img = std::make_shared<const ImgFile>(context.document().currentImg());
    const ExtractionPlace place = extractionPlaceOf(context);
    context.startProgressWorker(WorkerKind::kExtract, [img, place, kind,
                                                       choice](const ProgressContext& context) {
        std::string error;
        const std::vector<std::string> files = runExport(*img, place, kind, choice, context, error);
        WorkerOutcome outcome;
        outcome.caption = captionText();
        // Files and error are tested separately because both can be set: when a sheet's picture is
        // written but its atlas fails, the message names the saved picture on one line and the
        // failure on the next.
        if (!files.empty()) {
            QStringList names;
            for (const std::string& file : files)
                names << QString::fromStdString(file);
            outcome.message = Tr::tr("已保存为%1。").arg(names.join(Tr::tr("、")));
        }
        if (!error.empty()) {
            if (!outcome.message.isEmpty()) outcome.message += u'\n';
            outcome.message += Tr::tr("导出失败：%1").arg(QString::fromStdString(error));
        }
        return outcome;
    });
}

// Prepares and shows the dialog: the selected frames' span when several are selected, else all.
void openDialog(EditorContext& context, FrameExportDialog& dialog, FrameExportKind kind) {
    const int count = static_cast<int>(context.document().currentImg().frames.size());
    if (count == 0) {
        context.platform().showMessage(context.shell().dialogParent(), Tr::tr("当前IMG没有帧喵！"),
                                       captionText());
        return;
    }
    // A single selected row counts as no selection and offers all frames. With several, only the
    // first and last rows matter: rows 2, 5 and 9 offer 2 to 9, including the unselected frames
    // between. This relies on the rows coming in ascending order.
    const QList<int> rows = context.selection().selected(vantor::ui::Selection::List::kFrame);
    int first = 0, last = count - 1;
    if (rows.size() > 1) {
        first = rows.front();
        last = rows.back();
    }
    // Zero schemes for versions other than 6, matching the scheme 0 that runExport uses for them.
    // A negative selected scheme is passed to the dialog as 0.
    const int schemes = context.document().currentImg().version == 6
                            ? static_cast<int>(context.document().currentImg().palettes.size())
                            : 0;
    dialog.prepare(kind, count, first, last, schemes,
                   std::max(0, context.selection().paletteScheme()));
    dialog.move(context.shell().dialogPosition());
    dialog.show();
    dialog.raise();
}

}  // namespace

// Finds the dialog by type among the window's direct children, so it depends on the parent given
// at registration. Returns nullptr when there is none.
FrameExportDialog* animationExportDialog(EditorContext& context) {
    return context.shell().dialogParent()->findChild<FrameExportDialog*>(
        QString(), Qt::FindDirectChildrenOnly);
}

// The dialog belongs to the window, and the handlers keep plain pointers to it and to the context,
// so both must outlive any use of the three commands.
void registerAnimationExportCommands(EditorContext& context) {
    auto* dialog = new FrameExportDialog(context.shell().dialogParent());
    EditorContext* editor = &context;
    dialog->onAccepted = [editor](FrameExportKind kind, const FrameExportChoice& choice) {
        startExport(*editor, kind, choice);
    };
    ActionTable& actions = context.actions();
    actions.setHandler(kCmdExportGif,
                       [editor, dialog] { openDialog(*editor, *dialog, FrameExportKind::kGif); });
    actions.setHandler(kCmdExportWebp,
                       [editor, dialog] { openDialog(*editor, *dialog, FrameExportKind::kWebp); });
    actions.setHandler(kCmdExportSheet,
                       [editor, dialog] { openDialog(*editor, *dialog, FrameExportKind::kSheet); });
}

}  // namespace vantor::ui
