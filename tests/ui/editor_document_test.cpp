// EditorDocument: every edit is one undoable step; the history holds only what the steps
// changed, within its byte budget; the clean state; stale worker results.

#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "containers/entry_commands.h"
#include "containers/img_editing.h"
#include "scripted_platform.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/commands/compound_step.h"
#include "ui/document/document_command.h"
#include "ui/document/editor_document.h"
#include "ui/document/insert_entries.h"
#include "ui/document/move_entry.h"
#include "ui/document/remove_entries.h"
#include "ui/main_window/main_window.h"
#include "ui/workers/progress_worker.h"
#include "ui_test_support.h"

namespace vantor::ui {
namespace {

using test::Loaded;

// What must come back byte for byte: the serialised archive, the current IMG and the flags.
struct DocumentState {
    // Both archives and IMGs are compared in serialised form, so a difference anywhere in the
    // stored bytes fails a test, not just one in a field that somebody thought to check.
    std::string archive;
    std::string currentImg;
    bool imgModified;
    bool npkModified;
    int selectedImg;
    QString imgPath;

    // The defaulted comparison covers every member, so a field added here is checked by all the
    // undo tests without further work.
    bool operator==(const DocumentState&) const = default;
};

// Copies the bytes out, so the result outlives the stream and can be compared with EXPECT_EQ.
std::string contentOf(const ByteStream& s) {
    return std::string(s.bytes().begin(), s.bytes().end());
}

// Takes a snapshot by saving the archive and the current IMG into separate streams. An unconfirmed
// change shows in the second and not in the first. The undo history is not part of the snapshot,
// so tests check step counts and captions on their own.
DocumentState StateOf(const EditorDocument& doc) {
    ByteStream archive, img;
    doc.npk().save(archive);
    serialize(doc.currentImg(), img);
    return {contentOf(archive), contentOf(img),    doc.imgModified(),
            doc.npkModified(),  doc.selectedImg(), doc.imgPath()};
}

// The three entries have different IMG versions (2, 4 and 6), so the version of the current IMG
// tells which entry is loaded.
NpkPack ThreeEntries() {
    return test::ArchiveOf({{"sprite/a.img", Loaded(vantor::test::sampleV2Img())},
                            {"sprite/b.img", Loaded(vantor::test::sampleV4Img())},
                            {"sprite/c.img", Loaded(vantor::test::sampleV6Img())}});
}

// Works on an IMG loaded from the pack, which is const here and keeps its entry. The result
// reaches the document only when a caller passes it to replaceEntry. The entry index must be
// valid, since the load result is not looked at.
ImgFile Blanked(const NpkPack& pack, std::uint32_t entry) {
    ImgFile img;
    pack.loadEntryImg(entry, img);
    blankAllFrames(img);
    return img;
}

// The returned bool matters: when the function given to editCurrentImg returns false, the edit
// counts as refused and no step is recorded.
bool RemoveFirstFrame(ImgFile& img) {
    return removeFrame(img, 0);
}

// Runs each case through the same cycle on a fresh document: snapshot, edit, undo, redo, then undo
// everything. Comparing whole snapshots also catches an undo that restores the archive but forgets
// the selection, the path or a modified flag.
TEST(EditorDocument, EveryEditUndoesAndRedoesByteForByte) {
    struct Case {
        // Shown through SCOPED_TRACE, so a failure inside the shared loop names its case.
        const char* name;
        QString caption;                              // of the step the edit records
        std::function<void(EditorDocument&)> before;  // edits that come first
        // Returns whether the edit was recorded. It must add exactly one step, and that step must
        // carry the caption given above.
        std::function<bool(EditorDocument&)> edit;
    };
    // Every edit command of the document joins this table: do, undo, redo, undo all.
    const Case cases[] = {
        {"change the current IMG", QStringLiteral("删除贴图"), nullptr,
         [](EditorDocument& d) {
             return d.editCurrentImg(QStringLiteral("删除贴图"), RemoveFirstFrame);
         }},
        {"confirm the current IMG", QStringLiteral("确认当前修改"),
         [](EditorDocument& d) { d.editCurrentImg(QStringLiteral("删除贴图"), RemoveFirstFrame); },
         [](EditorDocument& d) { return d.confirmImg(); }},
        {"replace an entry", QStringLiteral("隐藏贴图数据"), nullptr,
         [](EditorDocument& d) {
             return d.replaceEntry(1, Blanked(d.npk(), 1), QStringLiteral("隐藏贴图数据"));
         }},
        {"insert entries", QStringLiteral("插入IMG"), nullptr,
         [](EditorDocument& d) {
             // Two entries go in through one call, which must still count as a single step.
             return d.insertEntries(0,
                                    {{Loaded(vantor::test::sampleV2Img()), "x.img"},
                                     {Loaded(vantor::test::sampleV4Img()), "y.img"}},
                                    QStringLiteral("插入IMG"));
         }},
        {"remove entries, the selected one among them", QStringLiteral("删除IMG"), nullptr,
         [](EditorDocument& d) {
             // The indices are deliberately out of order, and the list includes entry 0, which is
             // the selected one after opening. Undo therefore has to restore positions as well as
             // the selection.
             return d.removeEntries({2, 0}, QStringLiteral("删除IMG"));
         }},
        {"rename an entry", QStringLiteral("重命名"), nullptr,
         [](EditorDocument& d) { return d.renameEntry(0, "sprite/renamed.img"); }},
        {"move an entry", QStringLiteral("移动"), nullptr,
         [](EditorDocument& d) { return d.moveEntry(0, 2); }},
        {"several steps as one: an entry split in two", QStringLiteral("转换IMG版本"), nullptr,
         [](EditorDocument& d) {
             const QString caption = QStringLiteral("转换IMG版本");
             std::vector<HeldEntry> parts(2);
             // Both parts hold the stored bytes of entry 0, named sprite/c0.img and sprite/c1.img.
             // Valid content is enough here; it need not come from the entry being removed.
             for (std::uint32_t k = 0; k < 2; ++k)
                 parts[k] = {d.npk().entryBytes(0), "sprite/c" + std::to_string(k) + ".img"};
             auto step = std::make_unique<CompoundStep>(d, caption);
             // Order matters: removing entry 2 leaves entries 0 and 1, so inserting at 2 then puts
             // both parts at the end of the archive.
             step->add(std::make_unique<RemoveEntries>(d, caption, std::vector{2}));
             step->add(std::make_unique<InsertEntries>(d, caption, 2, std::move(parts)));
             return d.history().push(std::move(step));
         }},
        {"several steps as one: a reorder", QStringLiteral("排序"), nullptr,
         [](EditorDocument& d) {
             auto step = std::make_unique<CompoundStep>(d, QStringLiteral("排序"));
             // The second move counts positions as the first one leaves them: a, b, c becomes c,
             // a, b, and moving 2 to 1 then gives c, b, a.
             step->add(std::make_unique<MoveEntry>(d, 2, 0));
             step->add(std::make_unique<MoveEntry>(d, 2, 1));
             return d.history().push(std::move(step));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorDocument doc;
        doc.openArchive(ThreeEntries(), QStringLiteral("three.npk"), false);
        // Two snapshots are kept: this one for undoing everything, and a later one for undoing
        // only the edit. They differ when a case has a preparing edit, as the confirm case does.
        const DocumentState opened = StateOf(doc);
        EXPECT_FALSE(opened.imgModified);
        EXPECT_FALSE(opened.npkModified);
        if (c.before) c.before(doc);
        const DocumentState before = StateOf(doc);
        // Counted after the preparing edit: the confirm case starts from 1 step and must end with
        // 2, the others go from 0 to 1.
        const int steps = doc.history().count();
        const std::uint64_t revision = doc.revision();

        ASSERT_TRUE(c.edit(doc));
        const DocumentState after = StateOf(doc);
        // Without this check an edit that changed nothing would pass the undo and redo comparisons
        // below.
        EXPECT_NE(after, before);
        EXPECT_EQ(doc.history().count(), steps + 1);  // one step, however many entries
        EXPECT_EQ(doc.history().stack().undoText(), c.caption);
        EXPECT_GT(doc.revision(), revision);

        doc.history().stack().undo();
        EXPECT_EQ(StateOf(doc), before);
        doc.history().stack().redo();
        EXPECT_EQ(StateOf(doc), after);

        // Also takes back the preparing edit, so the document must reach the state it was opened
        // in, with the history clean again.
        while (doc.history().stack().canUndo())
            doc.history().stack().undo();
        EXPECT_EQ(StateOf(doc), opened);
        EXPECT_TRUE(doc.history().isClean());
    }
}

// Steps must work on the entry they were made on, whichever IMG is current when they are undone or
// redone.
TEST(EditorDocument, UndoReturnsToTheImgTheEditWasMadeOn) {
    EditorDocument doc;
    doc.openArchive(ThreeEntries(), QStringLiteral("three.npk"), false);
    const DocumentState opened = StateOf(doc);
    ASSERT_TRUE(doc.editCurrentImg(QStringLiteral("删除贴图"), RemoveFirstFrame));
    const DocumentState edited = StateOf(doc);
    // Confirming moves the edited IMG into the archive as a second step, so the history now holds
    // the edit and then the confirm.
    ASSERT_TRUE(doc.confirmImg());
    const DocumentState confirmed = StateOf(doc);

    // Another IMG is selected; undoing the confirm brings entry 0 back as the unconfirmed IMG.
    doc.loadImg(1);
    // Entry 1 is the version 4 sample, so this proves that the selection really moved before the
    // undo.
    EXPECT_EQ(doc.currentImg().version, 4u);
    doc.history().stack().undo();
    // The snapshot includes the selected index, so the undo has to go back to entry 0 and not
    // merely restore its bytes.
    EXPECT_EQ(StateOf(doc), edited);
    // Discarded and left again: the edit itself still undoes and redoes on entry 0.
    doc.discardImgChanges();
    doc.loadImg(2);
    doc.history().stack().undo();
    EXPECT_EQ(StateOf(doc), opened);
    doc.loadImg(1);
    // The first redo repeats the frame removal and the second the confirm, both starting while
    // entry 1 is selected.
    doc.history().stack().redo();
    doc.history().stack().redo();
    EXPECT_EQ(StateOf(doc), confirmed);
}

// Each call is invalid in its own way, and each must return false and leave the history empty.
TEST(EditorDocument, RefusedEditsRecordNothing) {
    EditorDocument doc;
    doc.openArchive(ThreeEntries(), QStringLiteral("three.npk"), false);
    const DocumentState opened = StateOf(doc);
    EXPECT_FALSE(doc.editCurrentImg(QStringLiteral("删除贴图"),
                                    [](ImgFile& img) { return removeFrame(img, 99); }));
    // With three entries the valid indices are 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(doc.renameEntry(3, "x.img"));
    EXPECT_FALSE(doc.moveEntry(0, 3));
    // Both indices lie outside the archive, one on each side, so nothing is left to remove.
    EXPECT_FALSE(doc.removeEntries({-1, 3}, QStringLiteral("删除IMG")));
    EXPECT_FALSE(doc.insertEntries(0, {}, QStringLiteral("插入IMG")));
    doc.setSelectedImg(-1);
    // With no entry selected there is nowhere to write the current IMG.
    EXPECT_FALSE(doc.confirmImg());
    EXPECT_EQ(doc.history().count(), 0);
    // Only the archive is compared, because clearing the selection above has already changed other
    // parts of the snapshot.
    EXPECT_EQ(StateOf(doc).archive, opened.archive);
}

TEST(EditorDocument, AStepTheArchiveRefusesIsNotRecorded) {
    // As a step past the format's 4 GiB limit fails.
    class Refused : public DocumentCommand {
      public:
        explicit Refused(EditorDocument& d) : DocumentCommand(d, QStringLiteral("替换")) {}
        // Pushing a command onto a QUndoStack runs its redo, so the failure is reported during the
        // push itself.
        void redo() override { fail(); }
        // A failed step changed nothing, so undoing it would damage the document; any call here
        // fails the test.
        void undo() override { ADD_FAILURE() << "undo of a step never done"; }
        std::uint64_t byteCost() const override { return 0; }
    };
    EditorDocument doc;
    doc.openArchive(ThreeEntries(), QStringLiteral("three.npk"), false);
    ASSERT_TRUE(doc.renameEntry(0, "one.img"));
    // The push returns false and the refused step leaves the stack, so the earlier rename is again
    // the step to undo.
    EXPECT_FALSE(doc.history().push(std::make_unique<Refused>(doc)));
    EXPECT_EQ(doc.history().count(), 1);
    EXPECT_EQ(doc.history().stack().undoText(), QStringLiteral("重命名"));
    doc.history().stack().undo();
    // Undoing the rename reaches the opened state, which shows that the refused step did not
    // disturb the clean mark.
    EXPECT_FALSE(doc.hasUnsavedWork());
}

TEST(EditorDocument, SavingMarksTheCleanStateAndOpeningClearsTheHistory) {
    EditorDocument doc;
    doc.openArchive(ThreeEntries(), QStringLiteral("three.npk"), false);
    ASSERT_TRUE(doc.renameEntry(0, "one.img"));
    ASSERT_TRUE(doc.renameEntry(1, "two.img"));
    EXPECT_TRUE(doc.hasUnsavedWork());
    // The clean mark now sits after two steps. Undoing to one step leaves it, and redoing to two
    // returns to it.
    doc.markSaved(QStringLiteral("saved.npk"));
    EXPECT_FALSE(doc.hasUnsavedWork());
    doc.history().stack().undo();  // behind the saved state
    EXPECT_TRUE(doc.npkModified());
    doc.history().stack().redo();  // back on it
    EXPECT_FALSE(doc.npkModified());
    EXPECT_TRUE(doc.history().isClean());

    // A change of the current IMG alone leaves the archive as saved.
    ASSERT_TRUE(doc.editCurrentImg(QStringLiteral("删除贴图"), RemoveFirstFrame));
    // The archive flag and the unsaved-work answer part here: an unconfirmed IMG counts as unsaved
    // work although the archive still matches the saved file.
    EXPECT_FALSE(doc.npkModified());
    EXPECT_TRUE(doc.hasUnsavedWork());

    doc.newArchive(false);
    EXPECT_EQ(doc.history().count(), 0);
    EXPECT_FALSE(doc.hasUnsavedWork());
    EXPECT_FALSE(doc.history().stack().canUndo());
}

// 1,000 entries, 1,000 single-entry edits: the history holds the replaced entries, never a
// copy of the archive.
class ManyEdits : public ::testing::Test {
  protected:
    static constexpr std::uint32_t kEntries = 1000;

    // All entries are built from the same sample, so they have equal lengths; the budget test
    // relies on this when it measures entry 0 alone.
    void SetUp() override {
        std::vector<std::pair<std::string, ImgFile>> entries;
        for (std::uint32_t i = 0; i < kEntries; ++i)
            entries.emplace_back("e" + std::to_string(i) + ".img",
                                 Loaded(vantor::test::sampleV2Img()));
        doc.openArchive(test::ArchiveOf(entries), QStringLiteral("many.npk"), false);
        ByteStream bytes;
        doc.npk().save(bytes);
        original = contentOf(bytes);
    }
    // Entry i blanked: one small edit.
    void edit(std::uint32_t i) {
        // Read before the replacement, because afterwards the entry has the length of the blanked
        // IMG.
        replaced += doc.npk().entry(i).length;
        ASSERT_TRUE(doc.replaceEntry(static_cast<int>(i), Blanked(doc.npk(), i),
                                     QStringLiteral("隐藏贴图数据")));
    }

    EditorDocument doc;
    // The archive as serialised before any edit, for comparison once everything is undone.
    std::string original;
    std::uint64_t replaced = 0;  // bytes of the entries the edits replaced
};

TEST_F(ManyEdits, TheHistoryHoldsOnlyTheChangedEntries) {
    for (std::uint32_t i = 0; i < kEntries; ++i)
        edit(i);
    EXPECT_EQ(doc.history().count(), static_cast<int>(kEntries));
    // An exact match: each step is charged for the bytes of the entry it replaced and for nothing
    // else.
    EXPECT_EQ(doc.history().bytes(), replaced);
    EXPECT_LT(doc.history().bytes(), original.size());

    while (doc.history().stack().canUndo())
        doc.history().stack().undo();
    ByteStream bytes;
    doc.npk().save(bytes);
    EXPECT_EQ(contentOf(bytes), original);
    EXPECT_FALSE(doc.hasUnsavedWork());
    // Undone, each step holds the blanked entry it can redo, and nothing more.
    std::uint64_t blanked = 0;
    // The document holds the original entries again, so blanking them once more yields the same
    // bytes the edits had put in. Their sum is what the undone steps should be holding.
    for (std::uint32_t i = 0; i < kEntries; ++i) {
        ByteStream b;
        serialize(Blanked(doc.npk(), i), b);
        blanked += b.length();
    }
    EXPECT_EQ(doc.history().bytes(), blanked);

    // A new step discards the undone ones and what they held.
    replaced = 0;
    // All 1,000 steps are undone at this point, so pushing one new step drops them all and leaves
    // a count of 1.
    edit(7);
    EXPECT_EQ(doc.history().count(), 1);
    EXPECT_EQ(doc.history().bytes(), replaced);
}

TEST_F(ManyEdits, ABudgetDropsTheOldestStepsFirst) {
    // The default budget is 256 shifted left by 20 bits, which is 268,435,456 bytes or 256 MiB.
    EXPECT_EQ(doc.history().budget(), std::uint64_t{256} << 20);
    const std::uint64_t entry = doc.npk().entry(0).length;
    // Each step keeps one original entry, so exactly ten steps fit. After 30 edits, steps 0 to 19
    // have been dropped and 20 to 29 remain.
    doc.history().setBudget(10 * entry);
    for (std::uint32_t i = 0; i < 30; ++i)
        edit(i);
    EXPECT_EQ(doc.history().count(), 10);
    EXPECT_LE(doc.history().bytes(), 10 * entry);

    // The ten newest steps undo; the twenty oldest are gone, so their edits stay.
    while (doc.history().stack().canUndo())
        doc.history().stack().undo();
    // A blanked entry has a different length from the original, so the length alone tells whether
    // an edit was undone: true for entries 20 to 29, false for 0 to 19.
    for (std::uint32_t i = 0; i < 30; ++i)
        EXPECT_EQ(doc.npk().entry(i).length == entry, i >= 20) << i;
    // The opened state can no longer be reached: the archive still counts as changed.
    EXPECT_TRUE(doc.npkModified());
    // The clean state lay before the first step. With the oldest steps dropped, even an empty undo
    // list must not be taken for it.
    EXPECT_FALSE(doc.history().isClean());

    // Redo runs through the kept steps, and a smaller budget trims at once.
    while (doc.history().stack().canRedo())
        doc.history().stack().redo();
    // The steps are redone first, so that each one holds an original entry again and three of them
    // fill this budget exactly.
    doc.history().setBudget(3 * entry);
    EXPECT_EQ(doc.history().count(), 3);
    EXPECT_EQ(doc.history().stack().undoText(), QStringLiteral("隐藏贴图数据"));
}

TEST(EditorDocument, TheMainMenuUndoesAndRedoesTheNamedStepAfterSaveAs) {
    test::ScriptedPlatform platform;
    MainWindow mainWindow{platform,
                          EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
    mainWindow.document().openArchive(ThreeEntries(), QStringLiteral("three.npk"), false);
    ASSERT_TRUE(mainWindow.document().renameEntry(0, "sprite/renamed.img"));
    // The list shows the name without its folder, so sprite/renamed.img appears as renamed.img.
    EXPECT_EQ(mainWindow.imgList().itemText(0, 0), QStringLiteral("renamed.img"));
    const auto texts = [&] {
        // The popup is built anew on each call, so captions and enabled states reflect the history
        // at that moment.
        const std::unique_ptr<QMenu> menu = mainWindow.buildPopup(kPopupMain);
        QStringList shown;
        // A leading minus marks a disabled item, which lets one string list check both text and
        // state.
        for (const QAction* a : menu->actions())
            shown += a->isEnabled() ? a->text() : u'-' + a->text();
        // Takes three items starting at the save-as item, so the comparison also fixes undo and
        // redo directly behind it in that order.
        return shown.mid(shown.indexOf(QStringLiteral("另存为(&U)...\tCtrl+Shift+S")), 3);
    };
    EXPECT_EQ(texts(),
              (QStringList{QStringLiteral("另存为(&U)...\tCtrl+Shift+S"),
                           QStringLiteral("撤销 重命名(&Z)"), QStringLiteral("-重做(&Y)")}));
    // The temporary menu lives until the end of this full expression, so the action is still valid
    // while it is triggered.
    findAction(*mainWindow.buildPopup(kPopupMain), kCmdUndo)->trigger();
    EXPECT_EQ(mainWindow.imgList().itemText(0, 0), QStringLiteral("a.img"));
    EXPECT_EQ(texts(),
              (QStringList{QStringLiteral("另存为(&U)...\tCtrl+Shift+S"),
                           QStringLiteral("-撤销(&Z)"), QStringLiteral("重做 重命名(&Y)")}));
    // Redo goes through the command itself instead of the menu, so both routes are shown to reach
    // the same history.
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdRedo));
    EXPECT_EQ(mainWindow.imgList().itemText(0, 0), QStringLiteral("renamed.img"));
    EXPECT_TRUE(platform.Messages().empty());
}

TEST(EditorDocument, AWorkerResultOverANewerDocumentIsDropped) {
    test::ScriptedPlatform platform;
    MainWindow mainWindow{platform,
                          EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
    mainWindow.document().openArchive(ThreeEntries(), QStringLiteral("three.npk"), false);
    // The first round leaves the document alone and the result must be applied; the second renames
    // an entry while the worker runs and the result must be dropped.
    for (const bool changeMeanwhile : {false, true}) {
        SCOPED_TRACE(changeMeanwhile);
        // Holds the worker back until the test has decided whether to change the document, which
        // makes the order certain without relying on timing.
        auto release = std::make_shared<Gate>();
        bool applied = false;
        ASSERT_TRUE(mainWindow.context().startProgressWorker(
            WorkerKind::kConvert, [&](const ProgressContext& c) {
                // A default-constructed stop token never signals a stop, so the wait ends through
                // the gate being opened.
                release->wait(std::stop_token());
                (void)c;
                // The worker only returns the change as a callback; whether it runs is decided
                // later, when the document can be checked.
                return WorkerOutcome{[&] { applied = true; },
                                     QStringLiteral("转换完毕喵！"),
                                     QStringLiteral("提示喵"),
                                     {}};
            }));
        if (changeMeanwhile) mainWindow.document().renameEntry(0, "renamed.img");
        release->open();
        // Events must be processed for the result to arrive. Waiting here also keeps the locals
        // that the worker captured by reference alive until it is finished.
        ASSERT_TRUE(test::PumpUntil([&] { return !mainWindow.busy().convert; }));
        EXPECT_EQ(applied, !changeMeanwhile);
        // Messages pile up over both rounds, so only the latest one belongs to this round.
        EXPECT_EQ(platform.MessageTexts().back(),
                  changeMeanwhile
                      ? QStringLiteral("处理期间文档已经改动了喵，结果没有应用，请重新执行喵！")
                      : QStringLiteral("转换完毕喵！"));
    }
}

}  // namespace
}  // namespace vantor::ui
