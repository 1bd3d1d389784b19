/*
 * Searches the NPK archives of a folder for IMG entries by keyword on a worker and lists the hits
 * while the search runs. The worker puts batches and progress into inbox_; on the window's side
 * takeHits empties it, called by the drain_ timer or by wake, and passes the end on to
 * finishSearch. hits_ stays in the order of arrival, and each list row carries the index of its
 * hit as key, so sorting moves rows only. Opening and exporting therefore reach a hit through
 * hitAt.
 */
#include "ui/tools/img_locator_window.h"

#include <algorithm>
#include <cerrno>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "lookup/locator_csv.h"
#include "settings/recent_keywords.h"
#include "settings/text_encoding.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_settings.h"
#include "ui/context/editor_shell.h"
#include "ui/platform/platform.h"
#include "ui/widgets/plain_button.h"
#include "ui/widgets/row_list.h"
#include "ui/widgets/text_helpers.h"

namespace {
// The texts of this file, translated in the context "ImgLocatorWindow".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ImgLocatorWindow)
};
}  // namespace

namespace vantor::ui {

namespace {

QString captionText() {
    return Tr::tr("提示喵");
}

// Hits are listed in slices of this many rows, for at most this long per tick of the timer.
constexpr std::size_t kRowsPerSlice = 128;
// Looked at after a slice is listed, so each turn lists at least one slice even if that alone
// takes longer.
constexpr qint64 kTickBudgetMs = 5;
// The drain timer's period while rows wait, and while the window waits for hits.
constexpr int kBusyTickMs = 5;
// Sets how often the progress bar moves while no hits arrive; new hits do not wait for it, as they
// come with a wake-up.
constexpr int kIdleTickMs = 30;

// The four columns of each hit. Items are made from these rather than from comma-joined text,
// so a path holding a comma shows whole and opens. Made on the worker: the name conversion is
// the costly part of listing a hit.
std::vector<QStringList> rowTexts(const std::vector<vantor::ImgHit>& hits) {
    // rows[i] describes hits[i], and takeHits counts on the two having the same order and length.
    // Only the entry name is converted from GBK; the hit itself keeps the original bytes for
    // opening.
    std::vector<QStringList> rows;
    rows.reserve(hits.size());
    for (const vantor::ImgHit& hit : hits) {
        rows.push_back({QString::fromStdString(hit.npkName),
                        QString::fromStdString(vantor::gbkToUtf8(hit.entryName)),
                        QString::number(hit.version), QString::fromStdString(hit.npkPath)});
    }
    return rows;
}

}  // namespace

ImgLocatorWindow::ImgLocatorWindow(EditorContext& context)
    : QDialog(context.shell().dialogParent()), context_(context) {
    setWindowTitle(Tr::tr("IMG定位器"));
    setAccessibleName(Tr::tr("IMG定位器"));
    createControls();
    drain_.setInterval(kIdleTickMs);
    connect(&drain_, &QTimer::timeout, this, [this] { takeHits(); });
    folder_->setText(context_.settings().gameFolder);
    for (const std::string& keyword :
         vantor::readRecentKeywords(context_.settings().profilePath.toStdString()))
        keyword_->addItem(QString::fromStdString(keyword));
    // Adding the first entry to an empty combo box selects it, so the text is cleared to start
    // with an empty field above the recent keywords.
    keyword_->setCurrentText(QString());
    resize(960, 560);
}

// The search uses inbox_ and workers_ through this, so it is told to stop and waited for while
// they still exist.
ImgLocatorWindow::~ImgLocatorWindow() {
    stopSource_.request_stop();
    workers_.stopAll();
}

void ImgLocatorWindow::createControls() {
    folder_ = new QLineEdit(this);
    keyword_ = new QComboBox(this);
    keyword_->setEditable(true);
    // Pressing Enter must not add the typed text to the list; the entries are the keyword history,
    // which rememberKeyword alone rewrites.
    keyword_->setInsertPolicy(QComboBox::NoInsert);
    keyword_->setMinimumWidth(220);
    browse_ = plainButton(Tr::tr("浏览(&E)..."), this);
    start_ = plainButton(Tr::tr("开始查找"), this);
    stop_ = plainButton(Tr::tr("停止查找"), this);
    csv_ = plainButton(Tr::tr("输出查找结果"), this);
    open_ = plainButton(Tr::tr("使用Vantor打开选定NPK"), this);
    auto* about = plainButton(Tr::tr("介绍"), this);
    auto* close = plainButton(Tr::tr("关闭"), this);
    list_ = new RowList(this);
    // The column order is shared with rowTexts, which fills the cells, and with applySort, which
    // compares column 2 as numbers. A change here has to be made there too.
    list_->setColumns(Tr::tr("NPK名字,350,IMG名字,550,IMG版本,50,NPK路径,550"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The header reports clicks only when its sections are clickable. The sort arrow stays hidden
    // until applySort puts the rows in an order.
    list_->header()->setSectionsClickable(true);
    list_->header()->setSortIndicatorShown(false);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    stop_->setEnabled(false);

    auto* folderLabel = new QLabel(Tr::tr("IMG集合目录"), this);
    auto* keywordLabel = new QLabel(Tr::tr("查找关键字"), this);
    folderLabel->setBuddy(folder_);
    keywordLabel->setBuddy(keyword_);
    auto* grid = new QGridLayout(this);
    grid->addWidget(folderLabel, 0, 0);
    grid->addWidget(folder_, 0, 1, 1, 3);
    grid->addWidget(browse_, 0, 4);
    grid->addWidget(keywordLabel, 1, 0);
    grid->addWidget(keyword_, 1, 1);
    grid->addWidget(start_, 1, 2);
    grid->addWidget(stop_, 1, 3);
    grid->addWidget(list_, 2, 0, 1, 5);
    grid->addWidget(progress_, 3, 0, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(csv_);
    buttons->addWidget(open_);
    buttons->addStretch();
    buttons->addWidget(about);
    buttons->addWidget(close);
    grid->addLayout(buttons, 4, 0, 1, 5);
    grid->setColumnStretch(1, 1);

    const std::pair<QWidget*, QString> names[] = {{folder_, Tr::tr("IMG集合目录")},
                                                  {keyword_, Tr::tr("查找关键字")},
                                                  {browse_, Tr::tr("浏览")},
                                                  {start_, Tr::tr("开始查找")},
                                                  {stop_, Tr::tr("停止查找")},
                                                  {list_, Tr::tr("查找结果")},
                                                  {progress_, Tr::tr("查找进度")},
                                                  {csv_, Tr::tr("输出查找结果")},
                                                  {open_, Tr::tr("使用Vantor打开选定NPK")},
                                                  {about, Tr::tr("介绍")},
                                                  {close, Tr::tr("关闭")}};
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(name);
    const std::pair<QWidget*, const char*> objectNames[] = {
        {close, "close"},  {progress_, "progress"}, {folder_, "folder"}, {keyword_, "keyword"},
        {start_, "start"}, {stop_, "stop"},         {about, "about"},    {browse_, "browse"},
        {open_, "open"},   {csv_, "csv"},           {list_, "list"}};
    for (const auto& [widget, name] : objectNames)
        widget->setObjectName(QLatin1String(name));

    connect(browse_, &QPushButton::clicked, this, [this] { this->browse(); });
    connect(start_, &QPushButton::clicked, this, [this] { startSearch(); });
    connect(stop_, &QPushButton::clicked, this, [this] { stopSearch(); });
    connect(csv_, &QPushButton::clicked, this, [this] { writeCsv(); });
    connect(open_, &QPushButton::clicked, this, [this] { openChosen(); });
    connect(about, &QPushButton::clicked, this, [this] { this->about(); });
    // Close only hides the window, so the hits stay and a running search goes on until the window
    // is shown again.
    connect(close, &QPushButton::clicked, this, [this] { hide(); });
    connect(list_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortByColumn(column); });
    // A double click on a hit opens it, as the open button does.
    connect(list_, &QAbstractItemView::activated, this, [this] { openChosen(); });
}

void ImgLocatorWindow::present() {
    move(context_.shell().dialogPosition());
    show();
    raise();
}

void ImgLocatorWindow::browse() {
    Platform& platform = context_.platform();
    const std::optional<QString> folder = platform.chooseFolder(this, Tr::tr("选择文件夹"));
    if (!folder) return;
    if (folder->size() > 1) {
        folder_->setText(*folder);
        return;
    }
    platform.showMessage(this, Tr::tr("并不是有效的文件夹喵！"), captionText());
}

// The stop button is the opposite of the inputs. Export and open are left out on purpose of this
// list, as both work on the hits listed so far.
void ImgLocatorWindow::setInputsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{browse_, start_, folder_, keyword_})
        w->setEnabled(enabled);
    stop_->setEnabled(!enabled);
}

void ImgLocatorWindow::rememberKeyword(const QString& keyword) {
    // An empty keyword is searched for but not kept in the history.
    if (keyword.isEmpty()) return;
    // The combo box holds the history itself: its entries are read out, the new keyword is merged
    // in, and the box is refilled from the result.
    std::vector<std::string> keywords;
    for (int i = 0; i < keyword_->count(); ++i)
        keywords.push_back(keyword_->itemText(i).toStdString());
    keywords = vantor::pushRecentKeyword(std::move(keywords), keyword.toStdString());
    keyword_->clear();
    for (const std::string& k : keywords)
        keyword_->addItem(QString::fromStdString(k));
    keyword_->setCurrentIndex(0);
    // The history is a convenience: a profile.ini that cannot be written costs only it.
    vantor::writeRecentKeywords(context_.settings().profilePath.toStdString(), keywords);
}

void ImgLocatorWindow::startSearch() {
    // inbox_, hits_ and the stop source serve one search at a time. The flag falls only when the
    // window has taken the end of the search, not when the worker reaches it.
    if (searching_) return;
    const std::string folder = folder_->text().toStdString();
    // Copied before rememberKeyword, which clears and refills the box.
    const QString keyword = keyword_->currentText();
    rememberKeyword(keyword);
    setInputsEnabled(false);
    searching_ = true;
    progress_->setValue(0);
    // Rows and hits_ are emptied together, because a row's key is an index into hits_.
    list_->deleteAllItems();
    hits_.clear();
    stopSource_ = std::stop_source();

    // Done before the worker starts, so the new search finds none of the last one's hits or its
    // end mark.
    inbox_.reset();
    drain_.start();

    const std::stop_token userStop = stopSource_.get_token();
    workers_.start([this, folder, keyword = keyword.toStdString(), userStop](std::stop_token stop) {
        // A stop asked by the person or by the tool going away ends the search alike.
        std::stop_source either;
        // A callback made for a token that is already stopped runs at once, so a stop asked before
        // the worker got this far still counts. Both callbacks are declared after the source they
        // use and are therefore destroyed before it.
        const std::stop_callback fromUser(userStop, [&] { either.request_stop(); });
        const std::stop_callback fromHost(stop, [&] { either.request_stop(); });
        std::vector<vantor::ImgHit> batch;
        auto hand = [&] {
            // Made before the batch is moved into the inbox, and outside any call on it, so the
            // slow name conversion does not hold the window up.
            std::vector<QStringList> rows = rowTexts(batch);
            // A wake-up only when the window has taken everything before; otherwise it is
            // still listing and comes back by itself.
            if (!batch.empty() && inbox_.add(std::move(batch), std::move(rows))) wake();
            // Brings the moved-from vector back to a known empty state for the next hits.
            batch.clear();
        };
        QStringList unreadable;
        const vantor::LocatorCallbacks callbacks{
            [&](const vantor::ImgHit& hit) {
                batch.push_back(hit);
                // Hits are handed over 64 at a time: 130 hits go as 64, 64 and, through the call
                // after the search, the last 2.
                if (batch.size() == 64) hand();
            },
            [&](std::uint32_t permille) { inbox_.setProgress(permille); }};
        const vantor::LocatorResult result = vantor::searchImgs(
            folder, keyword, either.get_token(), callbacks,
            [&](const std::string& name) { unreadable += QString::fromStdString(name); });
        // The remaining hits must be in the inbox before finish marks the end, because takeHits
        // stops the timer at that mark.
        hand();
        inbox_.finish(result == vantor::LocatorResult::kStopped, unreadable);
        wake();  // the end is taken at once
    });
}

// Called on the worker; the posted part runs on the window's side. searching_ is tested there
// because the timer may have taken the end in the meantime, and finishSearch would otherwise run a
// second time.
void ImgLocatorWindow::wake() {
    workers_.post([this] {
        if (searching_) takeHits();
    });
}

void ImgLocatorWindow::takeHits() {
    // Slices are listed until a few milliseconds are spent, so the window keeps up with a fast
    // search yet never spends long on one turn of its event loop.
    QElapsedTimer spent;
    spent.start();
    SearchInbox::Slice slice;
    do {
        slice = inbox_.take(kRowsPerSlice);
        if (!slice.hits.empty()) {
            // The size before the insertion is the index of the first new hit and so the key of
            // the first new row: with 128 hits present, the next row gets 128.
            const std::size_t first = hits_.size();
            hits_.insert(hits_.end(), std::make_move_iterator(slice.hits.begin()),
                         std::make_move_iterator(slice.hits.end()));
            appendRows(first, slice.rows);
        }
    } while (slice.hits.size() == kRowsPerSlice && spent.elapsed() < kTickBudgetMs);
    // A full slice means more may be waiting. With 300 rows waiting the slices are 128, 128 and
    // 44, and the short one ends the loop; if the time runs out after the second, the full slice
    // selects the short timer period instead.
    progress_->setValue(static_cast<int>(slice.progress));
    if (!slice.finished) {
        // Rows left over come at the timer's next tick, after the window's other events; with
        // nothing left it only moves the progress bar until hits wake the window again.
        drain_.setInterval(slice.hits.size() == kRowsPerSlice ? kBusyTickMs : kIdleTickMs);
        return;
    }
    // No tick may follow the end, as the state for this search is closed by finishSearch.
    drain_.stop();
    finishSearch(slice.stopped, slice.unreadable);
}

void ImgLocatorWindow::stopSearch() {
    // Only asks. The inputs stay disabled until the worker has marked its end and takeHits has
    // seen it, and hits found up to then are still listed.
    if (searching_) stopSource_.request_stop();
}

void ImgLocatorWindow::finishSearch(bool stopped, const QStringList& unreadable) {
    searching_ = false;
    setInputsEnabled(true);
    applySort();  // hits that came after a header click join the order chosen
    // A stopped search keeps its hits and leaves the progress bar where it was, without a notice.
    if (stopped) return;
    progress_->setValue(1000);
    QString text = Tr::tr("查询完毕了喵！");
    if (!unreadable.isEmpty()) {
        text += Tr::tr("\r\n这些文件读取失败，已跳过：\r\n%1")
                    .arg(unreadable.join(QStringLiteral("\r\n")));
    }
    context_.platform().showNotice(this, text, captionText(), {});
}

void ImgLocatorWindow::appendRows(std::size_t first, const std::vector<QStringList>& rows) {
    list_->addRows(rows, first);
}

// Goes through the row's key, since after sorting the row number no longer equals the index in
// hits_. Rows out of range, such as a negative one, give nullptr. The pointer leads into a vector
// that takeHits extends, so it must not be kept across a return to the event loop.
const vantor::ImgHit* ImgLocatorWindow::hitAt(int row) const {
    if (row < 0 || row >= list_->itemCount()) return nullptr;
    const std::uint64_t index = list_->rowKey(row);
    return index < hits_.size() ? &hits_[index] : nullptr;
}

void ImgLocatorWindow::sortByColumn(int column) {
    if (column < 0 || column >= list_->columnCount()) return;
    // Evaluated before sortColumn_ changes. The first click on a column sorts upwards, a second
    // click on the same one downwards, a third upwards again, and another column starts upwards.
    sortDescending_ = column == sortColumn_ && !sortDescending_;
    sortColumn_ = column;
    applySort();
}

void ImgLocatorWindow::applySort() {
    const int column = sortColumn_;
    // No header has been clicked yet, so the rows stay in the order they were found.
    if (column < 0) return;
    const auto key = [this, column](int row) { return list_->itemText(row, column); };
    list_->sortRows([&](int a, int b) {
        int order = 0;
        // The version column is compared as numbers: as text, "10" would come before "9".
        if (column == 2) {
            const qulonglong x = key(a).toULongLong(), y = key(b).toULongLong();
            order = x < y ? -1 : (x > y ? 1 : 0);
        } else {
            order = QString::compare(key(a), key(b), Qt::CaseInsensitive);
        }
        // Equal rows give false in both directions, as a sort's comparison requires. Simply
        // negating the upward result would report equal rows as smaller than each other.
        return sortDescending_ ? order > 0 : order < 0;
    });
    list_->header()->setSortIndicatorShown(true);
    list_->header()->setSortIndicator(column,
                                      sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ImgLocatorWindow::writeCsv() {
    Platform& platform = context_.platform();
    if (list_->itemCount() == 0) {
        platform.showMessage(this, Tr::tr("并没有记录喵！"), captionText());
        return;
    }
    if (exporting_) return;
    // Copies the hits in the order shown, so the file follows the sorting, and a search or a new
    // sort can change the list while the worker writes.
    std::vector<vantor::ImgHit> rows;
    for (int row = 0; row < list_->itemCount(); ++row) {
        if (const vantor::ImgHit* hit = hitAt(row)) rows.push_back(*hit);
    }
    exporting_ = true;
    csv_->setEnabled(false);
    progress_->setValue(0);
    const QString folder = context_.settings().outputFolder;
    workers_.start([this, folder, rows = std::move(rows)](std::stop_token) {
        const bool written = vantor::writeLocatorCsv(folder.toStdString(), rows);
        // errno belongs to the thread that made the failing call, so it is read here on the worker
        // and sent along as a plain number.
        const int error = written ? 0 : errno;
        workers_.post([this, folder, written, error] {
            exporting_ = false;
            progress_->setValue(1000);
            csv_->setEnabled(true);
            QString shown = folder;
            // Only for the message: an output folder "/out" is shown as "/out/" followed by the
            // file name, and one that already ends in a slash gets no second one.
            if (!shown.endsWith(u'/')) shown += u'/';
            shown += QString::fromUtf8(vantor::kLocatorCsvName.data(),
                                       static_cast<qsizetype>(vantor::kLocatorCsvName.size()));
            context_.platform().showNotice(
                this,
                written ? Tr::tr("保存到%1了喵！").arg(shown)
                        : Tr::tr("%1保存失败喵！").arg(shown) + systemReasonLine(error),
                captionText(), {});
        });
    });
}

void ImgLocatorWindow::openChosen() {
    const vantor::ImgHit* hit = hitAt(list_->getSelectionMark());
    if (!hit) {
        context_.platform().showMessage(this, Tr::tr("选择一个NPK喵！"), captionText());
        return;
    }
    const vantor::ImgHit chosen = *hit;  // the list may change while the questions are open
    // The entry name is passed on with the bytes the search found, not in the converted form the
    // list shows.
    context_.shell().openArchiveAt(QString::fromStdString(chosen.npkPath), chosen.entryName);
}

void ImgLocatorWindow::about() {
    context_.platform().showMessage(
        this,
        Tr::tr("可以在指定文件夹内的所有NPK检索含有关键词的IMG文件，并用Vantor工具读取他们。"),
        QString());
}

}  // namespace vantor::ui
