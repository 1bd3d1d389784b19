// MainWindow: the tools submenu and opening a tool's chosen archive.

#include <algorithm>

#include "ui/actions/command_ids.h"
#include "ui/main_window/main_window.h"
#include "ui/tools/fitting_room_window.h"
#include "ui/tools/img_locator_window.h"
#include "ui/tools/npk_dictionary_window.h"

namespace vantor::ui {

void MainWindow::registerToolCommands() {
    // Each tool is made by its first command and then only shown again: made at start-up, the
    // dictionary would create its file in the output folder of every window, tests included.
    actions_.setHandler(kCmdImgLocator, [this] {
        if (!imgLocator_) imgLocator_ = new ImgLocatorWindow(*context_);
        imgLocator_->present();
    });
    actions_.setHandler(kCmdNpkDictionary, [this] {
        if (!npkDictionary_) npkDictionary_ = new NpkDictionaryWindow(*context_);
        npkDictionary_->present();
    });
    actions_.setHandler(kCmdFittingRoom, [this] {
        if (!fittingRoom_) fittingRoom_ = new FittingRoomWindow(*context_);
        fittingRoom_->present();
    });
}

bool MainWindow::openArchiveAt(const QString& path, const std::string& entryName) {
    if (!openArchive(path, false, false)) return false;
    const std::vector<vantor::NpkEntry>& entries = document_.npk().entries();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const vantor::NpkEntry& e) { return e.name == entryName; });
    if (found != entries.end() && found != entries.begin()) {
        const int index = static_cast<int>(found - entries.begin());
        imgList_->setSelectionMark(index);
        loadSelectedImg(index);
    }
    if (document_.selectedImg() >= 0) {
        imgList_->clearSelection();
        imgList_->selectRow(document_.selectedImg(), true);
        imgList_->scrollToItem(imgList_->topLevelItem(document_.selectedImg()));
    }
    return true;
}

}  // namespace vantor::ui
