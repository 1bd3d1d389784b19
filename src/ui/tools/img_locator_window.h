#pragma once
// ImgLocatorWindow ("IMG定位器"): finds, in every archive of one folder, the
// IMG entries whose name contains a keyword, lists them, writes them to "IMG查询结果.csv" and
// opens a chosen hit's archive in the main window. The search and the export run on worker
// threads; the tool stays usable meanwhile. Created once by the tools menu, modeless. Controls by
// object name: "folder", "browse", "keyword", "start", "stop", "list", "progress", "csv", "open",
// "about", "close".

#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include <QDialog>
#include <QTimer>

#include "lookup/img_locator.h"
#include "ui/tools/search_inbox.h"
#include "ui/workers/worker_host.h"

namespace vantor::ui {
class EditorContext;
class RowList;
}  // namespace vantor::ui

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vantor::ui {

class ImgLocatorWindow : public QDialog {
    Q_OBJECT

  public:
    // The tool, hidden, its folder edit set to the window's game folder and its keyword box
    // filled with the keywords kept in profile.ini.
    explicit ImgLocatorWindow(EditorContext& context);
    ~ImgLocatorWindow() override;

    // Places the tool beside the window's client origin and shows it.
    void present();
    // "浏览": the folder chooser; a path of one character or less is refused with a message.
    void browse();
    // "开始查找": remembers the keyword, locks the inputs and starts the search worker; the
    // list is emptied and filled as hits come. Nothing while a search runs.
    void startSearch();
    // "停止查找": asks the running search to end; the hits listed so far stay.
    void stopSearch();
    // "输出查找结果": writes the listed hits, in list order, to the output folder on a worker;
    // "并没有记录喵！" when the list is empty.
    void writeCsv();
    // "使用Vantor打开选定NPK": the hit at the selection mark opened in the main window, its
    // entry selected (the unsaved-work question first); "选择一个NPK喵！" without a hit.
    void openChosen();
    void about();
    // Sorts the hits by a column (a header click): ascending first, a second click on the same
    // column descending. Versions sort by number.
    void sortByColumn(int column);

    bool searching() const { return searching_; }
    bool exporting() const { return exporting_; }
    // The hit shown in a row; nullptr when out of range.
    const vantor::ImgHit* hitAt(int row) const;
    QLineEdit& folderEdit() { return *folder_; }
    QComboBox& keywordBox() { return *keyword_; }
    RowList& list() { return *list_; }
    QProgressBar& progress() { return *progress_; }

  private:
    void createControls();
    void setInputsEnabled(bool enabled);
    // Rows for hits_[first …], one per text list.
    void appendRows(std::size_t first, const std::vector<QStringList>& rows);
    // Orders the rows by sortColumn_ and sortDescending_; nothing before a header click.
    void applySort();
    // A tick of the drain timer: the next slice of hits listed, the progress shown, and the
    // search's end handled once everything is listed.
    void takeHits();
    // Any thread: takeHits soon on the user-interface thread.
    void wake();
    void finishSearch(bool stopped, const QStringList& unreadable);
    void rememberKeyword(const QString& keyword);

    EditorContext& context_;
    QLineEdit* folder_ = nullptr;
    QComboBox* keyword_ = nullptr;
    QPushButton* browse_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* csv_ = nullptr;
    QPushButton* open_ = nullptr;
    RowList* list_ = nullptr;
    QProgressBar* progress_ = nullptr;
    std::vector<vantor::ImgHit> hits_;  // every hit of the last search, in the order found
    std::stop_source stopSource_;
    SearchInbox inbox_;
    QTimer drain_;
    bool searching_ = false;
    bool exporting_ = false;
    int sortColumn_ = -1;
    bool sortDescending_ = false;
    // Last: its destructor stops and joins the workers before anything they post to goes.
    WorkerHost workers_{*this};
};

}  // namespace vantor::ui
