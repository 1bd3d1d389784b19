/*
 * Loads one character type's part archives on a worker, lists their items and draws the chosen
 * ones as one preview frame. chooseType starts a loader that fills a Wardrobe, applyWardrobe takes
 * it over into the lists and archives_, and from then on item, palette, frame and action changes
 * go through requestDraw, whose result comes back through finishDraw. Workers are given copies or
 * shared objects and post their results back, so widgets are touched on the window's side only.
 * Two generation counters tell the results of a replaced load from current ones, while drawing_
 * and drawWaiting_ keep one draw running at a time.
 */
#include "ui/tools/fitting_room_window.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <thread>

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>

#include "avatar/avatar_items.h"
#include "codecs/png_file.h"
#include "containers/npk_pack.h"
#include "io/file_lookup.h"
#include "settings/text_encoding.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_settings.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/context/view_options.h"
#include "ui/document/editor_document.h"
#include "ui/platform/platform.h"
#include "ui/widgets/plain_button.h"
#include "ui/widgets/text_helpers.h"

namespace {
// The texts of this file, translated in the context "FittingRoomWindow".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(FittingRoomWindow)
};
}  // namespace

namespace vantor::ui {

namespace {

// Looked up at each call rather than kept in a constant, so the text follows the translator
// installed at that moment.
QString captionText() {
    return Tr::tr("提示喵");
}
// Serves both as a list entry and as the mark for "no item": applyWardrobe puts it at index 0 of
// each part's list and entryLabel compares against it. Both must use this function, or the entry
// would be searched for as a real item.
QString noneText() {
    return Tr::tr("无");
}
constexpr int kPlayIntervalMs = 100;  // 10 frames a second
// The zoom list has one entry per factor, so index i stands for factor i + 1 in createControls and
// setZoom.
constexpr int kMaxZoom = 4;

QString catalogText(const char* text) {
    return coreText("AvatarCatalog", text);
}

// An item label as entry names write it; empty for no item.
std::string entryLabel(const QString& label) {
    // An empty label is a part that has had no item yet. Both cases give an empty string, which
    // chooseItem takes as "do not look for an entry".
    if (label.isEmpty() || label == noneText()) return {};
    return vantor::utf8ToGbk(label.toStdString());
}

}  // namespace

// Filled by a single loader and read only after the loader has posted it, so it needs no lock. The
// arrays are indexed by slot(part). A null archive means the file was not there, did not open, or
// the type was 0; the part's items are then empty and its chosen IMG is null as well.
struct FittingRoomWindow::Wardrobe {
    int type = 0;
    std::array<std::shared_ptr<const vantor::NpkPack>, vantor::kAvatarPartCount> archives;
    std::array<QStringList, vantor::kAvatarPartCount> items;
    // The IMG of the item each list selects after the load, for its palette list.
    std::array<std::shared_ptr<const vantor::ImgFile>, vantor::kAvatarPartCount> chosen;
    QStringList damaged;  // archives that are there but do not open
};

FittingRoomWindow::FittingRoomWindow(EditorContext& context)
    : QDialog(context.shell().dialogParent()), context_(context) {
    setWindowTitle(Tr::tr("试衣间"));
    setAccessibleName(Tr::tr("试衣间"));
    // Comes first because the lines below write to folder_ and, through showPreview, to picture_,
    // which are null until then.
    createControls();
    folder_->setText(context_.settings().gameFolder);
    playTimer_.setInterval(kPlayIntervalMs);
    connect(&playTimer_, &QTimer::timeout, this, [this] { playStep(); });
    // The preview area holds the empty canvas until the first draw.
    canvas_.allocate(vantor::kAvatarCanvasSize, vantor::kAvatarCanvasSize);
    showPreview();
}

// The workers capture this, so they are stopped while the members they use still exist. A loader
// sees the request before its next part; a draw does not look at its stop token and runs to its
// end.
FittingRoomWindow::~FittingRoomWindow() {
    loaderStop_.request_stop();
    workers_.stopAll();
}

// Turns a part number, counted from 1, into an array index. Numbers out of range are pulled to the
// nearest part instead of reading past the arrays: 0 gives slot 0, and with nine parts 12 gives
// slot 8.
std::size_t FittingRoomWindow::slot(int part) {
    return static_cast<std::size_t>(std::clamp(part, 1, vantor::kAvatarPartCount) - 1);
}

void FittingRoomWindow::createControls() {
    folder_ = new QLineEdit(this);
    folder_->setReadOnly(true);
    auto* browse = plainButton(Tr::tr("浏览"), this);
    type_ = new QComboBox(this);
    for (const vantor::AvatarType& t : vantor::avatarTypes())
        type_->addItem(catalogText(t.label));
    action_ = new QComboBox(this);
    for (const char* a : vantor::avatarActions())
        action_->addItem(catalogText(a));
    auto* previous = plainButton(Tr::tr("上一帧"), this);
    auto* next = plainButton(Tr::tr("下一帧"), this);
    play_ = plainButton(Tr::tr("播放"), this);
    zoomBox_ = new QComboBox(this);
    for (int z = 1; z <= kMaxZoom; ++z)
        zoomBox_->addItem(QString::number(z) + QStringLiteral("×"));
    auto* save = plainButton(Tr::tr("保存预览图"), this);
    auto* handOver = plainButton(Tr::tr("在Vantor里创建包含IMG的NPK"), this);
    auto* about = plainButton(Tr::tr("介绍"), this);
    auto* hideButton = plainButton(Tr::tr("隐藏"), this);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    picture_ = new QLabel(this);
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(picture_);
    scroll->setMinimumSize(460, 460);
    scroll->setAccessibleName(Tr::tr("预览区"));

    auto* grid = new QGridLayout;
    int row = 0;
    // Puts a label in column 0 and its widget from column 1 on, in the current row. The span of 2
    // leaves column 3 free for the browse button or a palette list. It does not advance row, so
    // each caller does that itself.
    const auto labelled = [&](const QString& text, QWidget* widget, int span = 2) {
        auto* label = new QLabel(text, this);
        label->setBuddy(widget);
        grid->addWidget(label, row, 0);
        grid->addWidget(widget, row, 1, 1, span);
    };
    labelled(Tr::tr("资源文件夹"), folder_);
    grid->addWidget(browse, row++, 3);
    labelled(Tr::tr("类型"), type_);
    ++row;
    for (int part = 1; part <= vantor::kAvatarPartCount; ++part, ++row) {
        const QString name = catalogText(vantor::avatarPart(part).label);
        // References into the member arrays, so the assignments below fill items_ and palettes_
        // directly.
        QComboBox*& item = items_[slot(part)];
        QComboBox*& palette = palettes_[slot(part)];
        item = new QComboBox(this);
        item->setMinimumContentsLength(16);
        palette = new QComboBox(this);
        palette->setMinimumContentsLength(4);
        item->setAccessibleName(name);
        palette->setAccessibleName(Tr::tr("%1调色板").arg(name));
        item->setObjectName(QStringLiteral("item") + QString::number(part));
        palette->setObjectName(QStringLiteral("palette") + QString::number(part));
        labelled(name, item);
        grid->addWidget(palette, row, 3);
        // These lists are still empty here. Whoever fills them later blocks their signals, so
        // these handlers run for real changes of choice and not for a refill.
        connect(item, &QComboBox::currentIndexChanged, this, [this, part] { chooseItem(part); });
        connect(palette, &QComboBox::currentIndexChanged, this, [this] { requestDraw(); });
    }
    labelled(Tr::tr("动作"), action_);
    ++row;
    grid->addWidget(previous, row, 0);
    grid->addWidget(next, row, 1);
    grid->addWidget(play_, row, 2);
    grid->addWidget(zoomBox_, row++, 3);
    grid->addWidget(save, row, 0, 1, 2);
    grid->addWidget(handOver, row++, 2, 1, 2);
    grid->addWidget(progress_, row++, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(about);
    buttons->addWidget(hideButton);
    grid->addLayout(buttons, row++, 0, 1, 4);
    grid->setRowStretch(row, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(scroll, 1);

    const std::pair<QWidget*, QString> names[] = {
        {folder_, Tr::tr("资源文件夹")}, {browse, Tr::tr("浏览")},
        {type_, Tr::tr("类型")},         {action_, Tr::tr("动作")},
        {previous, Tr::tr("上一帧")},    {next, Tr::tr("下一帧")},
        {play_, Tr::tr("播放")},         {zoomBox_, Tr::tr("缩放")},
        {save, Tr::tr("保存预览图")},    {handOver, Tr::tr("在Vantor里创建包含IMG的NPK")},
        {about, Tr::tr("介绍")},         {hideButton, Tr::tr("隐藏")},
        {progress_, Tr::tr("读取进度")}, {picture_, Tr::tr("预览")}};
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(name);
    const std::pair<QWidget*, const char*> objectNames[] = {
        {hideButton, "hide"}, {progress_, "progress"}, {folder_, "folder"},
        {browse, "browse"},   {previous, "previous"},  {next, "next"},
        {type_, "type"},      {handOver, "handOver"},  {about, "about"},
        {action_, "action"},  {zoomBox_, "zoom"},      {save, "save"},
        {play_, "play"},      {picture_, "picture"}};
    for (const auto& [widget, name] : objectNames)
        widget->setObjectName(QLatin1String(name));

    // Connected after the type, action and zoom lists are filled: adding the first entry to an
    // empty combo box moves its index from -1 to 0, which would otherwise start a load while the
    // window is still being built.
    connect(browse, &QPushButton::clicked, this, [this] { this->browse(); });
    connect(type_, &QComboBox::currentIndexChanged, this, [this](int t) { chooseType(t); });
    connect(action_, &QComboBox::currentIndexChanged, this, [this](int a) { chooseAction(a); });
    connect(previous, &QPushButton::clicked, this, [this] { previousFrame(); });
    connect(next, &QPushButton::clicked, this, [this] { nextFrame(); });
    connect(play_, &QPushButton::clicked, this, [this] { togglePlay(); });
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this](int i) { setZoom(i + 1); });
    connect(save, &QPushButton::clicked, this, [this] { savePreview(); });
    connect(handOver, &QPushButton::clicked, this, [this] { this->handOver(); });
    connect(about, &QPushButton::clicked, this, [this] { this->about(); });
    connect(hideButton, &QPushButton::clicked, this, [this] { hide(); });
}

QString FittingRoomWindow::itemLabel(int part) const {
    return labels_[slot(part)];
}

void FittingRoomWindow::present() {
    move(context_.shell().dialogPosition());
    show();
    raise();
}

// The play timer would go on ticking in a hidden window and start a draw at each step. A running
// loader is left alone, and its result is there when the window is shown again.
void FittingRoomWindow::hideEvent(QHideEvent* event) {
    stopPlaying();
    QDialog::hideEvent(event);
}

void FittingRoomWindow::browse() {
    Platform& platform = context_.platform();
    const std::optional<QString> folder = platform.chooseFolder(this, Tr::tr("选择文件夹"));
    if (!folder) return;
    if (folder->size() <= 1) {
        platform.showMessage(this, Tr::tr("并不是有效的文件夹喵！"), captionText());
        return;
    }
    folder_->setText(*folder);
    // The reset must not start a load, hence the blocker. It also makes the next choice of a type
    // a real index change, even of the type shown before, so that the combo box signals it and
    // chooseType reads the new folder.
    const QSignalBlocker quiet(type_);
    type_->setCurrentIndex(0);
}

// ---- Loading a type ----

void FittingRoomWindow::chooseType(int type) {
    // When the call comes from the combo box the index already matches. For a direct call the box
    // is brought into line with its signal blocked, or chooseType would run a second time.
    if (type_->currentIndex() != type) {
        const QSignalBlocker quiet(type_);
        type_->setCurrentIndex(type);
    }
    stopPlaying();
    // The older loader ends at its next part, and whatever it posts is ignored.
    loaderStop_.request_stop();
    // A stop source cannot be reset once stopped, so each load gets a new one. The older loader
    // holds a token of the old source and still sees its own request.
    loaderStop_ = std::stop_source();
    // Stopping is only polled between parts, so an older loader may still post. Its copy of the
    // number no longer equals loadGeneration_, and the posted calls below then do nothing.
    const std::uint64_t generation = ++loadGeneration_;
    loading_ = true;
    progress_->setValue(0);
    for (QComboBox* box : items_) {
        // Without the blocker the placeholder would reach chooseItem and become the part's label.
        // labels_ and archives_ keep the earlier load, so the old preview can still be drawn while
        // the new one is read.
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItem(Tr::tr("读取中"));
        box->setCurrentIndex(0);
    }
    // Read here because the worker must not touch widgets.
    const std::string folder = folder_->text().toStdString();
    const std::stop_token cancelled = loaderStop_.get_token();
    workers_.start([this, folder, type, generation, cancelled](std::stop_token stop) {
        auto wardrobe = std::make_shared<Wardrobe>();
        wardrobe->type = type;
        for (int part = 1; part <= vantor::kAvatarPartCount; ++part) {
            if (stop.stop_requested() || cancelled.stop_requested()) return;
            const std::size_t k = slot(part);
            const std::string name = vantor::avatarArchiveName(type, part);
            // Copies of the game folder made on other systems often have lower-case names.
            const std::optional<std::string> path = vantor::findFileIgnoringCase(folder, name);
            // Type 0 takes no archive at all, so its load ends with an empty Wardrobe that clears
            // archives_. A file that is not there is skipped quietly; only one that is there and
            // fails to open counts as damaged.
            if (type == 0 || !path) continue;
            auto pack = std::make_shared<vantor::NpkPack>();
            if (!vantor::openFile(*pack, *path)) {
                wardrobe->damaged += QString::fromStdString(name);
                continue;
            }
            const std::vector<vantor::AvatarItem> items = vantor::avatarItems(*pack);
            for (const vantor::AvatarItem& item : items) {
                wardrobe->items[k] +=
                    QString::fromStdString(vantor::avatarItemLabel(type, part, item.item, item.tn));
            }
            // The first item is the one applyWardrobe selects, so its IMG is read here to keep
            // that work off the window. If it is not found or does not load, chosen stays null and
            // the palette list is left as it is.
            if (!items.empty()) {
                const std::string label =
                    vantor::avatarItemLabel(type, part, items[0].item, items[0].tn);
                std::uint32_t index = 0;
                auto img = std::make_shared<vantor::ImgFile>();
                if (vantor::findAvatarEntry(*pack, label, index) && pack->loadEntryImg(index, *img))
                    wardrobe->chosen[k] = std::move(img);
            }
            wardrobe->archives[k] = std::move(pack);
            // Counts the parts before this one: with nine parts, part 2 gives 111 and part 9 gives
            // 888. The bar reaches 1000 only in applyWardrobe.
            const int permille = (part - 1) * 1000 / vantor::kAvatarPartCount;
            workers_.post([this, generation, permille] {
                if (generation == loadGeneration_) progress_->setValue(permille);
            });
        }
        // Posted once, after the last part, so the window changes from the old type to the new one
        // in a single step and never shows a mixture.
        workers_.post([this, generation, wardrobe] {
            if (generation == loadGeneration_) applyWardrobe(*wardrobe);
        });
    });
}

// Runs only for the newest load, as the poster has compared the generations. It replaces all
// archives, selects each part's first item and asks for one draw at the end.
void FittingRoomWindow::applyWardrobe(const Wardrobe& wardrobe) {
    loading_ = false;
    // Set before requestDraw, which copies it into the draw. A draw still running on the old
    // archives carries the older number and is dropped by finishDraw.
    shownGeneration_ = loadGeneration_;
    loadedType_ = wardrobe.type;
    for (int part = 1; part <= vantor::kAvatarPartCount; ++part) {
        const std::size_t k = slot(part);
        archives_[k] = wardrobe.archives[k];
        QComboBox* box = items_[k];
        // Without this, refilling a list would call chooseItem, which loads an IMG and requests a
        // draw while the later parts still hold the old type's archives.
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItem(noneText());
        box->setCurrentIndex(0);
        // A part whose archive did not open keeps its label; it finds no layer.
        if (!archives_[k]) continue;
        box->addItems(wardrobe.items[k]);
        // Index 0 is the "none" entry, so a count above 1 means the archive has at least one item,
        // and index 1 is the first of them.
        if (box->count() > 1) box->setCurrentIndex(1);
        labels_[k] = box->currentText();
        showPalettes(part, wardrobe.chosen[k].get());
    }
    // The lists, archives and draw request are complete before a message is shown, so nothing
    // depends on when the person answers it.
    progress_->setValue(1000);
    requestDraw();

    Platform& platform = context_.platform();
    if (!wardrobe.damaged.isEmpty()) {
        platform.showMessage(this,
                             Tr::tr("这些NPK文件读取失败，已跳过：\r\n%1")
                                 .arg(wardrobe.damaged.join(QStringLiteral("\r\n"))),
                             captionText());
    } else if (wardrobe.type != 0 &&
               std::none_of(archives_.begin(), archives_.end(), [](const auto& a) { return a; })) {
        platform.showMessage(this, Tr::tr("资源文件夹里没有这个类型的装扮NPK喵，请检查文件夹喵！"),
                             captionText());
    }
}

// The list index is what requestDraw passes on as the part's palette. A version 6 IMG with three
// palettes gives P0, P1 and P2; other versions get a single disabled entry. The choice starts
// again at the first entry, and the blocked signal leaves the redraw to the caller.
void FittingRoomWindow::showPalettes(int part, const vantor::ImgFile* img) {
    if (img == nullptr) return;
    QComboBox* box = palettes_[slot(part)];
    const QSignalBlocker quiet(box);
    box->clear();
    if (img->version == 6) {
        for (std::size_t i = 0; i < img->palettes.size(); ++i)
            box->addItem(QStringLiteral("P") + QString::number(i));
    } else {
        box->addItem(Tr::tr("非V6"));
    }
    box->setEnabled(img->version == 6);
    box->setCurrentIndex(0);
}

// Loads the item's IMG on the window's side just to learn its palettes; the draw finds its own
// through the label. For "none", or an entry that is not found, the palette list stays as it was
// and the preview is still redrawn.
void FittingRoomWindow::chooseItem(int part) {
    const std::size_t k = slot(part);
    labels_[k] = items_[k]->currentText();
    const std::string label = entryLabel(labels_[k]);
    if (archives_[k] && !label.empty()) {
        std::uint32_t index = 0;
        vantor::ImgFile img;
        if (vantor::findAvatarEntry(*archives_[k], label, index) &&
            archives_[k]->loadEntryImg(index, img))
            showPalettes(part, &img);
    }
    requestDraw();
}

// ---- Frames ----

std::unique_ptr<vantor::ImgFile> FittingRoomWindow::skinImg(const QString& failure) {
    // Reads the IMG afresh at each call, always entry 0 of the skin part's archive. The message is
    // shown here, also when no skin archive is loaded, so callers only have to return on nullptr.
    auto skin = std::make_unique<vantor::ImgFile>();
    const auto& archive = archives_[slot(vantor::kSkinPart)];
    if (archive && archive->loadEntryImg(0, *skin)) return skin;
    context_.platform().showMessage(this, failure, captionText());
    return nullptr;
}

void FittingRoomWindow::clampFrame(const vantor::ImgFile& skin) {
    // The test for zero comes first because the count is unsigned and 0 - 1 would wrap to a huge
    // bound. With 210 frames the highest frame kept is 209.
    if (skin.frameCount != 0 && static_cast<std::uint32_t>(frame_) > skin.frameCount - 1)
        frame_ = static_cast<int>(skin.frameCount - 1);
}

void FittingRoomWindow::previousFrame() {
    frame_ = std::max(frame_ - 1, 0);
    requestDraw();
}

void FittingRoomWindow::nextFrame() {
    const std::unique_ptr<vantor::ImgFile> skin =
        skinImg(Tr::tr("当前皮肤NPK文件未识别，因而无法识别帧数。"));
    if (!skin) return;
    // Stepping first and clamping afterwards makes the last frame stay where it is instead of
    // wrapping to the first.
    ++frame_;
    clampFrame(*skin);
    requestDraw();
}

void FittingRoomWindow::chooseAction(int action) {
    if (action_->currentIndex() != action) {
        const QSignalBlocker quiet(action_);
        action_->setCurrentIndex(action);
    }
    frame_ = vantor::actionStartFrame(type_->currentIndex(), action);
    const std::unique_ptr<vantor::ImgFile> skin =
        skinImg(Tr::tr("当前皮肤NPK文件未识别，因而无法动作。"));
    if (!skin) {
        stopPlaying();
        return;
    }
    clampFrame(*skin);
    // The timer keeps running when the action changes during play, so playStep needs the new
    // action's range at once.
    if (playing())
        playRange_ = vantor::actionFrameRange(type_->currentIndex(), action, skin->frameCount);
    requestDraw();
}

void FittingRoomWindow::togglePlay() {
    if (playing()) {
        stopPlaying();
        return;
    }
    const std::unique_ptr<vantor::ImgFile> skin =
        skinImg(Tr::tr("当前皮肤NPK文件未识别，因而无法播放。"));
    if (!skin) return;
    playRange_ =
        vantor::actionFrameRange(type_->currentIndex(), action_->currentIndex(), skin->frameCount);
    if (playRange_.last < playRange_.first) return;  // a skin without frames
    // With a range of 10 to 15, a current frame of 3 starts at 10, while 12 goes on from where it
    // is.
    if (frame_ < playRange_.first || frame_ > playRange_.last) frame_ = playRange_.first;
    play_->setText(Tr::tr("停止"));
    playTimer_.start();
    // The first timer tick comes a full interval later, so the starting frame is drawn now.
    requestDraw();
}

void FittingRoomWindow::stopPlaying() {
    playTimer_.stop();
    play_->setText(Tr::tr("播放"));
}

void FittingRoomWindow::playStep() {
    // The last frame, or a frame outside the range after a manual step, goes back to the first.
    // With 10 to 15: 12 becomes 13, while 15 and 3 both become 10.
    frame_ = frame_ >= playRange_.last || frame_ < playRange_.first ? playRange_.first : frame_ + 1;
    requestDraw();
}

// ---- Drawing ----

void FittingRoomWindow::requestDraw() {
    // Many requests during one draw set the same flag, so they cost one further draw. finishDraw
    // starts it and takes its snapshot then, which is why nothing of the current choice is stored
    // here.
    if (drawing_) {
        drawWaiting_ = true;
        return;
    }
    drawing_ = true;
    // The snapshot: the archives are shared and never change, labels and palettes are copied.
    vantor::AvatarChoice choice;
    for (std::size_t k = 0; k < choice.archives.size(); ++k) {
        choice.archives[k] = archives_[k];
        choice.labels[k] = entryLabel(labels_[k]);
        // A palette list that has never been filled reports -1 here.
        choice.palettes[k] = palettes_[k]->currentIndex();
    }
    const std::int32_t frame = frame_;
    // Tells finishDraw which load the archives in this snapshot came from. The draw buffers are
    // shared without a lock, which works because drawing_ stays set until finishDraw, so two draws
    // never use them together.
    const std::uint64_t generation = shownGeneration_;
    // The IMGs of the last draw are taken again rather than read again (a frame step, a palette).
    workers_.start([this, choice = std::move(choice), frame, generation, previous = layers_,
                    buffers = drawBuffers_](std::stop_token) {
        auto canvas = std::make_shared<vantor::PixelMatrix>();
        auto layers = std::make_shared<std::vector<vantor::AvatarLayer>>();
        try {
            // hardware_concurrency may return 0 when the number is not known, hence the minimum of
            // one thread.
            const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
            *layers = vantor::collectAvatarLayers(choice, threads, previous);
            vantor::composeAvatar(*layers, frame, *canvas, threads, buffers.get());
        } catch (const std::bad_alloc&) {
            canvas->release();  // nothing is shown
        }
        // Posted after a failed allocation too, because drawing_ is cleared only in finishDraw and
        // no later draw could start without it. The shared pointers let the contents be moved out
        // although the lambda's captures are const.
        workers_.post([this, generation, canvas, layers] {
            finishDraw(generation, std::move(*canvas), std::move(*layers));
        });
    });
}

void FittingRoomWindow::finishDraw(std::uint64_t generation, vantor::PixelMatrix canvas,
                                   std::vector<vantor::AvatarLayer> layers) {
    drawing_ = false;
    // A draw of archives a newer load has replaced is not shown: the newer draw follows.
    if (generation == shownGeneration_ && !canvas.isEmpty()) {
        canvas_ = std::move(canvas);
        layers_ = std::move(layers);
        drawn_ = true;
        showPreview();
    }
    // Runs whether or not the result was used. The flag is cleared first, as requestDraw may set
    // it again.
    if (drawWaiting_) {
        drawWaiting_ = false;
        requestDraw();
    }
}

void FittingRoomWindow::showPreview() {
    const std::uint32_t size = canvas_.width();
    QImage image(static_cast<int>(size), static_cast<int>(canvas_.height()), QImage::Format_RGB32);
    for (std::uint32_t y = 0; y < canvas_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (std::uint32_t x = 0; x < size; ++x) {
            // Converted pixel by pixel because the canvas keeps its own colour type; at() takes
            // the row first. Weighting example: red 200 with alpha 128 gives 200 * 128 / 255 =
            // 100, and alpha 0 gives black.
            const vantor::Argb p = canvas_.at(y, x);
            // Shown on the window's ground: each colour weighted by its alpha.
            line[x] = qRgb(p.red * p.alpha / 255, p.green * p.alpha / 255, p.blue * p.alpha / 255);
        }
    }
    const QSize shown = image.size() * zoom_;
    picture_->setPixmap(
        QPixmap::fromImage(image.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    // The scroll area shows scroll bars by the label's size, so the label must grow and shrink
    // with the zoom.
    picture_->setFixedSize(shown);
}

// Redraws nothing: it only enlarges the existing canvas_ again. The list is brought into line with
// its signal blocked, so that a direct call does not come back here through the combo box.
void FittingRoomWindow::setZoom(int factor) {
    factor = std::clamp(factor, 1, kMaxZoom);
    if (zoomBox_->currentIndex() != factor - 1) {
        const QSignalBlocker quiet(zoomBox_);
        zoomBox_->setCurrentIndex(factor - 1);
    }
    zoom_ = factor;
    showPreview();
}

void FittingRoomWindow::savePreview() {
    Platform& platform = context_.platform();
    // canvas_ cannot answer this, as the constructor already allocates a blank one; drawn_ is set
    // by the first draw that is shown.
    if (!drawn_) {
        platform.showMessage(this, Tr::tr("还没有预览图喵！"), captionText());
        return;
    }
    const std::optional<QString> path = platform.saveFileDialog(
        this, FileDialogRequest{Tr::tr("PNG图片(*.PNG)|*.PNG||"), QStringLiteral("preview.png"),
                                QStringLiteral("PNG")});
    if (!path) return;
    vantor::PixelMatrix shown;
    // Enlarges canvas_ itself and not the picture on screen, whose colours are already weighted by
    // alpha.
    vantor::scaleNearest(canvas_, static_cast<std::uint32_t>(zoom_), shown);
    if (vantor::writePng(shown, path->toStdString(), context_.settings().pngCompression)) {
        platform.showMessage(this, Tr::tr("预览图已保存到%1了喵！").arg(*path), captionText());
        return;
    }
    // Taken before anything else, since building the message may overwrite errno.
    const int error = errno;
    platform.showMessage(
        this, Tr::tr("预览图保存失败喵！\n%1").arg(*path) + systemReasonLine(error), captionText());
}

// ---- Hand-over and about ----

void FittingRoomWindow::handOver() {
    // Asked before anything is built, so a refusal leaves the main window as it was.
    if (!context_.shell().guardUnsavedWork()) return;
    // The layers of the last draw, bottom first: the archive lists them in drawing order.
    vantor::NpkPack pack;
    pack.create();
    {
        // The inner block ends the batch edit before the pack is moved into the document.
        vantor::NpkBatchEdit batch(pack);
        // layers_ has the top layer first, so it is walked backwards: top, middle, bottom is
        // appended as bottom, middle, top.
        for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer)
            pack.appendImg(*layer->img, layer->entryName);
    }
    context_.view().setMixDisplay(false);
    context_.document().newArchiveFrom(std::move(pack));
    // With no layers drawn the new archive has no entries and there may be nothing to select.
    if (context_.document().selectedImg() >= 0)
        context_.selection().selectOnly(Selection::List::kImg, context_.document().selectedImg());
    context_.shell().reportSuccess(Tr::tr("已经将有效IMG都弄到Vantor里了喵！"), captionText());
}

void FittingRoomWindow::about() {
    context_.platform().showMessage(
        this,
        Tr::tr("只要指定文件夹即可以使用的纸娃娃系统。\r\n"
               "允许按照时装ID浏览时装效果，也可以将浏览的时装添加到Vantor里进行编辑。"),
        QString());
}

}  // namespace vantor::ui
