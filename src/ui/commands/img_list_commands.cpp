/*
 * Carries out the commands on the archive's list of IMGs: inserting, deleting, replacing,
 * renaming, moving, blanking, converting, sorting, merging and extracting. Action handlers and the
 * list's key filter end in the same methods, which read the current entry or the selected rows and
 * build document steps from them. Where an edit has several parts, a CompoundStep joins them, so
 * that the change of entries and the reselection travel through the history as one. Conversion,
 * sorting and merging run on workers that get an NpkPack of their own and hand back a closure that
 * edits the document. While such a worker is counted in archiveWorkers_, refused() turns further
 * edits away.
 */
#include "ui/commands/img_list_commands.h"

#include <algorithm>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRadioButton>

#include "avatar/avatar_sort.h"
#include "containers/entry_commands.h"
#include "containers/extraction.h"
#include "containers/img_conversion.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "editing/mix_merge.h"
#include "settings/path_helpers.h"
#include "settings/text_encoding.h"
#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/compound_step.h"
#include "ui/commands/extraction_commands.h"
#include "ui/commands/extraction_report.h"
#include "ui/commands/select_entry_step.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_settings.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/dialogs/convert_version_dialog.h"
#include "ui/dialogs/insert_img_dialog.h"
#include "ui/dialogs/rename_img_dialog.h"
#include "ui/document/editor_document.h"
#include "ui/document/insert_entries.h"
#include "ui/document/move_entry.h"
#include "ui/document/remove_entries.h"
#include "ui/document/replace_entry.h"
#include "ui/platform/platform.h"
#include "ui/widgets/text_helpers.h"
#include "ui/workers/worker_host.h"

namespace {
// The texts of this file, translated in the context "ImgListCommands".
struct Tr {
    // The macro gives Tr a static tr(), so the free functions and lambdas here can translate too,
    // and all texts share one context.
    Q_DECLARE_TR_FUNCTIONS(ImgListCommands)
};
}  // namespace

