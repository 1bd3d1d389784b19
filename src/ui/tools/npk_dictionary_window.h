#pragma once
// NpkDictionaryWindow ("NPK辞典"): the user's catalogue of the game's archives,
// "npkdict.txt" in the output folder. Lists it, filters it by a keyword, adds, changes and
// removes its lines, hands it to the system's editor and opens a listed archive from the game's
// resource folder in the main window. Reading runs on a worker. Created once by the tools menu,
// modeless. Controls by object name: "keyword", "query", "folder", "browse", "list", "fileName",
// "note", "add", "change", "remove", "editFile", "update", "count", "open", "progress",
// "about", "hide".

#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "lookup/npk_dict_edit.h"
#include "lookup/npk_dictionary.h"
#include "ui/workers/worker_host.h"

namespace vantor::ui {
class EditorContext;
class RowList;
}  // namespace vantor::ui

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vantor::ui {

class NpkDictionaryWindow : public QDialog {
    Q_OBJECT

  public:
    // The tool, hidden, its resource folder the window's game folder; it takes the window's
    // output folder (created when missing) and starts the list update, which creates an empty
    // dictionary there when there is none.
    explicit NpkDictionaryWindow(EditorContext& context);
    ~NpkDictionaryWindow() override;

    // Takes the window's output folder again, places the tool and shows it.
    void present();
    // "更新显示列表": every entry, and the count field; a dictionary that cannot be opened
    // is reported.
    void updateList();
    // "关键字查询": the entries whose line contains the keyword; the count field stays.
    void query();
    // "修改辞典文件": the dictionary in the system's editor.
    void editFile();
    // "浏览": the folder chooser for the resource folder.
    void browse();
    // "使用Vantor打开选定NPK": the archive of the entry at the selection mark, from the
    // resource folder, in the main window (the unsaved-work question first).
    void openChosen();
    void about();
    // "添加", "修改", "删除": the line of the two edits added, the line at the selection mark
    // replaced by it, or that line removed (after a question); the file is saved and listed
    // again. Bad input is refused with a message and changes nothing.
    void addEntry();
    void changeEntry();
    void removeEntry();

    // True while a read of the dictionary runs.
    bool reading() const { return reading_ > 0; }
    const std::string& dictFolder() const { return folder_; }
    // The entry shown in a row; nullptr when out of range.
    const vantor::NpkDictEntry* entryAt(int row) const;
    RowList& list() { return *list_; }
    QLineEdit& keywordEdit() { return *keyword_; }
    QLineEdit& resourceFolderEdit() { return *resourceFolder_; }
    QLineEdit& countEdit() { return *count_; }
    QLineEdit& fileNameEdit() { return *fileName_; }
    QLineEdit& noteEdit() { return *note_; }
    QProgressBar& progress() { return *progress_; }

  private:
    void createControls();
    // Reads the dictionary on a worker and lists the entries containing `keyword`; `update`
    // sets the count and reports a file that cannot be opened.
    void startRead(const std::string& keyword, bool update);
    void showEntries(std::vector<vantor::NpkDictEntry> entries, bool update);
    // The row chosen for a change; -1, after a message, when there is none.
    int chosenRow();
    // The two edits as a line; empty, after a message, when they cannot be stored.
    std::optional<std::string> lineFromEdits();
    void apply(const vantor::NpkDictEdit& edit);

    EditorContext& context_;
    std::string folder_;  // the output folder, where npkdict.txt lies
    QLineEdit* resourceFolder_ = nullptr;
    QLineEdit* keyword_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLineEdit* fileName_ = nullptr;
    QLineEdit* note_ = nullptr;
    RowList* list_ = nullptr;
    QProgressBar* progress_ = nullptr;
    std::vector<vantor::NpkDictEntry> entries_;  // as listed
    int reading_ = 0;
    unsigned generation_ = 0;  // only the newest read fills the list
    // Last: its destructor stops and joins the workers before anything they post to goes.
    WorkerHost workers_{*this};
};

}  // namespace vantor::ui
