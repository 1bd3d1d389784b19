/*
 * Shows a comma-separated dictionary file as a list and turns each user action into a file read or
 * a one-line edit of that file. Reads go through startRead, which loads on a worker and posts the
 * result back to showEntries; a generation number lets the newest read win. The add, change and
 * remove actions check their input, then meet in apply, which edits the file and starts a fresh
 * read instead of patching the list in memory. Two folders are kept apart: folder_ holds the
 * dictionary, while the resourceFolder_ edit says where archives are opened from.
 */
#include "ui/tools/npk_dictionary_window.h"

#include <cerrno>
#include <filesystem>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/context/editor_context.h"
#include "ui/context/editor_settings.h"
#include "ui/context/editor_shell.h"
#include "ui/platform/platform.h"
#include "ui/widgets/plain_button.h"
#include "ui/widgets/row_list.h"
#include "ui/widgets/text_helpers.h"

namespace {
// The texts of this file, translated in the context "NpkDictionaryWindow".
struct Tr {
    // Gives a static tr() that the free functions below can call as well. The tr() that Q_OBJECT
    // adds to the class would look texts up under the namespaced class name, a different context.
    Q_DECLARE_TR_FUNCTIONS(NpkDictionaryWindow)
};
}  // namespace

namespace vantor::ui {

namespace {

QString captionText() {
    return Tr::tr("提示喵");
}
QString cannotOpenText() {
    return Tr::tr("无法打开辞典！\r\n确认你没有使用Excel打开它！");
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

NpkDictionaryWindow::NpkDictionaryWindow(EditorContext& context)
    : QDialog(context.shell().dialogParent()), context_(context) {
    setWindowTitle(Tr::tr("NPK辞典"));
    setAccessibleName(Tr::tr("NPK辞典"));
    // Has to come first: the pointers used below, resourceFolder_ among them, are null until it
    // has run. folder_ in turn must be set before updateList, because startRead copies it for the
    // worker.
    createControls();
    resourceFolder_->setText(context_.settings().gameFolder);
    folder_ = context_.settings().outputFolder.toStdString();
    resize(640, 560);
    updateList();
}

NpkDictionaryWindow::~NpkDictionaryWindow() {
    // Done while every member is still alive, since the posted part of a read touches the list,
    // the progress bar and the counters.
    workers_.stopAll();
}

void NpkDictionaryWindow::createControls() {
    resourceFolder_ = new QLineEdit(this);
    // Read-only, so the text changes through browse() and not by typing, which keeps its length
    // check in force.
    resourceFolder_->setReadOnly(true);
    keyword_ = new QLineEdit(this);
    count_ = new QLineEdit(this);
    count_->setReadOnly(true);
    fileName_ = new QLineEdit(this);
    note_ = new QLineEdit(this);
    list_ = new RowList(this);
    list_->setColumns(Tr::tr("NPK文件,335,标记,200"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    progress_ = new QProgressBar(this);
    // The bar has no steps in between: startRead sets 0 and showEntries sets 1000, so it stays at
    // 0 when a read fails.
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    auto* browse = plainButton(Tr::tr("浏览"), this);
    auto* query = plainButton(Tr::tr("关键字查询"), this);
    auto* editFile = plainButton(Tr::tr("修改辞典文件"), this);
    auto* update = plainButton(Tr::tr("更新显示列表"), this);
    auto* open = plainButton(Tr::tr("使用Vantor打开选定NPK"), this);
    auto* about = plainButton(Tr::tr("介绍"), this);
    auto* hideButton = plainButton(Tr::tr("隐藏"), this);
    auto* add = plainButton(Tr::tr("添加"), this);
    auto* change = plainButton(Tr::tr("修改"), this);
    auto* remove = plainButton(Tr::tr("删除"), this);

    auto* folderLabel = new QLabel(Tr::tr("资源文件夹"), this);
    folderLabel->setBuddy(resourceFolder_);
    auto* fileLabel = new QLabel(Tr::tr("NPK文件"), this);
    fileLabel->setBuddy(fileName_);
    auto* noteLabel = new QLabel(Tr::tr("标记"), this);
    noteLabel->setBuddy(note_);
    // Rows of controls, top to bottom; only the edits and the list grow with the tool.
    const auto row = [](std::initializer_list<std::pair<QWidget*, int>> cells) {
        auto* line = new QHBoxLayout;
        for (const auto& [widget, stretch] : cells) {
            if (widget) {
                line->addWidget(widget, stretch);
            } else {
                // A cell without a widget becomes empty space: {nullptr, 1} in the button row
                // pushes editFile and update to the right edge.
                line->addStretch(stretch);
            }
        }
        return line;
    };
    auto* column = new QVBoxLayout(this);
    column->addLayout(row({{folderLabel, 0}, {resourceFolder_, 1}, {browse, 0}}));
    column->addLayout(row({{keyword_, 1}, {query, 0}}));
    column->addWidget(list_, 1);
    column->addLayout(row({{fileLabel, 0}, {fileName_, 3}, {noteLabel, 0}, {note_, 2}}));
    column->addLayout(
        row({{add, 0}, {change, 0}, {remove, 0}, {nullptr, 1}, {editFile, 0}, {update, 0}}));
    column->addLayout(row({{count_, 1}, {open, 0}}));
    column->addWidget(progress_);
    column->addLayout(row({{nullptr, 1}, {about, 0}, {hideButton, 0}}));

    const std::tuple<QWidget*, const char*, QString> controls[] = {
        {hideButton, "hide", Tr::tr("隐藏")},
        {progress_, "progress", Tr::tr("读取进度")},
        {keyword_, "keyword", Tr::tr("关键字")},
        {resourceFolder_, "folder", Tr::tr("资源文件夹")},
        {update, "update", Tr::tr("更新显示列表")},
        {editFile, "editFile", Tr::tr("修改辞典文件")},
        {query, "query", Tr::tr("关键字查询")},
        {browse, "browse", Tr::tr("浏览")},
        {about, "about", Tr::tr("介绍")},
        {open, "open", Tr::tr("使用Vantor打开选定NPK")},
        {list_, "list", Tr::tr("辞典条目")},
        {count_, "count", Tr::tr("条目数")},
        {fileName_, "fileName", Tr::tr("NPK文件")},
        {note_, "note", Tr::tr("标记")},
        {add, "add", Tr::tr("添加")},
        {change, "change", Tr::tr("修改")},
        {remove, "remove", Tr::tr("删除")},
    };
    for (const auto& [widget, objectName, name] : controls) {
        // Object names are fixed and untranslated, so a lookup by name works in every language;
        // the accessible names beside them are translated.
        widget->setObjectName(QLatin1String(objectName));
        widget->setAccessibleName(name);
    }

    connect(update, &QPushButton::clicked, this, [this] { updateList(); });
    // The local button variables query, editFile, browse and about hide the methods of the same
    // name, hence this-> in their lambdas. hide() needs none because its button is called
    // hideButton.
    connect(query, &QPushButton::clicked, this, [this] { this->query(); });
    connect(keyword_, &QLineEdit::returnPressed, this, [this] { this->query(); });
    connect(editFile, &QPushButton::clicked, this, [this] { this->editFile(); });
    connect(browse, &QPushButton::clicked, this, [this] { this->browse(); });
    connect(open, &QPushButton::clicked, this, [this] { openChosen(); });
    connect(about, &QPushButton::clicked, this, [this] { this->about(); });
    connect(hideButton, &QPushButton::clicked, this, [this] { hide(); });
    connect(add, &QPushButton::clicked, this, [this] { addEntry(); });
    connect(change, &QPushButton::clicked, this, [this] { changeEntry(); });
    connect(remove, &QPushButton::clicked, this, [this] { removeEntry(); });
    // Choosing a row puts it into the edits, ready to be changed.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // With no entry at the mark, for instance while the list is being emptied, the edits keep
        // their text.
        if (const vantor::NpkDictEntry* entry = entryAt(list_->getSelectionMark())) {
            fileName_->setText(text(entry->fileName));
            // Splits at the first comma, so later commas stay in the note: "a.npk,x,y" gives
            // "x,y". In a line without a comma, npos + 1 wraps to 0 and the whole line becomes the
            // note.
            const std::size_t comma = entry->line.find(',');
            note_->setText(text(entry->line.substr(comma + 1)));
        }
    });
    connect(list_, &QAbstractItemView::activated, this, [this] { openChosen(); });
}

void NpkDictionaryWindow::present() {
    folder_ = context_.settings().outputFolder.toStdString();
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, so the tool is shown
    // even when the folder cannot be made.
    std::filesystem::create_directories(folder_, ec);
    move(context_.shell().dialogPosition());
    show();
    raise();
}

void NpkDictionaryWindow::updateList() {
    startRead(std::string(), true);
}

void NpkDictionaryWindow::query() {
    // The keyword is passed on untrimmed, so spaces typed around it count.
    startRead(keyword_->text().toStdString(), false);
}

void NpkDictionaryWindow::startRead(const std::string& keyword, bool update) {
    // Example: read 4 is still running when read 5 starts. generation_ is then 5, so the result of
    // 4 is dropped on arrival, even if it comes last.
    const unsigned generation = ++generation_;
    ++reading_;
    progress_->setValue(0);
    // folder and keyword are captured as copies, because present() may assign folder_ while the
    // worker reads. The stop token is unused: a read that has begun runs to its end. Members are
    // touched in the posted part, not in the worker's own body.
    workers_.start([this, folder = folder_, keyword, update, generation](std::stop_token) {
        std::optional<std::vector<vantor::NpkDictEntry>> read =
            vantor::readNpkDict(folder, keyword);
        workers_.post([this, read = std::move(read), update, generation]() mutable {
            // Comes before the generation check, so superseded and failed reads are counted down
            // too; otherwise reading() would stay true for good.
            --reading_;
            if (generation != generation_) return;  // a newer read replaces this one
            if (!read) {
                context_.platform().showMessage(this, cannotOpenText(), captionText());
                return;
            }
            showEntries(std::move(*read), update);
        });
    });
}

void NpkDictionaryWindow::showEntries(std::vector<vantor::NpkDictEntry> entries, bool update) {
    // Replaces the storage that entryAt points into, so pointers obtained earlier are dangling
    // from here on.
    entries_ = std::move(entries);
    list_->deleteAllItems();
    std::vector<QStringList> rows;
    rows.reserve(entries_.size());
    for (const vantor::NpkDictEntry& entry : entries_)
        rows.push_back({text(entry.fileName), text(entry.note)});
    list_->addRows(rows, 0);
    progress_->setValue(1000);
    // A keyword query leaves the count alone, so the field goes on showing the size of the last
    // full listing rather than the number of matches.
    if (update) count_->setText(Tr::tr("共录入%n条", nullptr, static_cast<int>(entries_.size())));
}

const vantor::NpkDictEntry* NpkDictionaryWindow::entryAt(int row) const {
    if (row < 0 || row >= list_->itemCount()) return nullptr;
    // The row's key, not its position, is the index into entries_. The bounds check covers a key
    // that no longer fits after entries_ has been replaced. Callers should not hold the returned
    // pointer across a new listing.
    const std::uint64_t index = list_->rowKey(row);
    return index < entries_.size() ? &entries_[index] : nullptr;
}

void NpkDictionaryWindow::editFile() {
    Platform& platform = context_.platform();
    // The file is made first when missing, so the editor has something to open.
    if (!vantor::readNpkDict(folder_)) {
        platform.showMessage(this, cannotOpenText(), captionText());
        return;
    }
    if (!platform.openDocument(text(vantor::npkDictPath(folder_))))
        platform.showMessage(this, Tr::tr("没有能打开辞典的程序喵！"), captionText());
}

void NpkDictionaryWindow::browse() {
    Platform& platform = context_.platform();
    const std::optional<QString> folder = platform.chooseFolder(this, Tr::tr("选择文件夹"));
    // A cancelled chooser changes nothing and shows no message.
    if (!folder) return;
    // "/" has one character and is refused; "C:/" has three and passes. The choice lives in the
    // edit and is not written back to the settings here.
    if (folder->size() > 1) {
        resourceFolder_->setText(*folder);
        return;
    }
    platform.showMessage(this, Tr::tr("并不是有效的文件夹喵！"), captionText());
}

void NpkDictionaryWindow::openChosen() {
    const vantor::NpkDictEntry* entry = entryAt(list_->getSelectionMark());
    const std::optional<std::string> path =
        entry ? vantor::npkDictArchivePath(resourceFolder_->text().toStdString(), entry->fileName)
              : std::nullopt;
    // Reached both when no entry is at the mark and when no path was found for it; the two cases
    // share one message.
    if (!path) {
        context_.platform().showMessage(this, Tr::tr("资源文件夹中不存在选定文件喵！"),
                                        captionText());
        return;
    }
    context_.shell().openArchiveAt(text(*path), std::string());
}

void NpkDictionaryWindow::about() {
    context_.platform().showMessage(
        this, Tr::tr("该工具可以根据辞典进行查询，并通过资源库打开对应的NPK文件。"), captionText());
}

int NpkDictionaryWindow::chosenRow() {
    const int row = list_->getSelectionMark();
    // Tests through entryAt, so a row that is not negative is known to have an entry at this
    // moment, and the callers dereference it without a further check.
    if (entryAt(row)) return row;
    context_.platform().showMessage(this, Tr::tr("选择一条记录喵！"), captionText());
    return -1;
}

std::optional<std::string> NpkDictionaryWindow::lineFromEdits() {
    // The file name is trimmed, the note is not: " a.npk " is checked and stored as "a.npk", while
    // spaces in the note are kept.
    const std::string fileName = fileName_->text().trimmed().toStdString();
    const std::string note = note_->text().toStdString();
    QString problem;
    // There is no default case, so a compiler that checks enum switches can point out a new
    // problem kind; without a case of its own it would show an empty message.
    switch (vantor::checkNpkDictLine(fileName, note)) {
        case vantor::NpkDictLineProblem::kNone:
            return vantor::npkDictLine(fileName, note);
        case vantor::NpkDictLineProblem::kEmptyFileName:
            problem = Tr::tr("请填写NPK文件名喵！");
            break;
        case vantor::NpkDictLineProblem::kComma:
            problem = Tr::tr("NPK文件名里不能有逗号喵！");
            break;
        case vantor::NpkDictLineProblem::kLineBreak:
            problem = Tr::tr("不能有换行喵！");
            break;
        case vantor::NpkDictLineProblem::kNotGbk:
            problem = Tr::tr("有辞典文件无法保存的字符喵！");
            break;
    }
    context_.platform().showMessage(this, problem, captionText());
    return std::nullopt;
}

void NpkDictionaryWindow::apply(const vantor::NpkDictEdit& edit) {
    if (!vantor::editNpkDict(folder_, edit)) {
        // Either the file cannot be written (errno says why), or the line changed under us.
        const int error = errno;
        context_.platform().showMessage(this,
                                        Tr::tr("辞典保存失败喵！\r\n确认你没有使用Excel打开它，"
                                               "或先更新显示列表再试！\r\n") +
                                            QString::fromStdString(vantor::npkDictPath(folder_)) +
                                            systemReasonLine(error),
                                        captionText());
        return;
    }
    // Reads the whole dictionary again without a keyword, so a filtered list becomes the full one
    // after an edit and the count is brought up to date.
    updateList();
}

void NpkDictionaryWindow::addEntry() {
    const std::optional<std::string> line = lineFromEdits();
    if (!line) return;
    apply({vantor::NpkDictEdit::Kind::kAdd, {}, *line});
}

void NpkDictionaryWindow::changeEntry() {
    const int row = chosenRow();
    if (row < 0) return;
    // Copied as text, because a read finishing in the meantime may replace entries_. The old line
    // also tells the edit which line is meant, so no row number has to match the file.
    const std::string oldLine = entryAt(row)->line;
    const std::optional<std::string> line = lineFromEdits();
    if (!line) return;
    apply({vantor::NpkDictEdit::Kind::kReplace, oldLine, *line});
}

void NpkDictionaryWindow::removeEntry() {
    const int row = chosenRow();
    if (row < 0) return;
    const std::string oldLine = entryAt(row)->line;
    const MessageResult answer = context_.platform().showMessage(
        this, Tr::tr("删除%1喵？").arg(text(oldLine)), captionText(), MessageButtons::kOkCancel);
    // Any answer but OK, closing the question included, leaves the file untouched.
    if (answer != MessageResult::kOk) return;
    apply({vantor::NpkDictEdit::Kind::kRemove, oldLine, {}});
}

}  // namespace vantor::ui