namespace vantor::ui {

namespace {

// The merge's message when layer frames became 1 × 1 placeholders: how many, and the first few.
QString placeholderReport(const std::vector<vantor::MergePlaceholder>& placeholders) {
    using Reason = vantor::MergePlaceholder::Reason;
    // With 12 placeholders the loop writes ten lines and the ellipsis follows; with exactly 10
    // there is no ellipsis.
    constexpr std::size_t kListed = 10;  // a message box, not a log
    // %n takes the full count, so the total stays right even when the list below is cut short.
    QString text = Tr::tr("拼合完成了喵，但有%n个图层帧无法拼合，用1×1的空帧代替了喵：", nullptr,
                          static_cast<int>(placeholders.size()));
    for (std::size_t i = 0; i < placeholders.size() && i < kListed; ++i) {
        const vantor::MergePlaceholder& p = placeholders[i];
        // The last text is the fallback for whatever is neither of the two tested reasons, so a
        // new Reason needs a branch of its own here.
        const QString why = p.reason == Reason::kTooLarge     ? Tr::tr("尺寸太大")
                            : p.reason == Reason::kUnreadable ? Tr::tr("无法解码")
                                                              : Tr::tr("指向无效");
        // The numbers go in first and the translated reason last, so nothing inside the reason can
        // be taken for a place marker.
        text += Tr::tr("\n第%1帧，图层%2：%3").arg(p.frame).arg(p.layer).arg(why);
    }
    if (placeholders.size() > kListed) text += Tr::tr("\n……");
    return text;
}

QString imgFilterText() {
    return Tr::tr("IMG文件(*.IMG)|*.IMG||");
}

// An entry name (GBK bytes) as the person reads it.
QString utf8Name(const std::string& gbk) {
    return QString::fromStdString(vantor::gbkToUtf8(gbk));
}

}  // namespace

// The dialog parent owns this object as a QObject child, so it goes when the window goes. The
// callbacks below capture `this` and are valid only as long as it lives.
ImgListCommands::ImgListCommands(EditorContext& context)
    : QObject(context.shell().dialogParent()), context_(context) {
    // The dialog gets insert()'s answer back: false when a worker holds the archive, the name is
    // rejected or the document does not take the entry.
    insertImgDialog_ = new InsertImgDialog(
        context, [this](int index, const vantor::ImgFile& img, const QString& name) {
            return insert(index, img, name);
        });
    renameImgDialog_ =
        new RenameImgDialog(*context.shell().dialogParent(),
                            [this](const QString& name) { return renameSelected(name); });
    // Unlike the other two callbacks this one returns nothing, because the conversion goes on
    // after the call; its result is reported through the WorkerOutcome.
    convertDialog_ =
        new ConvertVersionDialog(*context.shell().dialogParent(),
                                 [this](std::uint32_t version) { startConversion(version); });
    // Comes last: the handlers use the three dialogs without a null check, so these must exist
    // before an action can fire.
    registerActions();
}

void ImgListCommands::registerActions() {
    ActionTable& a = context_.actions();
    a.setHandler(kCmdExtractImg, [this] { extractSelected(); });
    a.setHandler(kCmdInsertImg, [this] { openInsert(); });
    a.setHandler(kCmdInsertImgBlank, [this] { openInsert(); });
    a.setHandler(kCmdDeleteImg, [this] { deleteSelected(); });
    a.setHandler(kCmdReplaceImg, [this] { replaceSelected(); });
    a.setHandler(kCmdRenameImg, [this] { openRename(); });
    a.setHandler(kCmdMoveImgUp, [this] { move(-1); });
    a.setHandler(kCmdMoveImgDown, [this] { move(+1); });
    a.setHandler(kCmdBlankImg, [this] { blankSelected(); });
    a.setHandler(kCmdConvertImg, [this] { openConvert(); });
    a.setHandler(kCmdSelectAllImgs, [this] { selectAll(); });
    a.setHandler(kCmdInvertImgSelection, [this] { invertSelection(); });
    // Passing false deletes without a question; the Delete key in eventFilter passes true.
    a.setHandler(kCmdDeleteSelectedImgs, [this] { deleteAllSelected(false); });
    a.setHandler(kCmdBlankSelectedImgs, [this] { blankAllSelected(); });
    a.setHandler(kCmdExtractSelectedImgs, [this] { extractAllSelected(); });
    a.setHandler(kCmdSortByAvatarNames, [this] { sortByAvatarNames(); });
    a.setHandler(kCmdMerge, [this] { merge(); });
    a.setHandler(kCmdCompareWithImg, [this] { compareWithSelected(); });
    a.setHandler(kCmdConfirmAndExtractImg, [this] { confirmAndExtract(); });
}

// One list is remembered at a time. After a second call with another widget, eventFilter would
// pass the first list's keys on untouched.
void ImgListCommands::addKeys(QWidget& list) {
    // Filtered before the list sees them: the list would take Ctrl+arrows as plain arrows.
    imgList_ = &list;
    list.installEventFilter(this);
}

bool ImgListCommands::eventFilter(QObject* watched, QEvent* event) {
    // The list's other events arrive while the window is torn down too: nothing of the window
    // is asked before the event is known to be a key press on the list.
    if (event->type() != QEvent::KeyPress || watched != imgList_)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Qt adds KeypadModifier to keys of the number pad, and on macOS to the arrow keys as well.
    // Without the mask the exact comparisons below would fail for them.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && key->key() == Qt::Key_Delete) {
        // Calls the method directly instead of triggering the action, because the key must ask
        // before it deletes and the action does not.
        deleteAllSelected(true);
    } else if (mods == Qt::NoModifier && key->key() == Qt::Key_Insert) {
        context_.actions().trigger(kCmdInsertImg);
    } else if (mods == Qt::NoModifier && key->key() == Qt::Key_F2) {
        context_.actions().trigger(kCmdRenameImg);
    } else if (mods == Qt::ControlModifier && key->key() == Qt::Key_Up) {
        context_.actions().trigger(kCmdMoveImgUp);
    } else if (mods == Qt::ControlModifier && key->key() == Qt::Key_Down) {
        context_.actions().trigger(kCmdMoveImgDown);
    } else {
        // The modifiers are compared for equality, so combinations such as Shift+Delete or Ctrl+F2
        // land here and stay with the list.
        return QObject::eventFilter(watched, event);
    }
    // The key counts as handled even when its command had nothing to do, for example Ctrl+Up on
    // the first entry.
    return true;
}

// True tells the caller to stop, and the message has been shown by then. Callers therefore test
// for "nothing selected" first where they can, and commands that leave the archive unchanged, such
// as extraction or selecting, do not ask at all.
bool ImgListCommands::refused() {
    if (archiveWorkers_ == 0) return false;
    // Its result would be dropped over the newer archive; better to say so before the edit.
    message(Tr::tr("IMG列表正在后台处理中，请稍后再修改喵！"));
    return true;
}

// Runs `work` as a progress worker and keeps archiveWorkers_ raised until its outcome is finished.
// Every increment needs exactly one decrement, through outcome.done or through the failed start; a
// missed one would make refused() block editing for good.
void ImgListCommands::startArchiveWorker(
    WorkerKind kind, std::function<WorkerOutcome(const ProgressContext&)> work) {
    ++archiveWorkers_;
    const bool started = context_.startProgressWorker(
        kind, [this, work = std::move(work)](const ProgressContext& context) {
            WorkerOutcome outcome;
            // Running out of memory becomes an ordinary outcome with a message and no edit, so the
            // `done` set below still brings the counter down.
            try {
                outcome = work(context);
            } catch (const std::bad_alloc&) {
                outcome.message = Tr::tr("内存不足，操作未能完成喵！");
                outcome.caption = Tr::tr("提示喵");
            }
            // Set after `work` has returned, so the workers can leave this member empty in the
            // outcomes they build.
            outcome.done = [this] { --archiveWorkers_; };
            return outcome;
        });
    // A worker that was not started delivers no outcome, so its count is taken back here.
    if (!started) --archiveWorkers_;
}

