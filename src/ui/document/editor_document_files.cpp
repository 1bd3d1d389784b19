// EditorDocument: documents read from files.

#include <string>
#include <utility>
#include <vector>

#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "settings/path_helpers.h"
#include "settings/text_encoding.h"
#include "ui/document/editor_document.h"

namespace vantor::ui {

namespace {

// The archive entry name (GBK) of an IMG file: its file name with every '_' as '/'.
std::string entryNameOf(const QString& path) {
    return vantor::utf8ToGbk(vantor::entryNameFromFile(vantor::fileNamePart(path.toStdString())));
}

}  // namespace

EditorDocument::OpenResult EditorDocument::openArchiveFile(const QString& path, bool mixPlan) {
    // Loaded apart and swapped in only on success: a failure keeps the document usable.
    vantor::NpkPack pack;
    vantor::OpenError why = vantor::OpenError::kNone;
    if (!vantor::openFile(pack, path.toStdString(), &why))
        return why == vantor::OpenError::kIndexCut ? OpenResult::kDamaged : OpenResult::kUnreadable;
    openArchive(std::move(pack), path, mixPlan);
    return OpenResult::kOpened;
}

bool EditorDocument::openImgFile(const QString& path) {
    vantor::ImgFile img;
    return vantor::loadImgFile(path.toStdString(), img) &&
           openImg(std::move(img), path, entryNameOf(path));
}

bool EditorDocument::appendImgFiles(const QStringList& paths, const QString& caption) {
    std::vector<NewEntry> entries;
    for (const QString& path : paths) {
        vantor::ImgFile img;
        if (!vantor::loadImgFile(path.toStdString(), img)) continue;
        entries.push_back({std::move(img), entryNameOf(path)});
    }
    return !entries.empty() && insertEntries(static_cast<int>(npk_.count()), entries, caption);
}

}  // namespace vantor::ui
