/*
 * Finds which frames or textures in a folder's NPK archives look like a given picture, and lists
 * them with thumbnails. A PNG file or the current frame ends up in picture_; startSearch copies it
 * with the folder and the distance into a request, so the worker reads no widgets. The worker
 * updates the index, loads a catalog from it, matches, and makes the thumbnails. Its outcome
 * carries either a message or an apply step that hands the hits to showHits. From then on the
 * list's row keys are positions in hits_, which both the thumbnail callback and openChosen rely
 * on.
 */
#include "ui/tools/picture_finder_window.h"

#include <algorithm>
#include <map>
#include <stop_token>
#include <thread>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>

#include "codecs/png_file.h"
#include "containers/frame_access.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "io/native_path.h"
#include "picture_index/index_update.h"
#include "picture_index/picture_index.h"
#include "settings/text_encoding.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_settings.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/context/view_options.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"
#include "ui/widgets/picture_image.h"
#include "ui/widgets/plain_button.h"
#include "ui/widgets/row_list.h"
#include "ui/widgets/text_helpers.h"
#include "ui/workers/progress_dialog.h"
#include "ui/workers/progress_worker.h"

namespace {
// The texts of this file, translated in the context "PictureFinderWindow".
struct Tr {
    // The macro gives a static tr(), so free functions and the class's methods share one
    // translation context. The tr() that Q_OBJECT gives the class would look under the name with
    // its namespaces instead.
    Q_DECLARE_TR_FUNCTIONS(PictureFinderWindow)
};
}  // namespace