void ImgListCommands::message(const QString& text, const QString& caption) {
    context_.platform().showMessage(context_.shell().dialogParent(), text, caption);
}

void ImgListCommands::message(const QString& text) {
    message(text, Tr::tr("提示喵"));
}

// Gives the rows that the commands on all selected IMGs work on. Rows outside the archive are
// dropped, and if none remain the current entry stands in: with 5 entries, a selection of {1, 7}
// gives {1}, and an empty selection with current entry 3 gives {3}. The result is empty when there
// is no current entry either.
std::vector<int> ImgListCommands::selectedEntries() const {
    std::vector<int> rows;
    for (const int row : context_.selection().selected(vantor::ui::Selection::List::kImg))
        if (row >= 0 && static_cast<std::uint32_t>(row) < context_.document().npk().count())
            rows.push_back(row);
    if (rows.empty() && context_.document().selectedImg() >= 0)
        rows.push_back(context_.document().selectedImg());
    return rows;
}

// Turns the typed text into the GBK bytes stored as the entry name and shows a message for each
// rejection. `except` is the index of the entry that may keep its own name, or -1 for none. `name`
// is already written when a later test fails, so callers use it only after true.
bool ImgListCommands::checkNewName(const QString& typed, int except, std::string& name) {
    const std::string utf8 = typed.toStdString();
    if (utf8.empty()) {
        message(Tr::tr("IMG的名字不能为空喵！"));
        return false;
    }
    name = vantor::utf8ToGbk(utf8);
    // A character GBK lacks does not survive the way there and back, so a difference after the
    // round trip reveals it before a changed name is stored.
    if (vantor::gbkToUtf8(name) != utf8) {
        message(Tr::tr("名字里有GBK无法表示的字符喵！"));
        return false;
    }
    const auto& entries = context_.document().npk().entries();
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // Names are compared byte for byte in GBK, so two names that differ only in case count as
        // different.
        if (static_cast<int>(k) != except && entries[k].name == name) {
            message(Tr::tr("已经有名为%1的IMG了喵！").arg(typed));
            return false;
        }
    }
    return true;
}

// ---- Single-entry commands ----

void ImgListCommands::extractSelected() {
    const int sel = context_.document().selectedImg();
    if (sel < 0) return;
    const std::string name = vantor::gbkToUtf8(context_.document().npk().entry(sel).name);
    const auto path = context_.platform().saveFileDialog(
        context_.shell().dialogParent(),
        {imgFilterText(), QString::fromStdString(vantor::safeFileName(name)),
         QStringLiteral("IMG")});
    // A cancelled file dialog ends the command without a message.
    if (!path) return;
    const vantor::NpkPack& npk = context_.document().npk();
    int error = 0;
    if (npk.extractEntry(sel, path->toStdString(), &error)) {
        context_.shell().reportSuccess(Tr::tr("保存完毕！已保存为%1。").arg(*path), QString());
        return;
    }
    // `error` stays 0 when the failure did not come with a system error. The entry itself is then
    // examined: either its data runs past the end of the archive, or it is whole and the reading
    // failed.
    const QString why = error != 0 ? Tr::tr("无法写入：%1").arg(systemErrorText(error))
                        : !npk.entryWhole(static_cast<std::uint32_t>(sel))
                            ? Tr::tr("IMG数据不完整，超出了NPK文件末尾")
                            : Tr::tr("无法从NPK文件读出这个IMG（文件被别的程序改动了吗？）");
    // Both values go in with a single arg() call, so a "%2" within the path is not mistaken for
    // the second marker.
    message(Tr::tr("保存失败！\n%1\n%2").arg(*path, why), QString());
}

void ImgListCommands::openInsert() {
    insertImgDialog_->present();
}

bool ImgListCommands::insert(int position, const vantor::ImgFile& img, const QString& typedName) {
    if (refused()) return false;
    std::string name;
    // A new entry has no index yet, hence -1: every existing name counts as taken.
    if (!checkNewName(typedName, -1, name)) return false;
    const bool ok = context_.document().insertEntries(position, {{img, name}}, Tr::tr("插入IMG"));
    if (ok)
        context_.shell().reportSuccess(Tr::tr("插入完毕！"), QString());
    else
        message(Tr::tr("插入失败！"), QString());
    return ok;
}

