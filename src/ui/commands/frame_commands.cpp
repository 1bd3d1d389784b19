/*
 * Edits the frame and texture lists of the current IMG and carries frame pictures to and from the
 * clipboard. Each edit is a lambda run by the document's editCurrentImg as one step; it returns
 * false to refuse, and the mark is moved and renumbered links are told only when the edit was
 * done. Row numbers are read from the selection before the edit, since they name places in the
 * unchanged list. The keepReferences setting decides whether deleting and pasting also renumber
 * the links or texture references affected.
 */
#include "ui/commands/frame_commands.h"

#include <algorithm>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/frame_clipboard.h"
#include "ui/commands/img_steps.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_settings.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/dialogs/frame_insert_dialog.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"
#include "ui/widgets/picture_image.h"

namespace {
// The texts of this file, translated in the context "FrameCommands".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(FrameCommands)
};
}  // namespace

namespace vantor::ui {

namespace {

bool keepsReferences(EditorContext& context) {
    return context.settings().workspace.keepReferences;
}

// Relies on selectedFrames giving ascending rows: the loop deletes backwards, and front() is the
// lowest row.
void deleteFrames(EditorContext& context) {
    const QList<int> rows = selectedFrames(context);
    if (rows.isEmpty()) return;
    const bool keep = keepsReferences(context);
    int relinked = 0;
    const bool done = context.document().editCurrentImg(Tr::tr("删除贴图"), [&](ImgFile& img) {
        // From the last, so the numbers of the rows still to go stay valid.
        for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
            if (!keep) {
                if (!removeFrame(img, *row)) return false;
                continue;
            }
            const int changed = removeFrameKeepingLinks(img, *row);
            // A negative count is a refusal; 0 is a success that changed no link.
            if (changed < 0) return false;
            relinked += changed;
        }
        return true;
    });
    if (!done) return;
    context.shell().reportSuccess(Tr::tr("已将这个贴图删掉了喵！"), Tr::tr("提示喵！"));
    // After deleting 3 and 5 this asks for frame 2; after deleting 0 it passes −1.
    context.showFrame(rows.front() - 1);
    if (relinked > 0)
        context.shell().showNote(
            Tr::tr("%n个链接帧仍显示原来的贴图，指向的帧号已随之改变", nullptr, relinked));
}

void blankFrames(EditorContext& context) {
    const QList<int> rows = selectedFrames(context);
    if (rows.isEmpty()) return;
    const bool done =
        context.document().editCurrentImg(Tr::tr("清空贴图数据"), [&rows](ImgFile& img) {
            // Replacing in place shifts no row, so the order does not matter and the same numbers
            // hold after the edit. One frame that cannot be blanked refuses the step for all of
            // them.
            for (const int row : rows) {
                FrameInfo info;
                ByteStream data;
                if (!frameInfo(img, row, info) || !makeBlankFrame(img.version, data, info) ||
                    !replaceFrame(img, row, info, data))
                    return false;
            }
            return true;
        });
    if (!done) return;
    context.shell().reportSuccess(Tr::tr("已将选定贴图隐藏！"), Tr::tr("提示喵"));
    context.showFrame(rows.front());
    // The commands take their rows from the selection, so the next one acts on the same frames
    // again.
    for (const int row : rows)
        context.selection().setSelected(Selection::List::kFrame, row, true);
}

// Kept references: frames on later textures follow them. Otherwise (and for the frames on the
// removed texture) the numbers stay, and show what they name afterwards.
void deleteTexture(EditorContext& context) {
    const int n = context.selection().texture();
    if (n < 0) return;
    const bool keep = keepsReferences(context);
    int renumbered = 0, orphans = 0;
    const bool done = context.document().editCurrentImg(Tr::tr("删除DDS贴图"), [&](ImgFile& img) {
        if (!keep) return removeTexture(img, n);
        // The return value counts the renumbered frames, negative on failure; `orphans` receives
        // the frames that used the removed texture. When references are not kept both stay 0 and
        // no note is shown.
        renumbered = removeTextureKeepingRefs(img, n, orphans);
        return renumbered >= 0;
    });
    if (!done) return;
    context.shell().reportSuccess(Tr::tr("已将这个DDS贴图删掉了喵！"), Tr::tr("提示喵！"));
    // Deleting texture 0 sets −1, which means no mark.
    context.selection().setMark(Selection::List::kTexture, n - 1);
    QStringList notes;
    if (renumbered > 0)
        notes << Tr::tr("%n个帧仍使用原来的DDS贴图，引用编号已随之改变", nullptr, renumbered);
    if (orphans > 0) {
        // The following texture has moved down to number n. Of 4 textures, deleting 1 leaves 3, so
        // number 1 names the former 2; deleting 3 leaves nothing at number 3.
        const bool named = n < static_cast<int>(context.document().currentImg().textures.size());
        notes
            << (named
                    ? Tr::tr("%n个帧使用的DDS贴图已删除，它们现在显示DDS贴图%1", nullptr, orphans).arg(n)
                    : Tr::tr("%n个帧使用的DDS贴图已删除，它们现在什么也不显示", nullptr, orphans));
    }
    if (!notes.isEmpty()) context.shell().showNote(notes.join(Tr::tr("；")));
}

}  // namespace

