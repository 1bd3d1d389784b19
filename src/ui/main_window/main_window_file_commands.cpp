// MainWindow: the file commands of the main menu, dropped files and the unsaved-work guard.

#include <QCloseEvent>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "ui/actions/command_ids.h"
#include "ui/dialogs/new_document_dialog.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/main_window/help_page.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/recent_files_menu.h"
#include "ui/platform/platform.h"
#include "ui/widgets/text_helpers.h"
#include "vantor_version.h"

namespace {
// The texts of this file, translated in the context "MainWindow".
struct Tr {
    // The macro gives Tr a static tr(), so the free functions below can translate without a
    // MainWindow object.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};
}  // namespace

namespace vantor::ui {

namespace {

QString openFilterText() {
    // Labels and their patterns alternate, parted by '|', with ';' between patterns and "||" at
    // the end. The whole string goes through tr, so a translation has to carry the patterns and
    // bars as well.
    return Tr::tr(
        "资源文件(*.NPK,*.IMG,*.MPL)|*.NPK;*.IMG;*.MPL|NPK文件(*.NPK)|*.NPK|IMG文件(*.IMG)|*.IMG|"
        "拼合方案(*.MPL)|*.MPL||");
}
QString npkFilterText() {
    return Tr::tr("NPK文件(*.NPK)|*.NPK||");
}
QString mixPlanFilterText() {
    return Tr::tr("拼合方案(*.MPL)|*.MPL||");
}
QString dropCaptionText() {
    return Tr::tr("拖曳提示喵");
}

// A dropped path's kind is told by its last four characters, in these two spellings only.
bool endsIn(const QString& path, const char* upper, const char* lower) {
    // For "C:/a/x.IMG" the tail is ".IMG". A path shorter than four characters comes back whole
    // and matches none of the endings; ".Img" matches neither spelling.
    const QString tail = path.right(4);
    return tail == QLatin1String(upper) || tail == QLatin1String(lower);
}

bool isImgName(const QString& path) {
    return endsIn(path, ".IMG", ".img");
}

}  // namespace

// Creates the two dialogs once, before the handlers that present them again and again, and binds
// each file command to its action.
void MainWindow::registerFileCommands() {
    newDocumentDialog_ = new NewDocumentDialog(*context_);
    settingsDialog_ = new SettingsDialog(*context_);
    // Without this Qt sends the window no drag events, and dragEnterEvent and dropEvent would not
    // run.
    setAcceptDrops(true);
    actions_.setHandler(kCmdNew, [this] { newDocumentDialog_->present(); });
    actions_.setHandler(kCmdOpen, [this] { onOpen(); });
    actions_.setHandler(kCmdSave, [this] { onSave(); });
    actions_.setHandler(kCmdSaveAs, [this] { onSaveAs(); });
    actions_.setHandler(kCmdSettings, [this] { settingsDialog_->present(); });
    actions_.setHandler(kCmdAbout, [this] {
        // The length is passed along with the data, so the version text needs no terminating null.
        const QString version = QString::fromUtf8(vantor::kVersion.data(),
                                                  static_cast<qsizetype>(vantor::kVersion.size()));
        platform_.showMessage(this, QStringLiteral("Vantor ") + version, QString());
    });
    actions_.setHandler(kCmdWiki, [this] {
        // An empty path means no help page was found, and the message lists the places searched.
        // If a page exists but cannot be opened, its path is shown so the user can open it by
        // hand.
        const QString page = helpPagePath(settings_.language);
        if (page.isEmpty()) {
            platform_.showMessage(this,
                                  Tr::tr("没有找到帮助文件help.html喵！找过这些地方：\n%1")
                                      .arg(helpPageCandidates(settings_.language).join(u'\n')),
                                  Tr::tr("提示喵"));
        } else if (!platform_.openDocument(page)) {
            platform_.showMessage(
                this, Tr::tr("没有可以打开帮助页面的浏览器喵！帮助文件在：\n%1").arg(page),
                Tr::tr("提示喵"));
        }
    });
    // Closing runs the unsaved-work guard (closeEvent).
    actions_.setHandler(kCmdExit, [this] { close(); });
}

QPoint MainWindow::dialogPosition() const {
    return mapToGlobal(QPoint(100, 100));
}

// Returns true when the caller may replace or close the document: nothing was unsaved, the user
// chose to discard, or the save succeeded. A cancelled question or a failed save returns false,
// and the caller must then leave the document as it is.
bool MainWindow::guardUnsavedWork() {
    if (!document_.hasUnsavedWork()) return true;
    const MessageResult answer =
        platform_.showMessage(this, Tr::tr("当前的修改还没有保存喵，要先保存喵？"),
                              Tr::tr("提示喵"), MessageButtons::kSaveDiscardCancel);
    if (answer == MessageResult::kNo) return true;
    if (answer != MessageResult::kYes) return false;
    // An IMG with no entry to go back to cannot be confirmed; the archive is saved all the same.
    if (document_.imgModified() && document_.selectedImg() >= 0 &&
        static_cast<std::uint32_t>(document_.selectedImg()) < document_.npk().count()) {
        // The IMG edits go into the archive first; otherwise the save below would write the
        // archive without them.
        confirmImg();
        if (document_.imgModified()) return false;  // the archive refused the IMG
    }
    return document_.hasFile() ? writeNpk(document_.npkPath()) : saveAsChosenPath();
}

// The flag must be set before close(), because closeEvent reads it to skip the question.
void MainWindow::closeWithoutAsking() {
    closingWithoutAsking_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closingWithoutAsking_ && !guardUnsavedWork()) {
        // Ignoring the event keeps the window open after a cancelled question or a failed save.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Saves the archive to the path and tells the user the outcome; the return value is true when a
// file was written. Callers refresh the path and the recent files themselves.
bool MainWindow::writeNpk(const QString& path) {
    using Result = EditorDocument::SaveResult;
    switch (document_.saveArchive(path)) {
        case Result::kSaved:
            reportSuccess(Tr::tr("NPK保存完毕喵！"), QString());
            return true;
        case Result::kBusy:
            platform_.showMessage(this, Tr::tr("另一个程序正在修改这个文件喵，请稍后再保存喵！"),
                                  QString());
            return false;
        case Result::kSourceChanged:
            platform_.showMessage(this, Tr::tr("打开的文件已被其他程序改动了喵，无法保存喵！"),
                                  QString());
            return false;
        // saveAsChosenPath calls writeNpk again with the new path, so the question can come up
        // once more. The chain ends when a save gives another result or the user declines or
        // cancels.
        case Result::kTargetChanged:
            // The document is intact; another name keeps both versions.
            if (platform_.showMessage(this, Tr::tr("这个文件已被其他程序改动了喵，要另存为喵？"),
                                      Tr::tr("提示喵"),
                                      MessageButtons::kYesNo) == MessageResult::kYes)
                return saveAsChosenPath();
            return false;
        case Result::kFailed:
            break;
    }
    // Where and why: a full disk, a folder without the right to write…
    platform_.showMessage(
        this, Tr::tr("NPK保存失败喵！\n%1").arg(path) + systemReasonLine(document_.lastSaveError()),
        QString());
    return false;
}

// Answering No does not stop the save: the callers go on and write the archive without the
// unconfirmed IMG edits.
void MainWindow::askToConfirmBeforeSave() {
    if (!document_.imgModified()) return;
    const MessageResult answer =
        platform_.showMessage(this, Tr::tr("这个IMG已经被你改动了喵，要保存喵？"), Tr::tr("提示喵"),
                              MessageButtons::kYesNo);
    if (answer == MessageResult::kYes) confirmImg();
}

void MainWindow::onSave() {
    if (!document_.documentOpen()) return;
    askToConfirmBeforeSave();
    // A new document has no file yet: its first save asks where, as Save as does.
    if (document_.hasFile())
        writeNpk(document_.npkPath());
    else
        saveAsChosenPath();
}

void MainWindow::onSaveAs() {
    // Nothing open: there is no archive to write (an empty file would be no archive at all).
    if (!document_.documentOpen()) return;
    askToConfirmBeforeSave();
    saveAsChosenPath();
}

bool MainWindow::saveAsChosenPath() {
    // The document's mode decides the file kind: a mix plan is offered the MPL filter and ending,
    // other documents NPK. The current file name is the suggestion in both cases.
    const FileDialogRequest request =
        document_.mixPlanMode()
            ? FileDialogRequest{mixPlanFilterText(), fileNamePart(document_.npkPath()),
                                QStringLiteral("MPL")}
            : FileDialogRequest{npkFilterText(), fileNamePart(document_.npkPath()),
                                QStringLiteral("NPK")};
    const std::optional<QString> path = platform_.saveFileDialog(this, request);
    // A cancelled dialog and a failed write both end here, so the recent files and the path texts
    // change after a successful save only.
    if (!path || !writeNpk(*path)) return false;
    recentFiles_->add(*path);
    updateNpkInfo();
    updatePathLine();
    return true;
}

void MainWindow::onOpen() {
    const std::optional<QString> path =
        platform_.openFileDialog(this, FileDialogRequest{openFilterText(), QString(), QString()});
    if (!path || path->isEmpty()) return;
    // The last letter, in either case, picks the reader: k for NPK, l for MPL, g for IMG. "A.MPL"
    // gives 'l' and opens as an archive with mixPlan set.
    switch (path->back().toLower().unicode()) {
        case u'k':
            openArchive(*path, false, false);
            break;
        case u'l':
            openArchive(*path, true, false);
            break;
        case u'g':
            openImgFile(*path, false);
            break;
        default:
            break;
    }
}

void MainWindow::openPath(const QString& path) {
    // An empty path has no last character, so 0 stands in for it and leads to the default branch.
    switch (path.isEmpty() ? 0 : path.back().toLower().unicode()) {
        case u'k':
            openArchive(path, false, false);
            break;
        case u'l':
            openArchive(path, true, false);
            break;
        case u'g':
            openImgFile(path, false);
            break;
        default:
            // Not chosen through the filter (a recent file, the command line): say so.
            platform_.showMessage(this, Tr::tr("读取失败！"), QString());
            break;
    }
}

// Opening replaces the document, so the guard runs before anything is read. The dropped flag
// affects nothing but the wording of the messages.
bool MainWindow::openArchive(const QString& path, bool mixPlan, bool dropped) {
    if (!guardUnsavedWork()) return false;
    using Result = EditorDocument::OpenResult;
    // The list is filled before the report, so the archive shows behind it.
    const Result result = document_.openArchiveFile(path, mixPlan);
    if (result != Result::kOpened) {
        QString text = dropped ? Tr::tr("读取失败喵！") : Tr::tr("读取失败！");
        // A damaged archive is not merely unreadable: say so, and name it.
        if (result == Result::kDamaged)
            text += u'\n' + Tr::tr("%1\n文件已损坏：索引超出了文件末尾。").arg(path);
        platform_.showMessage(this, text, QString());
        return false;
    }
    showOpened(path);
    reportRead(dropped);
    return true;
}

void MainWindow::openImgFile(const QString& path, bool dropped) {
    if (!guardUnsavedWork()) return;
    // A plain bool comes back here, so a failure gets one general message, without the damaged
    // case that openArchive tells apart.
    if (!document_.openImgFile(path)) {
        platform_.showMessage(this, dropped ? Tr::tr("读取失败喵！") : Tr::tr("读取失败！"),
                              QString());
        return;
    }
    showOpened(path);
    reportRead(dropped);
}

void MainWindow::reportRead(bool dropped) {
    reportSuccess(dropped ? Tr::tr("读取完毕喵！") : Tr::tr("读取完毕！"), QString());
}

// Shared ending of both open paths, run after a successful read: mix display is switched off for
// the new document, and the path joins the recent files.
void MainWindow::showOpened(const QString& path) {
    view_.setMixDisplay(false);
    highlightSelectedImg();
    recentFiles_->add(path);
}

void MainWindow::highlightSelectedImg() {
    const int row = document_.selectedImg();
    // The document's selection can be -1 or lie past the rows now in the list; in both cases the
    // list is left alone.
    if (row < 0 || row >= imgList_->itemCount()) return;
    imgList_->selectOnly(row);
    imgList_->scrollToRow(row);
}

void MainWindow::appendDroppedImgs(const QStringList& paths, bool single) {
    QStringList imgPaths;
    for (const QString& path : paths) {
        // onDropFiles has checked the first path only, so the others are filtered here: a.img and
        // b.txt dropped together insert just a.img.
        if (isImgName(path)) imgPaths += path;
    }
    // Every file of the drop goes in as one step.
    const bool inserted = document_.appendImgFiles(imgPaths, Tr::tr("插入IMG"));
    if (single && !inserted) {
        platform_.showMessage(this, Tr::tr("插入失败喵！"), QString());
        return;
    }
    reportSuccess(Tr::tr("插入完毕喵！"), QString());
}

// The first path decides what happens to the whole drop. An NPK or MPL is opened and the remaining
// paths are ignored, as they are for an IMG when no document is open. With a document open, the
// IMG files are added to it. A first path of another kind ends the drop without a message.
void MainWindow::onDropFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    const QString& first = paths.front();
    const auto ask = [this](const QString& text) {
        return platform_.showMessage(this, text, dropCaptionText(), MessageButtons::kOkCancel) ==
               MessageResult::kOk;
    };
    const QString openQuestion = Tr::tr("打开%1喵？").arg(first);
    if (endsIn(first, ".NPK", ".npk") || endsIn(first, ".MPL", ".mpl")) {
        // The ending test doubles as the mixPlan argument: true for an MPL, false for an NPK.
        if (ask(openQuestion)) openArchive(first, endsIn(first, ".MPL", ".mpl"), true);
    } else if (!isImgName(first)) {
        return;
    } else if (!document_.documentOpen()) {
        if (ask(openQuestion)) openImgFile(first, true);
    } else if (paths.size() == 1) {
        if (ask(Tr::tr("将%1添加至IMG列表喵？").arg(first))) appendDroppedImgs(paths, true);
    } else if (ask(Tr::tr("将这些文件添加至IMG列表喵？"))) {
        appendDroppedImgs(paths, false);
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the later drop only if the enter event was accepted, so drags without URLs are
    // turned away here.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Web addresses have no local path and are left out. If nothing remains, onDropFiles
        // returns at once.
        if (url.isLocalFile()) paths += url.toLocalFile();
    }
    // The lambda queued below holds its own copy of the paths, since the event is gone by the time
    // it runs. With the window as context object, Qt discards the call if the window is destroyed
    // first.
    event->acceptProposedAction();
    // The questions are modal; asking them after the drop has ended keeps the drag source free.
    QMetaObject::invokeMethod(
        this, [this, paths] { onDropFiles(paths); }, Qt::QueuedConnection);
}

}  // namespace vantor::ui