void ImgListCommands::deleteSelected() {
    const int sel = context_.document().selectedImg();
    if (sel < 0) return;
    if (refused()) return;
    EditorDocument& doc = context_.document();
    const QString caption = Tr::tr("删除IMG");
    // The entry before becomes the selected one, loaded, so a later confirm cannot write the
    // deleted IMG into its neighbour; its unconfirmed change goes with it.
    auto step = std::make_unique<CompoundStep>(doc, caption);
    step->add(std::make_unique<RemoveEntries>(doc, caption, std::vector{sel}));
    // Runs after the removal, so sel - 1 still names the entry in front of the gap: removing entry
    // 3 selects 2, and removing entry 0 gives -1, which stands for no current IMG.
    step->add(std::make_unique<SelectEntryStep>(doc, sel - 1));
    const bool ok = doc.history().push(std::move(step));
    if (!ok) {
        message(Tr::tr("删除失败！"), QString());
        return;
    }
    context_.shell().reportSuccess(Tr::tr("删除完毕！"), QString());
    // The list's mark and selected rows are kept in Selection, apart from the document, so they
    // are set separately and only once the push has succeeded.
    Selection& selection = context_.selection();
    selection.setMark(Selection::List::kImg, sel - 1);
    selection.setSelected(Selection::List::kImg, sel - 1, true);
}

void ImgListCommands::replaceSelected() {
    const int sel = context_.document().selectedImg();
    if (sel < 0) return;
    if (refused()) return;
    const auto path = context_.platform().openFileDialog(
        context_.shell().dialogParent(), {imgFilterText(), QString(), QStringLiteral("IMG")});
    if (!path) return;
    vantor::ImgFile img;
    vantor::ByteStream bytes;
    // The conditions run in order and stop at the first failure: the file must load as an IMG,
    // serialize again, and be taken by the history. The entry thus receives the serialized form of
    // the parsed IMG, not the raw bytes of the file.
    if (!vantor::loadImgFile(path->toStdString(), img) || !vantor::serialize(img, bytes) ||
        !push(Tr::tr("替换IMG"),
              [&](EditorDocument& doc, const QString& caption, CompoundStep& step) {
                  step.add(std::make_unique<ReplaceEntry>(doc, caption, sel, std::move(bytes)));
              })) {
        message(Tr::tr("替换失败！"), QString());
        return;
    }
    context_.shell().reportSuccess(Tr::tr("替换完毕！"), QString());
    context_.selection().setMark(Selection::List::kImg, sel);
}

void ImgListCommands::openRename() {
    const int sel = context_.document().selectedImg();
    if (sel < 0) return;
    renameImgDialog_->present(utf8Name(context_.document().npk().entry(sel).name),
                              context_.shell().dialogPosition());
}

// True means there is nothing left to correct, which includes the cases of no current entry and an
// unchanged name. False comes from a busy archive, a rejected name or a failed renameEntry.
bool ImgListCommands::renameSelected(const QString& typedName) {
    const int sel = context_.document().selectedImg();
    if (sel < 0) return true;
    if (refused()) return false;
    std::string name;
    // `sel` is exempt from the duplicate test; otherwise confirming the dialog with the old name
    // would report the entry as its own duplicate.
    if (!checkNewName(typedName, sel, name)) return false;
    if (context_.document().npk().entry(sel).name == name) return true;
    return context_.document().renameEntry(sel, name);
}

// Without a current entry i is -1, and a step of +1 would aim at row 0; moveEntryRow stops that by
// testing i itself.
void ImgListCommands::move(int step) {
    const int i = context_.document().selectedImg();
    moveEntryRow(i, i + step);
}

void ImgListCommands::moveEntryRow(int i, int to) {
    // The bounds come before refused(), so a move beyond either end stays silent instead of
    // showing the busy message.
    if (i < 0 || to < 0 || to >= static_cast<int>(context_.document().npk().count())) return;
    if (refused()) return;
    if (!context_.document().moveEntry(i, to)) return;
    // The selection holds row numbers, not entries, so the moved entry's row is exchanged by hand:
    // a selection of {2} moved from 2 to 3 becomes {3}, and the mark follows it.
    Selection::Rows rows = context_.selection().of(Selection::List::kImg);
    rows.selected.removeAll(i);
    rows.selected.append(to);
    rows.mark = to;
    context_.selection().set(Selection::List::kImg, std::move(rows));
}

namespace {

// The replace step that blanks every frame of entry `index`; nullptr, with the reason in `why`,
// when the entry is no IMG or a damaged one.
std::unique_ptr<DocumentCommand> blankStep(EditorDocument& doc, int index, const QString& caption,
                                           QString& why) {
    // Works on a copy parsed from the archive entry. Nothing in the document changes until the
    // returned step is pushed.
    vantor::ImgFile img;
    if (!doc.npk().loadEntryImg(static_cast<std::uint32_t>(index), img)) {
        why = Tr::tr("无法读取这个IMG喵！");
        return nullptr;
    }
    // A damaged IMG is turned away before anything in the copy is altered, and the message names
    // its defect.
    if (!vantor::editableInPlace(img)) {
        why = damagedImgText(vantor::imgDefect(img));
        return nullptr;
    }
    if (!vantor::blankAllFrames(img)) {
        why = Tr::tr("未识别的版本啊！");
        return nullptr;
    }
    vantor::ByteStream bytes;
    vantor::serialize(img, bytes);
    return std::make_unique<ReplaceEntry>(doc, caption, index, std::move(bytes));
}

}  // namespace

