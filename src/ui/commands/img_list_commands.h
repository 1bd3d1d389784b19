#pragma once
// ImgListCommands: the commands of the IMG list's pop-ups (extract, insert, delete, replace,
// rename, move, blank out, convert, select, sort, merge, compare) and their keys. Each edit is
// one undoable step on the window's document; a refused edit changes nothing and says why.
// It owns the three dialogs the commands open (insert, rename, version choice).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "ui/workers/progress_worker.h"
#include "ui/workers/worker_kinds.h"

class QWidget;

namespace vantor {
struct ImgFile;
}

namespace vantor::ui {
class ConvertVersionDialog;
class InsertImgDialog;
class RenameImgDialog;

class EditorContext;

class CompoundStep;
class EditorDocument;

class ImgListCommands : public QObject {
    Q_OBJECT

  public:
    // Registers every IMG-list command in the action table.
    explicit ImgListCommands(EditorContext& context);
    // Delete, Insert, F2, Ctrl+Up and Ctrl+Down on the IMG list widget.
    void addKeys(QWidget& list);

    InsertImgDialog& insertImgDialog() { return *insertImgDialog_; }
    RenameImgDialog& renameImgDialog() { return *renameImgDialog_; }
    ConvertVersionDialog& convertDialog() { return *convertDialog_; }

    // The rows the "all selected" commands act on: the IMG list's selected rows in ascending
    // order, or the selected IMG alone when no row is selected.
    std::vector<int> selectedEntries() const;

    // The entry name (GBK bytes) for a name typed by the person; false, after the message,
    // when it is empty, holds a character GBK cannot store, or names another entry than
    // `except` already.
    bool checkNewName(const QString& typed, int except, std::string& name);

    // The dialogs' edits. Insert `img` under `typedName` at `position` (clamped); false when
    // refused (message shown).
    bool insert(int position, const vantor::ImgFile& img, const QString& typedName);
    // Renames the selected entry; false when refused.
    bool renameSelected(const QString& typedName);
    // Starts the conversion of the selected entry to `version` on the conversion worker.
    void startConversion(std::uint32_t version);
    // Entry `from` moved to place `to` (one undoable step), selected there; a row dragged in the
    // list, or Ctrl+Up and Ctrl+Down. Nothing when either is out of range.
    void moveEntryRow(int from, int to);

    // The commands (also reachable through the action table).
    void extractSelected();
    void openInsert();
    void deleteSelected();
    void replaceSelected();
    void openRename();
    void move(int step);
    void blankSelected();
    void openConvert();
    void selectAll();
    void invertSelection();
    // Asks first when `ask`: the Delete key.
    void deleteAllSelected(bool ask);
    void blankAllSelected();
    void extractAllSelected();
    void sortByAvatarNames();
    void merge();
    void compareWithSelected();
    void confirmAndExtract();

  protected:
    // Delete, F2, Ctrl+Up and Ctrl+Down on the IMG list.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const QObject* imgList_ = nullptr;  // the filtered list
    // Builds one step of entry edits (`build` adds the parts) that also reloads an unedited
    // selected IMG, and records it; false when it has no parts or was refused.
    bool push(const QString& caption,
              const std::function<void(EditorDocument&, const QString&, CompoundStep&)>& build);
    // True, after the message, while a conversion, merge or sort of the archive runs.
    bool refused();
    // Starts a progress worker that changes the archive, counted while it runs.
    void startArchiveWorker(WorkerKind kind,
                            std::function<WorkerOutcome(const ProgressContext&)> work);
    void registerActions();
    void message(const QString& text, const QString& caption);
    // The same under "提示喵".
    void message(const QString& text);
    // From a conversion worker: asks on the user-interface thread whether frames with more than
    // 256 colours are to be reduced; true for Yes.
    bool askToReduceColours(const ProgressContext& context);

    EditorContext& context_;
    InsertImgDialog* insertImgDialog_ = nullptr;
    RenameImgDialog* renameImgDialog_ = nullptr;
    ConvertVersionDialog* convertDialog_ = nullptr;
    int archiveWorkers_ = 0;  // conversions, merges and sorts running (user-interface thread)
};

}  // namespace vantor::ui
