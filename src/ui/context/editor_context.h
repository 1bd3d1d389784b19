#pragma once
// EditorContext: everything a dialog, tool, command or the canvas may reach — the document,
// the selection, the view options, the settings, the platform, the command table, the workers
// and the window's few services (EditorShell). It owns none of them: the main window (or a
// test) does, and outlives it.

#include <functional>

#include "ui/workers/busy_flags.h"
#include "ui/workers/progress_worker.h"
#include "ui/workers/worker_kinds.h"

namespace vantor::ui {

class ActionTable;
class EditorDocument;
class EditorShell;
class Platform;
class ProgressDialog;
class Selection;
class ViewOptions;
class WorkerHost;
struct EditorSettings;

class EditorContext {
  public:
    struct Parts {
        EditorDocument& document;
        Selection& selection;
        ViewOptions& view;
        EditorSettings& settings;
        Platform& platform;
        ActionTable& actions;
        WorkerHost& workers;
        ProgressDialog& progress;
        BusyFlags& busy;
        EditorShell& shell;
    };
    explicit EditorContext(const Parts& parts) : parts_(parts) {}

    EditorDocument& document() const { return parts_.document; }
    Selection& selection() const { return parts_.selection; }
    ViewOptions& view() const { return parts_.view; }
    EditorSettings& settings() const { return parts_.settings; }
    Platform& platform() const { return parts_.platform; }
    ActionTable& actions() const { return parts_.actions; }
    WorkerHost& workers() const { return parts_.workers; }
    ProgressDialog& progress() const { return parts_.progress; }
    // Which long operations run now.
    BusyFlags& busy() const { return parts_.busy; }
    EditorShell& shell() const { return parts_.shell; }

    // Starts a worker of `kind` under the progress protocol, with the busy flag of that kind;
    // false (after the busy message) when one of its kind runs. A result that changes the
    // document is applied only while the document is as the work found it and `stillApplies`
    // (when given) agrees.
    bool startProgressWorker(WorkerKind kind,
                             std::function<WorkerOutcome(const ProgressContext&)> work,
                             std::function<bool()> stillApplies = {}) const;

    // Selects frame `row` alone (-1: none) and puts frames (not textures) on the canvas: what an
    // edit that refilled the frame list shows next.
    void showFrame(int row) const;

    // The palette the colour list shows and its commands edit: the chosen scheme's for a
    // version-6 IMG, the first otherwise.
    int shownPaletteRow() const;
    // After an edit of palette `row`: the scheme box shows that palette again (a step refills
    // it from the IMG), the colour list its colours with `colourRow` marked (none when out of
    // range), and the canvas the frame.
    void showPalette(int row, int colourRow) const;

  private:
    Parts parts_;
};

}  // namespace vantor::ui