// Gathers what `build` adds into one step and pushes it. `build` reports failure by adding
// nothing: the step stays empty, nothing reaches the history and the result is false. It runs
// before push() returns, so it may capture the caller's locals by reference.
bool ImgListCommands::push(
    const QString& caption,
    const std::function<void(EditorDocument&, const QString&, CompoundStep&)>& build) {
    EditorDocument& doc = context_.document();
    auto step = std::make_unique<CompoundStep>(doc, caption);
    build(doc, caption, *step);
    if (step->empty()) return false;
    // An unedited selected IMG shows what the step made of its entry; an edited one stays.
    const int sel = context_.document().selectedImg();
    // Added only after the test for emptiness; placed before it, the reselection alone would make
    // every step look filled. It also has to follow the edits, so that it loads the entry as they
    // leave it.
    if (sel >= 0 && !context_.document().imgModified())
        step->add(std::make_unique<SelectEntryStep>(doc, sel));
    return doc.history().push(std::move(step));
}

void ImgListCommands::blankSelected() {
    const int sel = context_.document().selectedImg();
    if (sel < 0) return;
    if (refused()) return;
    QString why;
    const bool ok =
        push(Tr::tr("隐藏贴图数据"),
             [sel, &why](EditorDocument& doc, const QString& caption, CompoundStep& step) {
                 if (auto blank = blankStep(doc, sel, caption, why)) step.add(std::move(blank));
             });
    if (!ok) {
        // `why` is filled by blankStep when it yields no step, and names the reason the entry
        // could not be blanked.
        if (!why.isEmpty()) message(why);
        return;
    }
    context_.shell().reportSuccess(Tr::tr("已隐藏该IMG内所有贴图！"), Tr::tr("提示喵"));
}

void ImgListCommands::openConvert() {
    const int sel = context_.document().selectedImg();
    if (sel < 0) return;
    vantor::ImgFile img;
    context_.document().npk().loadEntryImg(static_cast<std::uint32_t>(sel), img);
    // The dialog is reused, so the choice greyed out at the last opening has to be enabled again
    // first.
    for (const std::uint32_t version : ConvertVersionDialog::kVersions) {
        convertDialog_->choice(version)->setEnabled(true);
        convertDialog_->choice(version)->setChecked(false);
    }
    // The IMG's own version is greyed out and another one preselected: version 2 proposes 4, while
    // 4, 5 and 6 propose 2.
    switch (img.version) {
        case 2:
            convertDialog_->choice(2)->setEnabled(false);
            convertDialog_->click(4);
            break;
        case 4:
        case 5:
        case 6:
            convertDialog_->choice(img.version)->setEnabled(false);
            convertDialog_->click(2);
            break;
        default:
            message(Tr::tr("未识别的版本啊！"), Tr::tr("提示"));
            break;
    }
    convertDialog_->move(context_.shell().dialogPosition());
    convertDialog_->show();
}

