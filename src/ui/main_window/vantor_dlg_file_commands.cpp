// CVantorDlg: the file commands of the main menu, dropped files and the unsaved-work guard.

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "settings/path_helpers.h"
#include "settings/text_encoding.h"
#include "ui/dialogs/dialog_new.h"
#include "ui/dialogs/dlg_setting.h"
#include "ui/main_window/command_ids.h"
#include "ui/main_window/help_page.h"
#include "ui/main_window/text_helpers.h"
#include "ui/main_window/vantor_dlg.h"
#include "ui/platform/platform.h"

using vantor::ui::FileDialogRequest;
using vantor::ui::MessageButtons;
using vantor::ui::MessageResult;

namespace {

// OnOpen picks its loader by the last letter of the chosen path, so an extension added here also
// needs a case in that switch.
const QString kOpenFilter = QStringLiteral(
    "资源文件(*.NPK,*.IMG,*.MPL)|*.NPK;*.IMG;*.MPL|NPK文件(*.NPK)|*.NPK|IMG文件(*.IMG)|*.IMG|"
    "拼合方案(*.MPL)|*.MPL||");
const QString kNpkFilter = QStringLiteral("NPK文件(*.NPK)|*.NPK||");
const QString kMixPlanFilter = QStringLiteral("拼合方案(*.MPL)|*.MPL||");
const QString kDropCaption = QStringLiteral("拖曳提示喵");

// A dropped path's kind is told by its last four characters, in these two spellings only.
bool EndsIn(const QString& path, const char* upper, const char* lower) {
    // A path shorter than four characters is compared whole and cannot match, since both spellings
    // include the dot.
    const QString tail = path.right(4);
    return tail == QLatin1String(upper) || tail == QLatin1String(lower);
}

bool IsImgName(const QString& path) {
    return EndsIn(path, ".IMG", ".img");
}

// The archive entry name (GBK) of an IMG file: its file name with every '_' as '/'.
std::string EntryNameOf(const QString& path) {
    // The conversion to GBK comes last. The second byte of a GBK character can equal '_', so
    // replacing underscores after the conversion could damage a Chinese name.
    return vantor::utf8ToGbk(vantor::EntryNameFromFile(vantor::FileNamePart(path.toStdString())));
}

}  // namespace

// The handlers capture `this` and read dialogNew_ and dlgSetting_ when they run, so both pointers
// must be set before any command is triggered.
void CVantorDlg::RegisterFileCommands() {
    using namespace vantor::ui;
    dialogNew_ = new CDialogNew(*this);
    dlgSetting_ = new CDlgSetting(*this);
    setAcceptDrops(true);
    actions_.SetHandler(kCmdNew, [this] { dialogNew_->Open(); });
    actions_.SetHandler(kCmdOpen, [this] { OnOpen(); });
    actions_.SetHandler(kCmdSave, [this] { OnSave(); });
    actions_.SetHandler(kCmdSaveAs, [this] { OnSaveAs(); });
    actions_.SetHandler(kCmdSettings, [this] { dlgSetting_->Open(); });
    actions_.SetHandler(
        kCmdAbout, [this] { platform_.ShowMessage(this, QStringLiteral("Vantor"), QString()); });
    actions_.SetHandler(kCmdWiki, [this] {
        const QString page = HelpPagePath();
        if (!page.isEmpty()) platform_.OpenDocument(page);
    });
    // Closing runs the unsaved-work guard (closeEvent).
    actions_.SetHandler(kCmdExit, [this] { close(); });
}

// Offsets from the top-left of the window's client area, in global coordinates: with that corner
// at (300, 200), the result is (400, 300).
QPoint CVantorDlg::DialogPosition() const {
    return mapToGlobal(QPoint(100, 100));
}

// True means the caller may discard the current document. closeEvent, OpenArchive and OpenImgFile
// ask here before they change anything. imgModified covers edits held in currentImg that the
// archive does not have yet, npkModified covers an archive that differs from its file, and either
// one is enough to bring up the question.
bool CVantorDlg::GuardUnsavedWork() {
    if (!documentOpen || (!imgModified && !npkModified)) return true;
    const MessageResult answer =
        platform_.ShowMessage(this, QStringLiteral("当前的修改还没有保存喵，要先保存喵？"),
                              QStringLiteral("提示喵"), MessageButtons::kSaveDiscardCancel);
    // The flags stay set here, because the caller may still fail to load the new file and the old
    // document then remains unsaved.
    if (answer == MessageResult::kNo) return true;
    if (answer != MessageResult::kYes) return false;
    // An IMG with no entry to go back to cannot be confirmed; the archive is saved all the same.
    if (imgModified && selectedImg >= 0 && static_cast<std::uint32_t>(selectedImg) < npk.count()) {
        // The IMG goes into the archive before the archive is written, otherwise the file would
        // lack the latest edits. The test for a negative selectedImg must precede the cast: -1
        // would turn into 4294967295.
        ConfirmImg();
        if (imgModified) return false;  // the archive refused the IMG
    }
    // A failed write returns false, so the caller stops and the document stays open with its
    // changes.
    return WriteNpk(npkPath);
}

