#pragma once
// Real-window tests: the editor window shown, active (so it gets the keys) and holding an
// archive read from disk, as a person would have it after Open.

#include <string>
#include <utility>

#include <QSize>
#include <QString>
#include <QTest>

#include "containers/npk_pack.h"
#include "ui/main_window/vantor_dlg.h"

namespace vantor::ui {

// Shows `dlg` at `size` and waits until it is exposed and active; false when it never is.
inline bool ShowActive(CVantorDlg& dlg, QSize size) {
    dlg.resize(size);
    dlg.show();
    if (!QTest::qWaitForWindowExposed(&dlg)) return false;
    dlg.activateWindow();
    return QTest::qWaitForWindowActive(&dlg);
}

// Reads the archive at `path` and makes it the window's document; false when it cannot be read.
inline bool OpenArchiveFile(CVantorDlg& dlg, const std::string& path) {
    vantor::NpkPack pack;
    if (!vantor::openFile(pack, path)) return false;
    dlg.Document().OpenArchive(std::move(pack), QString::fromStdString(path), false);
    return true;
}

}  // namespace vantor::ui
