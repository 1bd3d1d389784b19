/*
 * Carries out the script: the calls that need a choice take it from the front of one shared queue
 * through Next, which checks that the kind of answer fits the kind of call. Boxes, notices and
 * watched status bar texts all pass through Record, so they form a single list in the order shown.
 * Notices take nothing from the queue; their callback runs at once or is kept until
 * DismissNotices.
 */
#include "scripted_platform.h"

#include <QStatusBar>

#include <gtest/gtest.h>

namespace vantor::ui::test {

// The check reports to the test that is running, so the object should be destroyed within it, as a
// fixture member or a local is.
ScriptedPlatform::~ScriptedPlatform() {
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted answer(s) never asked for";
}

// An answer of another type stays in the queue, so one call out of order also fails the later
// calls that do not match it. An empty result means that nothing fitting was scripted; a cancelled
// dialog is a found answer whose own path or colour is empty.
template <typename T>
std::optional<T> ScriptedPlatform::Next(const char* call) {
    if (answers_.empty() || !std::holds_alternative<T>(answers_.front())) {
        ADD_FAILURE() << "unexpected " << call
                      << (answers_.empty() ? " (no answer scripted)" : " (another was scripted)");
        return std::nullopt;
    }
    // Copied out first, because pop_front destroys the element.
    T answer = std::get<T>(answers_.front());
    answers_.pop_front();
    return answer;
}

void ScriptedPlatform::Record(RecordedMessage message) {
    messages_.push_back(message);
    // Stored before the observer runs, so an observer that reads Messages() finds this message as
    // the last. The reference points into the vector and does not survive the recording of another
    // message.
    if (observer_) observer_(messages_.back());
}

void ScriptedPlatform::WatchStatusBar(QStatusBar& bar) {
    // The bar is also the context object, so the connection ends with it; the platform must live
    // at least as long as the bar. An empty text means the bar was cleared and is not a message.
    QObject::connect(&bar, &QStatusBar::messageChanged, &bar, [this](const QString& text) {
        if (!text.isEmpty()) Record({text, QString(), MessageButtons::kOk, false, true});
    });
}

std::vector<QString> ScriptedPlatform::MessageTexts() const {
    std::vector<QString> texts;
    for (const RecordedMessage& m : messages_)
        texts.push_back(m.text);
    return texts;
}

MessageResult ScriptedPlatform::showMessage(QWidget* /*parent*/, const QString& text,
                                            const QString& caption, MessageButtons buttons) {
    // Recorded before the answer is looked up, so a box nobody scripted still appears in the list.
    Record({text, caption, buttons, false});
    if (buttons == MessageButtons::kOk) return MessageResult::kOk;
    const auto answer = Next<MessageResult>(qPrintable(QStringLiteral("message \"") + text + u'"'));
    if (answer) return *answer;
    // Reached only after Next has reported a failure; the refusing answer lets the test run on. A
    // Yes/No box has no Cancel, hence No.
    return buttons == MessageButtons::kYesNo ? MessageResult::kNo : MessageResult::kCancel;
}

void ScriptedPlatform::showNotice(QWidget* /*parent*/, const QString& text, const QString& caption,
                                  std::function<void()> dismissed) {
    Record({text, caption, MessageButtons::kOk, true});
    if (holdNotices_) {
        // An empty callback is kept as well, which is why DismissNotices tests each one before
        // calling it.
        heldNotices_.push_back(std::move(dismissed));
    } else if (dismissed) {
        dismissed();
    }
}

void ScriptedPlatform::DismissNotices() {
    std::vector<std::function<void()>> held;
    // The list is emptied before the callbacks run, so a notice shown by one of them is held anew
    // instead of growing the vector being walked.
    held.swap(heldNotices_);
    for (auto& dismissed : held) {
        if (dismissed) dismissed();
    }
}

std::optional<QString> ScriptedPlatform::openFileDialog(QWidget* /*parent*/,
                                                        const FileDialogRequest& request) {
    fileDialogs_.push_back(request);
    const auto answer = Next<OpenFile>("open-file dialog");
    // No script and a scripted cancel look the same to the caller; only the first has failed the
    // test.
    return answer ? answer->path : std::nullopt;
}

std::optional<QString> ScriptedPlatform::saveFileDialog(QWidget* /*parent*/,
                                                        const FileDialogRequest& request) {
    fileDialogs_.push_back(request);
    const auto answer = Next<SaveFile>("save-file dialog");
    return answer ? answer->path : std::nullopt;
}

std::optional<QString> ScriptedPlatform::chooseFolder(QWidget* /*parent*/,
                                                      const QString& /*title*/) {
    // Unlike the file dialogs, the request is not recorded, so a test sees only the effect of the
    // folder.
    const auto answer = Next<Folder>("folder chooser");
    return answer ? answer->path : std::nullopt;
}

std::optional<QColor> ScriptedPlatform::chooseColor(QWidget* /*parent*/,
                                                    const QColor& /*initial*/) {
    const auto answer = Next<Colour>("colour chooser");
    return answer ? answer->colour : std::nullopt;
}

bool ScriptedPlatform::openUrl(const QString& url) {
    openedUrls_.push_back(url);
    return true;
}

bool ScriptedPlatform::openDocument(const QString& path) {
    openedDocuments_.push_back(path);
    // The path is recorded even when opening is refused.
    return !refuseDocuments_;
}

QColor ScriptedPlatform::screenPixel(const QPoint& /*globalPosition*/) {
    return screenPixel_;
}

}  // namespace vantor::ui::test
