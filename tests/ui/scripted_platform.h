#pragma once
// ScriptedPlatform: the person at the keyboard, scripted by a test. It records every message
// (text, caption, buttons) and every dialog request, answers from a queue the test fills in
// the order the calls will come, and fails the test on a call it was not told to expect (and
// on answers left over at its end). OK-only messages need no answer.

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <variant>
#include <vector>

#include <QString>

#include "ui/platform/platform.h"

class QStatusBar;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace vantor::ui::test {

struct RecordedMessage {
    QString text;
    QString caption;
    MessageButtons buttons = MessageButtons::kOk;
    bool notice = false;  // a worker's completion message (showNotice)
    bool status = false;  // shown in the window's status bar, not as a box

    bool operator==(const RecordedMessage&) const = default;
};

// Failures print the texts, not their bytes.
inline void PrintTo(const RecordedMessage& m, std::ostream* os) {
    *os << '{' << m.text.toStdString() << " | " << m.caption.toStdString()
        << (m.notice ? " | notice" : "") << (m.status ? " | status bar" : "") << '}';
}

class ScriptedPlatform final : public Platform {
  public:
    ~ScriptedPlatform() override;

    // ---- The script ----
    // The button pressed in the next Yes/No, OK/Cancel or Save/Discard/Cancel box (kYes: save,
    // kNo: discard); an unscripted box answers No or Cancel.
    void AnswerMessage(MessageResult result) { answers_.push_back(result); }
    // The path chosen in the next open- or save-file dialog; nothing: cancelled.
    void AnswerOpenFile(std::optional<QString> path) { answers_.push_back(OpenFile{path}); }
    void AnswerSaveFile(std::optional<QString> path) { answers_.push_back(SaveFile{path}); }
    void AnswerFolder(std::optional<QString> path) { answers_.push_back(Folder{path}); }
    void AnswerColor(std::optional<QColor> colour) { answers_.push_back(Colour{colour}); }
    // Completion messages stay open until DismissNotices (default: dismissed at once).
    void HoldNotices(bool hold) { holdNotices_ = hold; }
    void DismissNotices();
    // Called for every message as it is shown (before a notice is dismissed).
    void OnMessage(std::function<void(const RecordedMessage&)> observer) {
        observer_ = std::move(observer);
    }
    void SetScreenPixel(QColor colour) { screenPixel_ = colour; }
    // Records the messages `bar` shows among the boxes, in order (status set).
    void WatchStatusBar(QStatusBar& bar);
    // Documents are recorded but reported as not opened (no program to show them).
    void RefuseDocuments() { refuseDocuments_ = true; }

    // ---- What happened ----
    const std::vector<RecordedMessage>& Messages() const { return messages_; }
    // Texts of the messages in order.
    std::vector<QString> MessageTexts() const;
    void ClearMessages() { messages_.clear(); }
    const std::vector<FileDialogRequest>& FileDialogs() const { return fileDialogs_; }
    const std::vector<QString>& OpenedUrls() const { return openedUrls_; }
    const std::vector<QString>& OpenedDocuments() const { return openedDocuments_; }
    bool ScriptDone() const { return answers_.empty(); }

    // ---- Platform ----
    MessageResult showMessage(QWidget* parent, const QString& text, const QString& caption,
                              MessageButtons buttons) override;
    void showNotice(QWidget* parent, const QString& text, const QString& caption,
                    std::function<void()> dismissed) override;
    std::optional<QString> openFileDialog(QWidget* parent,
                                          const FileDialogRequest& request) override;
    std::optional<QString> saveFileDialog(QWidget* parent,
                                          const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(QWidget* parent, const QString& title) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    bool openUrl(const QString& url) override;
    bool openDocument(const QString& path) override;
    QColor screenPixel(const QPoint& globalPosition) override;

  private:
    struct OpenFile {
        std::optional<QString> path;
    };
    struct SaveFile {
        std::optional<QString> path;
    };
    struct Folder {
        std::optional<QString> path;
    };
    struct Colour {
        std::optional<QColor> colour;
    };
    using Answer = std::variant<MessageResult, OpenFile, SaveFile, Folder, Colour>;

    // The next answer when it is of type T; a test failure (and nothing) otherwise.
    template <typename T>
    std::optional<T> Next(const char* call);
    void Record(RecordedMessage message);

    std::deque<Answer> answers_;
    std::vector<RecordedMessage> messages_;
    std::vector<FileDialogRequest> fileDialogs_;
    std::vector<QString> openedUrls_, openedDocuments_;
    std::vector<std::function<void()>> heldNotices_;
    std::function<void(const RecordedMessage&)> observer_;
    bool holdNotices_ = false;
    bool refuseDocuments_ = false;
    QColor screenPixel_{0, 0, 0};
};

}  // namespace vantor::ui::test