// Ignoring the event keeps the window open. The exit command and the frame's close button both
// arrive here, so neither needs a question of its own.
void CVantorDlg::closeEvent(QCloseEvent* event) {
    if (!GuardUnsavedWork()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// npkModified is cleared only after a successful write, so after a failure the guard still asks.
// npkPath is left alone; OnSaveAs changes it itself.
bool CVantorDlg::WriteNpk(const QString& path) {
    if (!vantor::saveFile(npk, path.toStdString())) {
        platform_.ShowMessage(this, QStringLiteral("NPK保存失败喵！"), QString());
        return false;
    }
    platform_.ShowMessage(this, QStringLiteral("NPK保存完毕喵！"), QString());
    npkModified = false;
    return true;
}

// On No the edits stay in the window and imgModified stays set: the save that follows writes the
// archive without them, and the guard asks about them again later.
void CVantorDlg::AskToConfirmBeforeSave() {
    if (!imgModified) return;
    const MessageResult answer =
        platform_.ShowMessage(this, QStringLiteral("这个IMG已经被你改动了喵，要保存喵？"),
                              QStringLiteral("提示喵"), MessageButtons::kYesNo);
    if (answer == MessageResult::kYes) ConfirmImg();
}

void CVantorDlg::OnSave() {
    if (!documentOpen) return;
    AskToConfirmBeforeSave();
    WriteNpk(npkPath);
}

void CVantorDlg::OnSaveAs() {
    AskToConfirmBeforeSave();
    const FileDialogRequest request =
        mixPlanMode ? FileDialogRequest{kMixPlanFilter, vantor::ui::FileNamePart(npkPath),
                                        QStringLiteral("MPL")}
                    : FileDialogRequest{kNpkFilter, vantor::ui::FileNamePart(npkPath),
                                        QStringLiteral("NPK")};
    const std::optional<QString> path = platform_.SaveFileDialog(this, request);
    if (!path) return;
    if (!WriteNpk(*path)) return;
    // The new path is taken over only once the file exists. After a cancel or a failed write, the
    // next plain save still goes to the old file.
    npkPath = *path;
    UpdateNpkInfo();
}

// The last character, in lower case, chooses the loader: "a.NPK" gives 'k', "a.mpl" gives 'l' and
// "a.IMG" gives 'g'. Other endings do nothing. The empty test must come first, because back()
// needs at least one character.
void CVantorDlg::OnOpen() {
    const std::optional<QString> path =
        platform_.OpenFileDialog(this, FileDialogRequest{kOpenFilter, QString(), QString()});
    if (!path || path->isEmpty()) return;
    switch (path->back().toLower().unicode()) {
        case u'k':
            OpenArchive(*path, false, false);
            break;
        case u'l':
            OpenArchive(*path, true, false);
            break;
        case u'g':
            OpenImgFile(*path, false);
            break;
        default:
            break;
    }
}

// `dropped` changes only the wording of the messages, while `mixPlan` decides which file type
// OnSaveAs offers later. False means that the person kept the old document or that the file could
// not be read.
bool CVantorDlg::OpenArchive(const QString& path, bool mixPlan, bool dropped) {
    if (!GuardUnsavedWork()) return false;
    // openFile replaces the archive only on success: a failure keeps the document usable.
    if (!vantor::openFile(npk, path.toStdString())) {
        platform_.ShowMessage(
            this, dropped ? QStringLiteral("读取失败喵！") : QStringLiteral("读取失败！"),
            QString());
        return false;
    }
    platform_.ShowMessage(
        this, dropped ? QStringLiteral("读取完毕喵！") : QStringLiteral("读取完毕！"), QString());
    npkPath = path;
    // Edits belonging to the previous document end here; the guard above has already saved them or
    // had leave to drop them.
    imgModified = false;
    npkModified = false;
    mixDisplay = false;
    documentOpen = true;
    mixPlanMode = mixPlan;
    UpdateImgList();
    if (npk.count() > 0) {
        // Entry 0 becomes the current IMG at once, so that the selection, the lists and a
        // confirm all speak of the same IMG.
        imgList_->SetSelectionMark(0);
        LoadSelectedImg(0);
    } else {
        // With no entry to select, -1 makes the guard's range test skip ConfirmImg.
        selectedImg = -1;
        UpdateStatus();
    }
    return true;
}

// Wraps a single IMG file in a new archive, so that the rest of the window can treat it like any
// other entry. The file is read into a local first: if that fails, currentImg and the open archive
// are untouched.
void CVantorDlg::OpenImgFile(const QString& path, bool dropped) {
    if (!GuardUnsavedWork()) return;
    vantor::ImgFile img;
    if (!vantor::loadImgFile(path.toStdString(), img)) {
        platform_.ShowMessage(
            this, dropped ? QStringLiteral("读取失败喵！") : QStringLiteral("读取失败！"),
            QString());
        return;
    }
    platform_.ShowMessage(
        this, dropped ? QStringLiteral("读取完毕喵！") : QStringLiteral("读取完毕！"), QString());
    currentImg = std::move(img);
    npk.release();
    npk.create();
    imgPath = path;
    // The archive has no file yet. This name is where a plain save writes, and what OnSaveAs
    // proposes.
    npkPath = QStringLiteral("newNPK.npk");
    documentOpen = true;
    mixPlanMode = false;
    imgModified = false;
    npkModified = false;
    mixDisplay = false;
    npk.appendImg(currentImg, EntryNameOf(path));
    // An IMG of a version outside 2 to 6 leaves the window's arrangement as it was.
    if (currentImg.version >= 2 && currentImg.version <= 6)
        ArrangeForVersion(static_cast<int>(currentImg.version));
    UpdateDocumentViews();
    imgList_->SetSelectionMark(0);
    // The new archive's one entry has index 0, so a later confirm writes back to that entry.
    selectedImg = 0;
    UpdateStatus();
}

// Paths that are not IMG names are passed over. With `single`, a failure is reported and ends the
// call; with several files, one that cannot be read or appended is skipped and the rest still go
// in.
void CVantorDlg::AppendDroppedImgs(const QStringList& paths, bool single) {
    for (const QString& path : paths) {
        if (!IsImgName(path)) continue;
        vantor::ImgFile img;
        const std::string name = EntryNameOf(path);
        if (!vantor::loadImgFile(path.toStdString(), img) || !npk.appendImg(img, name)) {
            if (single) {
                platform_.ShowMessage(this, QStringLiteral("插入失败喵！"), QString());
                return;
            }
            continue;
        }
        // Reached only when both the read and the append worked, so the list gains a row only for
        // an entry that is really in the archive.
        npkModified = true;
        imgList_->AddRow(vantor::ui::FileNamePart(vantor::ui::EntryDisplayName(name)));
        UpdateNpkInfo();
    }
    platform_.ShowMessage(this, QStringLiteral("插入完毕喵！"), QString());
}

// The first path alone decides what happens. If it is an archive, or an IMG while no document is
// open, the other paths are ignored. With a document open, dropping a.img, b.npk and c.img appends
// a.img and c.img and skips b.npk.
void CVantorDlg::OnDropFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    const QString& first = paths.front();
    const auto ask = [this](const QString& text) {
        return platform_.ShowMessage(this, text, kDropCaption, MessageButtons::kOkCancel) ==
               MessageResult::kOk;
    };
    const QString openQuestion = QStringLiteral("打开") + first + QStringLiteral("喵？");
    if (EndsIn(first, ".NPK", ".npk") || EndsIn(first, ".MPL", ".mpl")) {
        if (ask(openQuestion)) OpenArchive(first, EndsIn(first, ".MPL", ".mpl"), true);
    } else if (!IsImgName(first)) {
        return;
    } else if (!documentOpen) {
        if (ask(openQuestion)) OpenImgFile(first, true);
    } else if (paths.size() == 1) {
        if (ask(QStringLiteral("将") + first + QStringLiteral("添加至IMG列表喵？")))
            AppendDroppedImgs(paths, true);
    } else if (ask(QStringLiteral("将这些文件添加至IMG列表喵？"))) {
        AppendDroppedImgs(paths, false);
    }
}

void CVantorDlg::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers no drop for a drag that was not accepted here.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CVantorDlg::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Web addresses are left out; if nothing local remains, OnDropFiles returns on the empty
        // list.
        if (url.isLocalFile()) paths += url.toLocalFile();
    }
    // The event does not outlive this function, so the queued call below carries its own copy of
    // the paths.
    event->acceptProposedAction();
    // The questions are modal; asking them after the drop has ended keeps the drag source free.
    QMetaObject::invokeMethod(
        this, [this, paths] { OnDropFiles(paths); }, Qt::QueuedConnection);
}
