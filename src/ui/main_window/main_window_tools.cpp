// MainWindow: the tool windows and opening the archive a tool chose.

#include <algorithm>

#include "ui/commands/tool_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/tools/fitting_room_window.h"
#include "ui/tools/img_locator_window.h"
#include "ui/tools/npk_dictionary_window.h"
#include "ui/tools/picture_finder_window.h"

namespace vantor::ui {

ImgLocatorWindow* MainWindow::imgLocator() {
    return toolWindow<ImgLocatorWindow>(*context_);
}

PictureFinderWindow* MainWindow::pictureFinder() {
    return toolWindow<PictureFinderWindow>(*context_);
}

NpkDictionaryWindow* MainWindow::npkDictionary() {
    return toolWindow<NpkDictionaryWindow>(*context_);
}

FittingRoomWindow* MainWindow::fittingRoom() {
    return toolWindow<FittingRoomWindow>(*context_);
}

// Opens the archive first, then looks `entryName` up in the new archive's entries; the first entry
// of that name wins. False means only that the archive did not open: an unknown name still returns
// true.
bool MainWindow::openArchiveAt(const QString& path, const std::string& entryName) {
    if (!openArchive(path, false, false)) return false;
    const std::vector<vantor::NpkEntry>& entries = document_.npk().entries();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const vantor::NpkEntry& e) { return e.name == entryName; });
    // A name that is not found, or that belongs to entry 0, leaves the selection as openArchive
    // made it.
    if (found != entries.end() && found != entries.begin()) {
        loadSelectedImg(static_cast<int>(found - entries.begin()));
        highlightSelectedImg();
    }
    return true;
}

// Like openArchiveAt, but by position. In an archive of 5 entries, 1 to 4 are loaded here, while 0
// or 7 keep what openArchive selected and still return true.
bool MainWindow::openArchiveEntry(const QString& path, std::uint32_t entry) {
    if (!openArchive(path, false, false)) return false;
    if (entry > 0 && entry < document_.npk().count()) {
        loadSelectedImg(static_cast<int>(entry));
        highlightSelectedImg();
    }
    return true;
}

}  // namespace vantor::ui