// Copies what the conversion needs on this thread, converts in a worker and returns an `apply`
// closure that puts the result into the document as one step. `d` stays valid in between because
// the other edits here ask refused() first.
void ImgListCommands::startConversion(std::uint32_t version) {
    const int d = context_.document().selectedImg();
    if (d < 0) return;
    // A conversion already running is refused by the worker protocol with its own message.
    if (!context_.busy().convert && refused()) return;
    // The worker converts an archive of its own, so it never reads the document: entry d's
    // bytes, and every other entry by name only (a split picks names no entry has).
    const auto index = static_cast<std::uint32_t>(d);
    auto source = std::make_shared<vantor::NpkPack>();
    source->create();
    {
        vantor::NpkBatchEdit batch(*source);
        for (std::uint32_t k = 0; k < context_.document().npk().count(); ++k)
            source->insertBytes(
                k, k == index ? context_.document().npk().entryBytes(k) : vantor::ByteStream(),
                context_.document().npk().entry(k).name);
    }
    // Counted before the conversion, since a split changes the number of entries in `source` but
    // not how many lie behind d.
    const std::uint32_t othersAfter = context_.document().npk().count() - index - 1;
    EditorDocument& doc = context_.document();
    // Read here: the settings dialog changes it on this thread.
    const vantor::Dxt5Quality quality = context_.settings().dxt5Quality;
    startArchiveWorker(WorkerKind::kConvert, [this, &doc, d, version, source, quality,
                                              othersAfter](const ProgressContext& context) {
        vantor::ImgFile original;
        const auto entry = static_cast<std::uint32_t>(d);
        // The version has to be read before converting, because the entry is rewritten by it. Only
        // a version 6 source is treated as a split that may yield several entries.
        const bool split = source->loadEntryImg(entry, original) && original.version == 6;
        std::int32_t frame = -1;
        vantor::ConversionOptions options{.dxt5Quality = quality};
        // Captures `options` by reference, so the second call below sees reduceColours without
        // being built anew.
        auto convert = [&] {
            return vantor::convertEntry(
                *source, entry, version, options,
                [&context](std::uint32_t k, std::uint32_t n) {
                    // The count is shifted down by one for the progress display: k = 1 of n = 8 is
                    // passed on as step 0 of 8.
                    context.step(static_cast<int>(k) - 1, static_cast<int>(n));
                },
                &frame);
        };
        auto result = convert();
        // A second attempt is made only after a palette overflow and a yes. On a no, `result`
        // keeps the overflow and the switch reports it.
        if (result == vantor::ConversionResult::kPaletteOverflow && askToReduceColours(context)) {
            options.reduceColours = true;
            result = convert();
        }
        const QString fail = Tr::tr("提示");
        // Every result except kDone returns an outcome with an empty first member, so the document
        // stays as it was and only the message appears.
        switch (result) {
            case vantor::ConversionResult::kDone:
                break;
            case vantor::ConversionResult::kNoPalettes:
                return WorkerOutcome{{}, Tr::tr("转换失败，没有调色板数据！"), fail, {}};
            case vantor::ConversionResult::kUnreadableFrame:
                return WorkerOutcome{{}, Tr::tr("转换失败，第%1帧无法解码！").arg(frame), fail, {}};
            case vantor::ConversionResult::kNotAnImg:
                return WorkerOutcome{{}, Tr::tr("未识别的版本啊！"), fail, {}};
            case vantor::ConversionResult::kTooLarge:
                return WorkerOutcome{{}, Tr::tr("转换失败，NPK文件将超过4GB喵！"), fail, {}};
            case vantor::ConversionResult::kPaletteOverflow:
                return WorkerOutcome{{}, Tr::tr("转换失败，颜色表溢出！"), fail, {}};
            case vantor::ConversionResult::kDamagedSource:
                // A rebuild would drop the bytes the damaged IMG keeps.
                return WorkerOutcome{
                    {}, Tr::tr("转换失败，这个IMG已损坏，转换会丢失数据喵！"), fail, {}};
            case vantor::ConversionResult::kTooManyPixels:
                return WorkerOutcome{
                    {}, Tr::tr("转换失败，这个IMG已损坏：帧声明的像素远超其数据！"), fail, {}};
        }
        std::vector<HeldEntry> converted;
        // The entries behind d mark where the converted ones end. With 10 entries and d = 3,
        // othersAfter is 6; if a split leaves 12 entries in `source`, k runs from 3 up to but not
        // including 12 - 6 = 6 and collects entries 3, 4 and 5.
        for (std::uint32_t k = entry; k < source->count() - othersAfter; ++k)
            converted.push_back({source->entryBytes(k), source->entry(k).name});
        // Holds its own copy of the converted bytes and names, so it does not depend on the
        // worker's locals, which are gone once the outcome has been returned.
        auto apply = [this, &doc, d, split, converted] {
            const QString caption = Tr::tr("转换IMG版本");
            auto step = std::make_unique<CompoundStep>(doc, caption);
            // A split may put several entries in place of one, so the old entry is removed and the
            // new ones are inserted at the same index. Otherwise there is a single result, and
            // replacing the entry is enough.
            if (split) {
                step->add(std::make_unique<RemoveEntries>(doc, caption, std::vector{d}));
                step->add(std::make_unique<InsertEntries>(doc, caption, d, converted));
            } else {
                step->add(std::make_unique<ReplaceEntry>(doc, caption, d, converted[0].bytes));
            }
            // The converted entry becomes the current IMG.
            step->add(std::make_unique<SelectEntryStep>(doc, d));
            if (!doc.history().push(std::move(step))) return;
            context_.selection().setMark(Selection::List::kImg, d);
        };
        return WorkerOutcome{apply, Tr::tr("转换完毕！"), Tr::tr("提示喵"), {}};
    });
}

// Called from within the conversion worker, so the message box is not opened directly: it is
// passed as a closure to context.ask, whose answer decides whether a second attempt is made.
bool ImgListCommands::askToReduceColours(const ProgressContext& context) {
    return context.ask([this] {
        return context_.platform().showMessage(
                   context_.shell().dialogParent(), Tr::tr("颜色超过256种，要减少颜色喵？"),
                   Tr::tr("提示喵"), MessageButtons::kYesNo) == MessageResult::kYes;
    });
}

// ---- Selection and the commands on all selected entries ----

void ImgListCommands::selectAll() {
    // Starts from the present rows instead of an empty value, so the mark is kept while the
    // selection is rebuilt.
    Selection::Rows rows = context_.selection().of(Selection::List::kImg);
    rows.selected.clear();
    for (std::uint32_t row = 0; row < context_.document().npk().count(); ++row)
        rows.selected.append(static_cast<int>(row));
    context_.selection().set(Selection::List::kImg, std::move(rows));
}

