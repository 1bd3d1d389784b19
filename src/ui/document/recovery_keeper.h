#pragma once
// RecoveryKeeper: keeps a recovery copy of the document's unsaved work in the user's data
// folder — written every minute while there is new unsaved work and when the program is told
// to stop — and removes it once the work is saved or given up. Copies left by an editor that
// did not end in good order are found at the next start.

#include <cstdint>
#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "containers/recovery_copy.h"
#include "io/archive_lock.h"

namespace vantor::ui {

class EditorDocument;

class RecoveryKeeper : public QObject {
    Q_OBJECT

  public:
    // The folder of recovery copies: "vantor/recovery" in the user's data folder
    // ($XDG_DATA_HOME, by default ~/.local/share).
    static QString defaultFolder();

    // Keeps the copies of `document` in `folder`; the copy file is named after this process.
    RecoveryKeeper(EditorDocument& document, const QString& folder, QObject* parent = nullptr);
    // Removes the copy unless keepOnExit() was called.
    ~RecoveryKeeper() override;

    // Writes the copy now when there is unsaved work it does not hold yet, and removes it when
    // there is none; false when it could not be written.
    bool keep();
    // The program ends without asking (a stop signal, the desktop's logout): the copy is
    // written now and left in place for the next start.
    void keepOnExit();
    // Removes this editor's copy.
    void discard();
    // This editor's copy file.
    const QString& copyPath() const { return copyPath_; }

    // Copies in the folder that no running editor keeps, newest first.
    QStringList leftOvers() const;
    // Removes a left-over copy (and its lock file).
    static void removeCopy(const QString& path);

  private:
    EditorDocument& document_;
    QString folder_;
    QString copyPath_;
    // Held while this editor runs: tells the next start that the copy is not left over.
    vantor::ArchiveLock alive_;
    QTimer timer_;
    std::uint64_t keptRevision_ = 0;
    bool kept_ = false;
    bool keepOnExit_ = false;
};

}  // namespace vantor::ui
