#include "ui/main_window/recovery_offer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "containers/recovery_copy.h"
#include "ui/document/recovery_keeper.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/platform.h"

namespace {
// The texts of this file, translated in the context "RecoveryOffer".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(RecoveryOffer)
};
}  // namespace

namespace vantor::ui {

void offerRecovery(MainWindow& window, RecoveryKeeper& keeper, Platform& platform) {
    for (const QString& copy : keeper.leftOvers()) {
        const std::string native = QFile::encodeName(copy).toStdString();
        vantor::RecoveryInfo info;
        if (!vantor::readRecoveryInfo(native, info)) {
            // Cut off while it was first written: it holds nothing to give back.
            RecoveryKeeper::removeCopy(copy);
            continue;
        }
        const QString archive = QFile::decodeName(info.archivePath.c_str());
        const QString when =
            QFileInfo(copy).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        const MessageResult answer = platform.showMessage(
            &window,
            Tr::tr("找到上次没有保存的工作喵（%1，%2）。\n要恢复它喵？选“否”会丢弃它。")
                .arg(archive, when),
            Tr::tr("恢复未保存的工作"), MessageButtons::kYesNo);
        if (answer != MessageResult::kYes) {
            RecoveryKeeper::removeCopy(copy);
            continue;
        }
        vantor::NpkPack pack;
        vantor::RecoveryError why = vantor::RecoveryError::kNone;
        if (!vantor::readRecoveryCopy(native, pack, info, &why)) {
            // Kept, but no longer offered: its entries are still in it.
            const QString aside = QFileInfo(copy).dir().filePath(QStringLiteral("unrestorable-") +
                                                                 QFileInfo(copy).fileName());
            QFile::rename(copy, aside);
            platform.showMessage(&window,
                                 (why == vantor::RecoveryError::kSourceChanged
                                      ? Tr::tr("无法恢复喵：原来的文件已被改动或移走了。\n")
                                      : Tr::tr("无法恢复喵：恢复文件已损坏。\n")) +
                                     Tr::tr("恢复文件保存在：\n%1").arg(aside),
                                 Tr::tr("提示喵"));
            return;
        }
        window.document().restoreArchive(std::move(pack), archive, info.mixPlan, info.hasFile);
        // The restored work is this editor's now: its own copy holds it from here on.
        keeper.keep();
        RecoveryKeeper::removeCopy(copy);
        return;
    }
}

}  // namespace vantor::ui