QList<int> selectedFrames(EditorContext& context) {
    QList<int> rows = context.selection().selected(vantor::ui::Selection::List::kFrame);
    if (rows.isEmpty() && context.selection().frame() >= 0)
        rows.append(context.selection().frame());
    return rows;
}

bool copyFramePicture(EditorContext& context) {
    const int n = context.selection().frame();
    if (n < 0) return false;
    const int k = context.document().currentImg().version == 6
                      ? std::max(0, context.selection().paletteScheme())
                      : 0;
    PixelMatrix picture;
    FrameInfo frame;
    if (!framePixels(context.document().currentImg(), n, k, picture) || picture.isEmpty() ||
        !frameInfo(context.document().currentImg(), n, frame))
        return false;
    // A link's base point and frame area are its target's, as its picture is.
    if (frame.format == kLink &&
        !frameInfo(context.document().currentImg(), frame.linkTarget, frame))
        return false;
    // The clipboard takes ownership of the data, hence release().
    QGuiApplication::clipboard()->setMimeData(frameMimeData(imageOf(picture), frame).release());
    return true;
}

bool pasteFramePicture(EditorContext& context) {
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    if (clip == nullptr || !clip->hasImage()) return false;
    const PixelMatrix picture = pictureOf(qvariant_cast<QImage>(clip->imageData()));
    if (picture.isEmpty() || context.document().currentImg().version < 2) return false;
    // A frame copied in the editor keeps its base point and frame area.
    FrameInfo copied;
    // The result can be ignored: for an image from another program `copied` stays a fresh
    // FrameInfo.
    frameParametersOf(*clip, copied);
    const int mark = context.selection().frame();
    // With the mark on 4 the new frame becomes 5; without a mark in a list of 10 it becomes 10, at
    // the end.
    const int p =
        mark < 0 ? static_cast<int>(context.document().currentImg().frames.size()) : mark + 1;
    // The frames after the pasted one move up: their links follow them.
    const bool keep = keepsReferences(context);
    int relinked = 0;
    const bool done = context.document().editCurrentImg(Tr::tr("插入贴图"), [&](ImgFile& img) {
        FrameInfo info = copied;
        ByteStream data;
        // Links are renumbered while the list still has its old numbers: with p = 5, a link to 5
        // becomes 6, where its frame stands after the insertion. Without `keep`, relinked stays 0
        // and passes the test below.
        if (keep) relinked = shiftLinkTargets(img, p, 1);
        return relinked >= 0 && makeFrame(img, picture, info, data) &&
               insertFrame(img, p, info, data);
    });
    if (!done) {
        context.platform().showMessage(
            context.shell().dialogParent(),
            Tr::tr("颜色表溢出，确保插入的PNG所含颜色与该IMG调色板所含颜色总数小于256！"),
            Tr::tr("提示喵"));
        return false;
    }
    context.showFrame(p);
    if (relinked > 0)
        context.shell().showNote(
            Tr::tr("%n个链接帧仍指向原来的贴图，指向的帧号已随之改变", nullptr, relinked));
    return true;
}

// Links follow the move whatever keepReferences says, as the setting is not read here. moveFrame
// returns how many it changed, or a negative number when it refuses.
bool moveFrameRow(EditorContext& context, int from, int to) {
    int relinked = -1;
    const bool done = context.document().editCurrentImg(Tr::tr("移动贴图"), [&](ImgFile& img) {
        relinked = moveFrame(img, from, to);
        return relinked >= 0;
    });
    if (!done) return false;
    context.showFrame(to);
    QString note = Tr::tr("贴图%1已移到第%2帧").arg(from).arg(to);
    if (relinked > 0) note += Tr::tr("，%n个链接帧随之改指原来的贴图", nullptr, relinked);
    context.shell().showNote(note);
    return true;
}

void registerFrameCommands(EditorContext& context) {
    ActionTable& actions = context.actions();
    EditorContext* editor = &context;
    actions.setHandler(kCmdDeleteFrame, [editor] { deleteFrames(*editor); });
    actions.setHandler(kCmdBlankFrame, [editor] { blankFrames(*editor); });
    actions.setHandler(kCmdDeleteTexture, [editor] { deleteTexture(*editor); });
    // The frame dialog lives as long as the window (a child of it).
    auto* insert = new FrameInsertDialog(context, currentImgSteps(context));
    // Both adding commands and replacing share this one dialog; the call that opens it chooses the
    // mode.
    for (const int id : {kCmdAddFrame, kCmdAddFrameBlank})
        actions.setHandler(id, [insert] { insert->openForInsert(); });
    actions.setHandler(kCmdReplaceFrame, [insert] { insert->openForReplace(); });
}

}  // namespace vantor::ui