void ImgListCommands::invertSelection() {
    Selection::Rows rows = context_.selection().of(Selection::List::kImg);
    // Takes the old selection out and leaves an empty list to fill. With 5 entries, {1, 3} becomes
    // {0, 2, 4}; old rows outside the archive simply vanish.
    const QList<int> was = std::exchange(rows.selected, {});
    for (std::uint32_t row = 0; row < context_.document().npk().count(); ++row) {
        if (!was.contains(static_cast<int>(row))) rows.selected.append(static_cast<int>(row));
    }
    context_.selection().set(Selection::List::kImg, std::move(rows));
}

void ImgListCommands::deleteAllSelected(bool ask) {
    const std::vector<int> rows = selectedEntries();
    if (rows.empty()) return;
    if (refused()) return;
    if (ask) {
        const QString question = Tr::tr("删除选定的%n个IMG喵？", nullptr, static_cast<int>(rows.size()));
        if (context_.platform().showMessage(context_.shell().dialogParent(), question,
                                            Tr::tr("提示喵"),
                                            MessageButtons::kYesNo) != MessageResult::kYes)
            return;
        // Deleting just the current entry takes the path of the single command, which makes the
        // entry before it current. The general path below leaves no current IMG.
        if (rows.size() == 1 && rows.front() == context_.document().selectedImg()) {
            deleteSelected();
            return;
        }
    }
    EditorDocument& doc = context_.document();
    const QString caption = Tr::tr("删除所有选定IMG");
    auto step = std::make_unique<CompoundStep>(doc, caption);
    // The rows are numbered as the archive stands before the deletion, so they go into one
    // RemoveEntries together. With separate removals, taking out row 1 would turn row 4 into row
    // 3.
    step->add(std::make_unique<RemoveEntries>(doc, caption, rows));
    // The current entry may be among the deleted ones, so the step ends with none selected.
    step->add(std::make_unique<SelectEntryStep>(doc, -1));
    if (!doc.history().push(std::move(step))) return;
    context_.selection().setMark(Selection::List::kImg, -1);
    context_.shell().reportSuccess(Tr::tr("全部删除完毕！"), Tr::tr("提示喵"));
}

void ImgListCommands::blankAllSelected() {
    if (refused()) return;
    const std::vector<int> rows = selectedEntries();
    // From here on this list hides the member function refused(), so the busy test has to stand
    // above it.
    QStringList refused;
    // An entry that cannot be blanked does not stop the others: its name and reason are collected,
    // while the remaining ones are blanked together in one step.
    push(Tr::tr("隐藏所有选定IMG数据"),
         [&rows, &refused](EditorDocument& doc, const QString& caption, CompoundStep& step) {
             for (const int row : rows) {
                 QString why;
                 if (auto blank = blankStep(doc, row, caption, why))
                     step.add(std::move(blank));
                 else
                     refused += Tr::tr("%1：%2").arg(
                         entryDisplayName(doc.npk().entry(static_cast<std::uint32_t>(row)).name),
                         why);
             }
         });
    if (refused.isEmpty()) {
        context_.shell().reportSuccess(Tr::tr("全部隐藏完毕！"), Tr::tr("提示喵"));
        return;
    }
    message(Tr::tr("%n个IMG没有隐藏喵：\n%1", nullptr, static_cast<int>(refused.size())).arg(refused.join(u'\n')));
}

void ImgListCommands::extractAllSelected() {
    const std::vector<int> rows = selectedEntries();
    const vantor::ExtractionPlace place = extractionPlaceOf(context_);
    std::vector<std::uint32_t> indices;
    // Runs parallel to `indices`: position n in both describes the same entry.
    std::vector<std::string> names;
    for (const int row : rows) {
        indices.push_back(static_cast<std::uint32_t>(row));
        names.push_back(vantor::gbkToUtf8(context_.document().npk().entry(row).name));
    }
    vantor::ExtractionLog log;
    // hardware_concurrency() may return 0 when the number is unknown, so at least one thread is
    // requested.
    const vantor::ExtractionCounts counts =
        vantor::extractEntryFiles(context_.document().npk(), indices, names, place,
                                  std::max(1u, std::thread::hardware_concurrency()), {}, &log);
    const std::string folder = vantor::npkFolder(place);
    if (log.skipped.empty()) {
        message(Tr::tr("全部提取完毕！已保存到%1了喵！").arg(QString::fromStdString(folder)));
        return;
    }
    std::vector<FailedFile> failed;
    // s.job is a position in the list of jobs, not an archive row: with rows {4, 9}, job 1 is the
    // entry at row 9, and its name is names[1].
    for (const vantor::SkippedFiles& s : log.skipped)
        failed.push_back({names[s.job], s.why});
    message(manyExtractionText(folder, counts.written, failed, false));
}

// ---- Mix plans ----

