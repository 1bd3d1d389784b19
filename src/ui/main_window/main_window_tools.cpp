// MainWindow: the tools submenu and opening a tool's chosen archive.

#include <algorithm>

#include "ui/actions/command_ids.h"
#include "ui/main_window/main_window.h"
#include "ui/tools/fitting_room_window.h"
#include "ui/tools/img_locator_window.h"
#include "ui/tools/npk_dictionary_window.h"

namespace vantor::ui {

void MainWindow::RegisterToolCommands() {
    // Each tool is made by its first command and then only shown again: made at start-up, the
    // dictionary would create its file in the output folder of every window, tests included.
    actions_.SetHandler(kCmdImgLocator, [this] {
        if (!toolImgSearch_) toolImgSearch_ = new ImgLocatorWindow(*context_);
        toolImgSearch_->Open();
    });
    actions_.SetHandler(kCmdNpkDictionary, [this] {
        if (!toolDict_) toolDict_ = new NpkDictionaryWindow(*context_);
        toolDict_->Open();
    });
    actions_.SetHandler(kCmdFittingRoom, [this] {
        if (!toolAvatar_) toolAvatar_ = new FittingRoomWindow(*context_);
        toolAvatar_->Open();
    });
}

bool MainWindow::OpenArchiveAt(const QString& path, const std::string& entryName) {
    if (!OpenArchive(path, false, false)) return false;
    const std::vector<vantor::NpkEntry>& entries = document_.npk().entries();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const vantor::NpkEntry& e) { return e.name == entryName; });
    if (found != entries.end() && found != entries.begin()) {
        const int index = static_cast<int>(found - entries.begin());
        imgList_->SetSelectionMark(index);
        LoadSelectedImg(index);
    }
    if (document_.selectedImg() >= 0) {
        imgList_->clearSelection();
        imgList_->SelectRow(document_.selectedImg(), true);
        imgList_->scrollToItem(imgList_->topLevelItem(document_.selectedImg()));
    }
    return true;
}

}  // namespace vantor::ui
