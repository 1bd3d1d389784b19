/*
 * Writes the document's unsaved work to a copy file on a timer and deletes that file when the work
 * is no longer unsaved. A lock on a second file beside the copy marks its editor as running;
 * leftOvers() tries that lock on the other copies in the folder to tell abandoned ones from those
 * in use. kept_ and keptRevision_ record whether a copy was written and from which document
 * revision.
 */
#include "ui/document/recovery_keeper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>

#include "ui/document/editor_document.h"

namespace vantor::ui {

namespace {

constexpr std::chrono::minutes kKeepEvery{1};
const QString kLockSuffix = QStringLiteral(".lock");

std::string native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

QString RecoveryKeeper::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/vantor/recovery");
}

RecoveryKeeper::RecoveryKeeper(EditorDocument& document, const QString& folder, QObject* parent)
    : QObject(parent), document_(document), folder_(folder) {
    QDir().mkpath(folder_);
    // Process id and milliseconds keep the names of editors sharing the folder apart. leftOvers()
    // searches for "work-*.npk", which must go on matching this pattern; lock files end in
    // ".npk.lock" and so stay out of that search.
    copyPath_ = folder_ + QStringLiteral("/work-%1-%2.npk")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QDateTime::currentMSecsSinceEpoch());
    // The lock file exists as long as this editor does; a crash drops the lock with the process.
    QFile lockFile(copyPath_ + kLockSuffix);
    if (lockFile.open(QIODevice::WriteOnly)) lockFile.close();
    alive_.lock(native(copyPath_ + kLockSuffix), std::chrono::milliseconds(0));
    timer_.setInterval(kKeepEvery);
    connect(&timer_, &QTimer::timeout, this, [this] { keep(); });
    timer_.start();
    // Saved or given up: nothing left to recover.
    connect(&document_, &EditorDocument::statusChanged, this, [this] {
        if (kept_ && !document_.hasUnsavedWork()) discard();
    });
}

RecoveryKeeper::~RecoveryKeeper() {
    if (!keepOnExit_) discard();
    alive_.release();
    QFile::remove(copyPath_ + kLockSuffix);
}

bool RecoveryKeeper::keep() {
    if (!document_.hasUnsavedWork()) {
        discard();
        return true;
    }
    // The copy already holds this revision, so a timer tick without new edits writes nothing.
    if (kept_ && keptRevision_ == document_.revision()) return true;
    vantor::RecoveryInfo info;
    info.archivePath = native(document_.npkPath());
    info.hasFile = document_.hasFile();
    info.mixPlan = document_.mixPlanMode();
    if (!vantor::writeRecoveryCopy(document_.workInProgress(), info, native(copyPath_)))
        return false;
    kept_ = true;
    keptRevision_ = document_.revision();
    return true;
}

void RecoveryKeeper::keepOnExit() {
    keep();
    // Takes kept_, not simply true: with nothing unsaved, keep() has discarded the copy. If this
    // write fails after an earlier one succeeded, kept_ is still true and the destructor leaves
    // the file alone.
    keepOnExit_ = kept_;
}

void RecoveryKeeper::discard() {
    QFile::remove(copyPath_);
    kept_ = false;
}

QStringList RecoveryKeeper::leftOvers() const {
    QStringList found;
    const QFileInfoList copies =
        QDir(folder_).entryInfoList({QStringLiteral("work-*.npk")}, QDir::Files, QDir::Time);
    for (const QFileInfo& copy : copies) {
        const QString path = copy.absoluteFilePath();
        // Both sides are made absolute, as folder_ may be a relative path.
        if (path == QFileInfo(copyPath_).absoluteFilePath()) continue;
        // A running editor holds the lock of its copy.
        vantor::ArchiveLock probe;
        // Only kBusy rules a copy out; any other result lists it. The zero wait keeps a running
        // editor from holding up the scan.
        if (probe.lock(native(path + kLockSuffix), std::chrono::milliseconds(0)) ==
            vantor::ArchiveLock::Result::kBusy)
            continue;
        found.push_back(path);
    }
    return found;
}

void RecoveryKeeper::removeCopy(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + kLockSuffix);
}

}  // namespace vantor::ui