namespace vantor::ui {

namespace {

// The caption of the warnings and errors. It is a function, not a constant, so that the
// translation is looked up when a message is made.
QString captionText() {
    return Tr::tr("提示喵");
}

// Most hits listed: the best ones, and a list that stays quick to look through.
constexpr std::size_t kMostHits = 200;
// Sides in pixels of the square boxes that pictures are scaled into: kThumbnail for a list row,
// kPreview for the chosen picture.
constexpr int kThumbnail = 48;
constexpr int kPreview = 96;

// Judges by the name alone, ignoring case, so "A.PNG" passes. Whether the file really is a PNG
// shows when usePictureFile reads it.
bool isPngFile(const QUrl& url) {
    return url.isLocalFile() &&
           url.toLocalFile().endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
}

// The hits' pictures, read again from their archives, as thumbnails.
void addThumbnails(std::vector<PictureFinderWindow::Hit>& hits) {
    // Keeps the opened archives for the whole loop, so ten hits in one NPK open it once.
    // try_emplace reports through `fresh` whether this path is new.
    std::map<QString, vantor::NpkPack> archives;
    for (PictureFinderWindow::Hit& hit : hits) {
        auto [at, fresh] = archives.try_emplace(hit.archivePath);
        if (fresh && !vantor::openFile(at->second, hit.archivePath.toStdString())) continue;
        vantor::ImgFile img;
        // A hit whose picture cannot be read stays in the list with a null thumbnail; the
        // decoration callback then shows nothing for it.
        if (!at->second.loadEntryImg(hit.match.place.entry, img)) continue;
        vantor::PixelMatrix picture;
        const auto n = static_cast<std::int32_t>(hit.match.place.number);
        // A hit's number counts textures or frames depending on `texture`, so the flag has to
        // choose the reader. Frames are drawn with palette scheme 0.
        const bool read = hit.match.place.texture ? vantor::texturePixels(img, n, picture)
                                                  : vantor::framePixels(img, n, 0, picture);
        if (!read || picture.isEmpty()) continue;
        // The longer side becomes 48 and the shape is kept: 96x24 turns into 48x12, and a small
        // 12x6 is enlarged to 48x24.
        hit.thumbnail = imageOf(picture).scaled(kThumbnail, kThumbnail, Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation);
    }
}

// Builds the text under the list: the archive counts, a note if indexing was stopped, then the
// number of hits. %n also lets a translation choose its plural form.
QString summaryText(const vantor::IndexSummary& s, std::size_t hits) {
    QString text = Tr::tr("NPK：读取%1个，未改变%2个，无法读取%3个。")
                       .arg(s.read)
                       .arg(s.unchanged)
                       .arg(s.failed);
    if (s.stopped) text += Tr::tr("索引被取消了，只查找了已经索引的部分。");
    text += hits == 0 ? Tr::tr("没有找到这张图片喵。")
                      : Tr::tr("找到%n处。", nullptr, static_cast<int>(hits));
    return text;
}

// What one search needs, copied from the window before the worker starts. Later changes to the
// controls do not reach a running search.
struct SearchRequest {
    QString folder;
    vantor::PixelMatrix picture;
    int maxDistance = vantor::kDefaultMaxDistance;
};

// The worker: the index brought up to date, then searched.
WorkerOutcome search(const ProgressContext& progress, const SearchRequest& request,
                     std::stop_source cancel, std::vector<PictureFinderWindow::Hit>& hits,
                     QString& summary) {
    // An empty message is the sign of success that startSearch tests, so each failing path below
    // must set one before it returns.
    WorkerOutcome outcome;
    const std::string folder = request.folder.toStdString();
    const std::string file = vantor::pictureIndexPath(folder);
    vantor::PictureIndex index;
    std::string error;
    if (!index.open(file, error)) {
        outcome.message = Tr::tr("图片索引%1打不开喵！\r\n%2")
                              .arg(QString::fromStdString(file), QString::fromStdString(error));
        outcome.caption = captionText();
        return outcome;
    }
    // hardware_concurrency() may return 0 when the count is unknown; max keeps at least one
    // thread.
    const vantor::IndexSummary s = vantor::updatePictureIndex(
        folder, index, std::max(1u, std::thread::hardware_concurrency()), cancel.get_token(),
        [&](const vantor::IndexStep& at) {
            // Passes a stop requested through the progress context on to the token the update
            // watches. This is looked at when a step is reported; the handler given to offerCancel
            // sets the same stop state directly.
            if (progress.stopRequested()) cancel.request_stop();
            // Turns a count of finished archives into a position from zero: with 1 of 5 done, the
            // step is 0 of 5.
            progress.step(static_cast<int>(at.archivesDone) - 1, static_cast<int>(at.archives));
        });
    // Only an error text ends the search here. A stopped update without one goes on to search what
    // is indexed so far, and summaryText says so.
    if (!s.error.empty()) {
        outcome.message = Tr::tr("图片索引%1写不进去喵！\r\n%2")
                              .arg(QString::fromStdString(file), QString::fromStdString(s.error));
        outcome.caption = captionText();
        return outcome;
    }
    // Loaded after the update, so that the archives just indexed are part of what is searched.
    vantor::PictureCatalog catalog;
    if (!catalog.load(index)) {
        outcome.message =
            Tr::tr("图片索引%1读不出来喵！\r\n%2")
                .arg(QString::fromStdString(file), QString::fromStdString(index.lastError()));
        outcome.caption = captionText();
        return outcome;
    }
    for (vantor::PictureMatch& m :
         vantor::findPicture(index, catalog, request.picture, request.maxDistance, kMostHits)) {
        // The match names its archive relative to the folder, so the two are joined into a full
        // path. This must come before the push_back below, which moves `m` away.
        const QString path = QString::fromStdString(
            vantor::utf8Path(vantor::nativePath(folder) / vantor::nativePath(m.archive)));
        // The thumbnail starts out null; addThumbnails fills it once the list of hits is complete.
        hits.push_back({std::move(m), path, QImage()});
    }
    // Done here in the worker so that reading archives does not hold up the window. The result is
    // a QImage because, unlike QPixmap, it may be used outside the GUI thread.
    addThumbnails(hits);
    summary = summaryText(s, hits.size());
    return outcome;
}

}  // namespace

PictureFinderWindow::PictureFinderWindow(EditorContext& context)
    : QDialog(context.shell().dialogParent()), context_(context) {
    setWindowTitle(Tr::tr("以图找IMG"));
    setAccessibleName(Tr::tr("以图找IMG"));
    // Without this Qt sends the window no drag or drop events, and the two handlers below would
    // not run.
    setAcceptDrops(true);
    createControls();
    // Has to follow createControls, which makes the folder box.
    folder_->setText(context_.settings().gameFolder);
    resize(980, 600);
}

// Clears the flag shared with a search that may still be running. The flag itself outlives the
// window because the worker's closure holds it too.
PictureFinderWindow::~PictureFinderWindow() {
    *alive_ = false;
}

// Builds the controls, lays them out and connects them. The constructor calls it once; the member
// pointers are null before that.
void PictureFinderWindow::createControls() {
    folder_ = new QLineEdit(this);
    auto* browse = plainButton(Tr::tr("浏览(&E)..."), this);
    source_ = new QLineEdit(this);
    // The box just tells where the picture came from. The pixels that are searched for are in
    // picture_, so typing here would change nothing.
    source_->setReadOnly(true);
    source_->setPlaceholderText(Tr::tr("选择或拖入一张PNG图片，或者使用当前帧"));
    auto* choose = plainButton(Tr::tr("选择图片(&P)..."), this);
    auto* current = plainButton(Tr::tr("使用当前帧(&C)"), this);
    preview_ = new QLabel(this);
    preview_->setFixedSize(kPreview, kPreview);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);
    distance_ = new QSpinBox(this);
    distance_->setRange(0, 64);
    distance_->setValue(vantor::kDefaultMaxDistance);
    distance_->setToolTip(Tr::tr("相似图片和这张图片最多可以差多少（0到64，0只找形状一样的）"));
    start_ = plainButton(Tr::tr("开始查找"), this);
    list_ = new RowList(this);
    // Pairs of title and width in pixels. The order of the six columns must match the fields that
    // showHits puts in a row.
    list_->setColumns(Tr::tr("NPK名字,170,IMG名字,290,帧,60,差异,60,尺寸,80,NPK路径,290"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setDecoration(
        [this](int row) -> QVariant {
            // The row's key, not its number, is the place in hits_. The range test covers the time
            // when hits_ has been replaced but the list still holds the old rows.
            const std::uint64_t key = list_->rowKey(row);
            if (key >= hits_.size() || hits_[key].thumbnail.isNull()) return {};
            return hits_[key].thumbnail;
        },
        QSize(kThumbnail, kThumbnail));
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    auto* open = plainButton(Tr::tr("使用Vantor打开选定IMG"), this);
    auto* about = plainButton(Tr::tr("介绍"), this);
    auto* close = plainButton(Tr::tr("关闭"), this);

    auto* folderLabel = new QLabel(Tr::tr("IMG集合目录"), this);
    auto* pictureLabel = new QLabel(Tr::tr("图片"), this);
    auto* distanceLabel = new QLabel(Tr::tr("最大差异"), this);
    folderLabel->setBuddy(folder_);
    pictureLabel->setBuddy(source_);
    distanceLabel->setBuddy(distance_);
    auto* grid = new QGridLayout(this);
    grid->addWidget(folderLabel, 0, 0);
    grid->addWidget(folder_, 0, 1, 1, 3);
    grid->addWidget(browse, 0, 4);
    // The preview takes three rows in the last column, beside the folder, picture and distance
    // controls.
    grid->addWidget(preview_, 0, 5, 3, 1);
    grid->addWidget(pictureLabel, 1, 0);
    grid->addWidget(source_, 1, 1);
    grid->addWidget(choose, 1, 2);
    grid->addWidget(current, 1, 3, 1, 2);
    grid->addWidget(distanceLabel, 2, 0);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(distance_);
    searchRow->addWidget(start_);
    searchRow->addStretch();
    grid->addLayout(searchRow, 2, 1, 1, 4);
    grid->addWidget(list_, 3, 0, 1, 6);
    grid->addWidget(summary_, 4, 0, 1, 6);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addStretch();
    buttons->addWidget(about);
    buttons->addWidget(close);
    grid->addLayout(buttons, 5, 0, 1, 6);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    // Names for screen readers, written without the shortcut letters that some button texts carry,
    // such as "(&E)".
    const std::pair<QWidget*, QString> names[] = {{folder_, Tr::tr("IMG集合目录")},
                                                  {browse, Tr::tr("浏览")},
                                                  {source_, Tr::tr("图片")},
                                                  {choose, Tr::tr("选择图片")},
                                                  {current, Tr::tr("使用当前帧")},
                                                  {preview_, Tr::tr("要找的图片")},
                                                  {distance_, Tr::tr("最大差异")},
                                                  {start_, Tr::tr("开始查找")},
                                                  {list_, Tr::tr("查找结果")},
                                                  {summary_, Tr::tr("查找摘要")},
                                                  {open, Tr::tr("使用Vantor打开选定IMG")},
                                                  {about, Tr::tr("介绍")},
                                                  {close, Tr::tr("关闭")}};
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(name);
    // Fixed, untranslated names by which the controls can be found, whatever language the window
    // is shown in.
    const std::pair<QWidget*, const char*> objectNames[] = {
        {folder_, "folder"},  {browse, "browse"},    {source_, "picture"},    {choose, "choose"},
        {current, "current"}, {preview_, "preview"}, {distance_, "distance"}, {start_, "start"},
        {list_, "list"},      {summary_, "summary"}, {open, "open"},          {about, "about"},
        {close, "close"}};
    for (const auto& [widget, name] : objectNames)
        widget->setObjectName(QLatin1String(name));

    // `this->` is needed because the local button `browse` hides the method of the same name; the
    // same holds for `about` below.
    connect(browse, &QPushButton::clicked, this, [this] { this->browse(); });
    connect(choose, &QPushButton::clicked, this, [this] { choosePicture(); });
    connect(current, &QPushButton::clicked, this, [this] { useCurrentFrame(); });
    connect(start_, &QPushButton::clicked, this, [this] { startSearch(); });
    connect(open, &QPushButton::clicked, this, [this] { openChosen(); });
    connect(about, &QPushButton::clicked, this, [this] { this->about(); });
    // Hiding keeps the window with its folder, picture and hits, so present() shows them again.
    connect(close, &QPushButton::clicked, this, [this] { hide(); });
    // A double click on a hit opens it, as the open button does.
    connect(list_, &QAbstractItemView::activated, this, [this] { openChosen(); });
}

void PictureFinderWindow::present() {
    move(context_.shell().dialogPosition());
    show();
    // Brings the tool to the front when it was already open behind another window.
    raise();
}

void PictureFinderWindow::browse() {
    const std::optional<QString> folder =
        context_.platform().chooseFolder(this, Tr::tr("选择文件夹"));
    // No value means no folder was chosen; the old text then stays.
    if (folder) folder_->setText(*folder);
}

void PictureFinderWindow::choosePicture() {
    const std::optional<QString> path = context_.platform().openFileDialog(
        this,
        FileDialogRequest{Tr::tr("png图像(*.png)|*.png||"), QString(), QStringLiteral("png")});
    if (path) usePictureFile(*path);
}

bool PictureFinderWindow::usePictureFile(const QString& path) {
    vantor::PixelMatrix picture;
    // Reads into a local picture first, so a file that fails leaves the earlier picture and its
    // preview in place.
    if (!vantor::readPng(path.toStdString(), picture) || picture.isEmpty()) {
        context_.platform().showMessage(this, Tr::tr("%1不是能读取的PNG图片喵！").arg(path),
                                        captionText());
        return false;
    }
    setPicture(std::move(picture), path);
    return true;
}

void PictureFinderWindow::useCurrentFrame() {
    const vantor::ImgFile& img = context_.document().currentImg();
    const int n = context_.selection().frame();
    // Just version 6 images use the chosen palette scheme; others take 0. A negative choice
    // becomes 0 too, so -1 gives scheme 0 and 2 stays 2.
    const int scheme = img.version == 6 ? std::max(0, context_.selection().paletteScheme()) : 0;
    vantor::PixelMatrix picture;
    // The test for a negative n comes first, so framePixels is not asked for a frame when none is
    // selected.
    if (n < 0 || !vantor::framePixels(img, n, scheme, picture) || picture.isEmpty()) {
        context_.platform().showMessage(this, Tr::tr("先在帧列表里选一帧喵！"), captionText());
        return;
    }
    setPicture(std::move(picture),
               Tr::tr("当前帧：%1的第%2帧").arg(context_.document().imgPath()).arg(n));
}

// Both sources of a picture end here, which keeps picture_, the source text and the preview in
// step.
void PictureFinderWindow::setPicture(vantor::PixelMatrix picture, const QString& source) {
    picture_ = std::move(picture);
    source_->setText(source);
    // Shows a long path from its beginning instead of its end.
    source_->setCursorPosition(0);
    preview_->setPixmap(QPixmap::fromImage(imageOf(picture_).scaled(
        kPreview, kPreview, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PictureFinderWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Qt delivers the drop only if the drag was accepted here. One local PNG is taken; several
    // files at once are refused.
    if (urls.size() == 1 && isPngFile(urls.front())) event->acceptProposedAction();
}

void PictureFinderWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !isPngFile(urls.front())) return;
    event->acceptProposedAction();
    usePictureFile(urls.front().toLocalFile());
}

void PictureFinderWindow::startSearch() {
    Platform& platform = context_.platform();
    const QString folder = folder_->text();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        platform.showMessage(this, Tr::tr("并不是有效的文件夹喵！"), captionText());
        return;
    }
    if (picture_.isEmpty()) {
        platform.showMessage(this, Tr::tr("先选一张要找的图片喵！"), captionText());
        return;
    }
    // Copies the picture and settings into a constant request that the worker's closure shares, so
    // copying the closure does not copy the pixels.
    auto request =
        std::make_shared<const SearchRequest>(SearchRequest{folder, picture_, distance_->value()});
    // Copies of a stop_source share one stop state, so the copy in the worker and the one in the
    // cancel handler act on the same search.
    std::stop_source cancel;
    const bool started = context_.startProgressWorker(
        WorkerKind::kIndex,
        [this, alive = alive_, request, cancel](const ProgressContext& progress) {
            // Held by shared pointers because the apply step uses them after this function has
            // returned.
            auto hits = std::make_shared<std::vector<Hit>>();
            auto summary = std::make_shared<QString>();
            WorkerOutcome outcome = search(progress, *request, cancel, *hits, *summary);
            if (outcome.message.isEmpty()) {
                // The window is touched in this step alone, and only while `alive` is true. After
                // a failure no step is set, so the earlier hits stay listed.
                outcome.apply = [this, alive, hits, summary] {
                    if (*alive) showHits(std::move(*hits), *summary);
                };
            }
            return outcome;
        });
    // Offered only when a worker really started. The lambda is mutable because request_stop() is
    // not a const method and the captured copy would otherwise be const.
    if (started) context_.progress().offerCancel([cancel]() mutable { cancel.request_stop(); });
}

void PictureFinderWindow::showHits(std::vector<Hit> hits, const QString& summary) {
    hits_ = std::move(hits);
    std::vector<QStringList> rows;
    rows.reserve(hits_.size());
    for (const Hit& hit : hits_) {
        const vantor::PictureMatch& m = hit.match;
        // The fields follow the columns set in createControls. Entry names are converted from GBK,
        // textures are marked as such, and an exact match shows a word in place of its distance.
        rows.push_back({QFileInfo(hit.archivePath).fileName(),
                        QString::fromStdString(vantor::gbkToUtf8(m.entryName)),
                        m.place.texture ? Tr::tr("贴图%1").arg(m.place.number)
                                        : QString::number(m.place.number),
                        m.exact ? Tr::tr("相同") : QString::number(m.distance),
                        sizeText(m.place.width, m.place.height), hit.archivePath});
    }
    // addRows appends, so the old rows must go first. Keys then start at 0, which makes row i
    // stand for hits_[i].
    list_->deleteAllItems();
    list_->addRows(rows, 0);
    // Selects and marks the best hit, so the open button works without a click in the list.
    if (!hits_.empty()) list_->selectOnly(0);
    summary_->setText(summary);
}

void PictureFinderWindow::openChosen() {
    const int row = list_->getSelectionMark();
    // Without a marked row the key becomes hits_.size(), which the range test below turns away;
    // this also covers an empty result.
    const std::uint64_t key = row >= 0 ? list_->rowKey(row) : hits_.size();
    if (key >= hits_.size()) {
        context_.platform().showMessage(this, Tr::tr("选择一个查找结果喵！"), captionText());
        return;
    }
    const Hit chosen = hits_[key];  // the list may change while the questions are open
    // When the archive entry is not opened, the selection and view stay untouched, since the hit's
    // number would refer to another IMG.
    if (!context_.shell().openArchiveEntry(chosen.archivePath, chosen.match.place.entry)) return;
    const auto n = static_cast<int>(chosen.match.place.number);
    // A texture hit is selected in the texture list and the view is switched to textures; a frame
    // hit goes through showFrame.
    if (chosen.match.place.texture) {
        context_.selection().selectOnly(Selection::List::kTexture, n);
        context_.view().setContent(ViewOptions::Content::kTexture);
    } else {
        context_.showFrame(n);
    }
}

void PictureFinderWindow::about() {
    context_.platform().showMessage(
        this,
        Tr::tr("在指定文件夹（包括子文件夹）的所有NPK里找出含有这张图片的IMG和帧："
               "完全相同的排在最前，然后是重新编码、改了颜色、稍加修改或换了画布大小的相似图片，"
               "差异越小越靠前。第一次查找会为文件夹建立图片索引，以后只读取有变化的NPK。"),
        QString());
}

}  // namespace vantor::ui