void ImgListCommands::sortByAvatarNames() {
    // Sorting applies only to a mix plan that has entries; otherwise the command ends silently.
    if (!context_.document().mixPlanMode() || context_.document().npk().count() == 0) return;
    if (refused()) return;
    // The worker sees only the names: an archive of them without bytes.
    auto names = std::make_shared<vantor::NpkPack>();
    names->create();
    for (std::uint32_t k = 0; k < context_.document().npk().count(); ++k)
        names->insertBytes(k, vantor::ByteStream(), context_.document().npk().entry(k).name);
    EditorDocument& doc = context_.document();
    // Taken together with the names, so the posted closure can tell whether the order still fits
    // the archive.
    const std::uint64_t revision = doc.revision();
    // This worker is started without startArchiveWorker, so the counter is raised here and lowered
    // in the posted closure.
    ++archiveWorkers_;
    context_.workers().start([this, &doc, names, revision](std::stop_token) {
        // order[k] is the old index of the entry that belongs at place k.
        std::vector<std::uint32_t> order = vantor::avatarSortOrder(*names);
        context_.workers().post([this, &doc, revision, order = std::move(order)] {
            // Stands before the revision test, so a discarded result releases the archive as well.
            --archiveWorkers_;
            if (doc.revision() != revision) return;  // the archive changed meanwhile
            const QString caption = Tr::tr("按IMG装扮名自动排序");
            auto compound = std::make_unique<CompoundStep>(doc, caption);
            // Each place k receives its entry by one move from where it stands now.
            std::vector<std::uint32_t> now(order.size());
            for (std::uint32_t k = 0; k < now.size(); ++k)
                now[k] = k;
            // `now` lists the old indices in their present order. For order {2, 0, 1}, place 0
            // finds entry 2 at position 2 and moves it to the front; `now` becomes {2, 0, 1}, and
            // places 1 and 2 need no move.
            for (std::uint32_t k = 0; k < order.size(); ++k) {
                // The places before k are settled, so the search starts at k, and `at` can never
                // be smaller than k.
                const auto at = static_cast<std::uint32_t>(
                    std::find(now.begin() + k, now.end(), order[k]) - now.begin());
                if (at == k) continue;
                compound->add(
                    std::make_unique<MoveEntry>(doc, static_cast<int>(at), static_cast<int>(k)));
                // Repeats the move on `now`. Each later MoveEntry runs on the archive as the
                // earlier ones left it, so its positions must be counted in that state.
                now.erase(now.begin() + at);
                now.insert(now.begin() + k, order[k]);
            }
            // An archive already in order yields no moves, and then no step enters the history.
            if (!compound->empty()) doc.history().push(std::move(compound));
        });
    });
}

void ImgListCommands::merge() {
    if (!context_.document().mixPlanMode() || context_.document().npk().count() == 0) return;
    if (refused()) return;
    // The worker merges a copy of the archive, so it does not read the document while it runs.
    auto layers = std::make_shared<vantor::NpkPack>(context_.document().npk());
    EditorDocument& doc = context_.document();
    startArchiveWorker(WorkerKind::kMerge, [&doc, layers](const ProgressContext& context) {
        auto merged = std::make_shared<vantor::ImgFile>();
        std::int32_t frame = -1;
        std::vector<vantor::MergePlaceholder> placeholders;
        const auto result = vantor::mergeMixPlan(
            *layers, *merged,
            [&context](std::uint32_t step, std::uint32_t count) {
                context.step(static_cast<int>(step) - 1, static_cast<int>(count));
            },
            &frame, &placeholders);
        if (result == vantor::MergeResult::kPictureTooLarge) {
            return WorkerOutcome{
                {}, Tr::tr("拼合失败，第%1帧太大了喵！").arg(frame), Tr::tr("提示喵"), {}};
        }
        if (result != vantor::MergeResult::kDone) return WorkerOutcome{};
        // The entry count is read when the closure runs, so the merged IMG is added at the end of
        // the archive as it stands then. Holding `merged` by shared pointer keeps copies of the
        // closure cheap.
        auto apply = [&doc, merged] {
            doc.insertEntries(static_cast<int>(doc.npk().count()),
                              {{*merged, std::string(vantor::kMixedImgName)}}, Tr::tr("执行拼合"));
        };
        // Placeholders do not stop the merge: the same edit is applied, and the report is only
        // added to it.
        if (placeholders.empty()) return WorkerOutcome{apply, QString(), QString(), {}};
        return WorkerOutcome{apply, placeholderReport(placeholders), Tr::tr("提示喵"), {}};
    });
}

void ImgListCommands::compareWithSelected() {
    const int sel = context_.document().selectedImg();
    if (sel < 0) return;
    vantor::ImgFile img;
    // Read from the archive entry, so changes to the current IMG that are not yet confirmed do not
    // take part in the comparison.
    context_.document().npk().loadEntryImg(static_cast<std::uint32_t>(sel), img);
    context_.document().setCompareImg(std::move(img));
    message(Tr::tr("已经将此IMG作为对比IMG了喵！\n通过“IMG对比模式”查看喵！"));
}

void ImgListCommands::confirmAndExtract() {
    // Must come first: extractSelected writes the entry as the archive holds it, so an unconfirmed
    // change would otherwise be absent from the saved file.
    context_.shell().confirmImg();
    if (context_.document().selectedImg() >= 0) extractSelected();
}

}  // namespace vantor::ui
