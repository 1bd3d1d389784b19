#pragma once
// EditorFixture: an editor context without the main window, for testing one dialog, tool or
// command: its own document, selection, view options, settings, scripted platform, action table
// and workers, and a plain widget standing in for the window (TestShell records what the window
// would have been asked to do).

#include <string>
#include <utility>
#include <vector>

#include <QPoint>
#include <QString>
#include <QWidget>

#include "scripted_platform.h"
#include "ui/actions/action_table.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_settings.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/context/view_options.h"
#include "ui/document/editor_document.h"
#include "ui/workers/busy_flags.h"
#include "ui/workers/progress_dialog.h"
#include "ui/workers/worker_host.h"

namespace vantor::ui::test {

class TestShell final : public EditorShell {
  public:
    QWidget* dialogParent() override { return &window; }
    QPoint dialogPosition() const override { return {100, 100}; }
    bool guardUnsavedWork() override {
        ++guardsAsked;
        return guardAnswer;
    }
    bool openArchiveAt(const QString& path, const std::string& entryName) override {
        opened.emplace_back(path, entryName);
        return true;
    }
    bool openArchiveEntry(const QString& path, std::uint32_t entry) override {
        openedEntries.emplace_back(path, entry);
        return true;
    }
    void confirmImg() override { ++confirms; }
    void showPopup(int index, const QPoint&) override { popups.push_back(index); }
    void reportSuccess(const QString& text, const QString&) override { successes.push_back(text); }
    void applyWorkspace() override { ++workspaceApplied; }
    void showNote(const QString& text) override { notes.push_back(text); }

    QWidget window;
    bool guardAnswer = true;
    int guardsAsked = 0;
    int confirms = 0;
    std::vector<int> popups;
    std::vector<QString> successes;
    std::vector<QString> notes;
    int workspaceApplied = 0;
    std::vector<std::pair<QString, std::string>> opened;
    std::vector<std::pair<QString, std::uint32_t>> openedEntries;
};

struct EditorFixture {
    explicit EditorFixture(EditorSettings startSettings = {})
        : settings(std::move(startSettings)) {}

    ScriptedPlatform platform;
    EditorDocument document;
    Selection selection;
    ViewOptions view;
    EditorSettings settings;
    ActionTable actions = ActionTable::withCommandCaptions();
    TestShell shell;  // its window owns the dialogs made over the context
    BusyFlags busy;
    ProgressDialog* progress = new ProgressDialog(&shell.window);
    // Stops and joins the workers before anything they post to goes.
    WorkerHost workers{shell.window};
    EditorContext context{EditorContext::Parts{document, selection, view, settings, platform,
                                               actions, workers, *progress, busy, shell}};
};

}  // namespace vantor::ui::test
