#pragma once
// PictureFinderWindow ("以图找IMG"): which archives, IMGs and frames of a folder hold a picture.
// The picture comes from a PNG (chosen, or dropped on the tool) or from the frame on the canvas;
// the search first brings the folder's picture index up to date under the progress dialog
// (which can cancel it: what was indexed stays for the next time), then lists the matches,
// exact ones first, each with its thumbnail. A hit opens in the main window with its IMG and
// frame selected. Created once by the tools menu, modeless. Controls by object name: "folder",
// "browse", "picture", "choose", "current", "preview", "distance", "start", "list", "summary",
// "open", "about", "close".

#include <memory>
#include <vector>

#include <QDialog>
#include <QImage>

#include "picture_index/picture_search.h"
#include "pixels/pixel_matrix.h"

namespace vantor::ui {
class EditorContext;
class RowList;
}  // namespace vantor::ui

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vantor::ui {

class PictureFinderWindow : public QDialog {
    Q_OBJECT

  public:
    // One listed match: where it is and what it looks like.
    struct Hit {
        vantor::PictureMatch match;
        QString archivePath;  // the archive's full path
        QImage thumbnail;     // null when the picture could not be read again
    };

    // The tool, hidden, its folder the window's game folder.
    explicit PictureFinderWindow(EditorContext& context);
    ~PictureFinderWindow() override;

    // Places the tool beside the window's client origin and shows it.
    void present();
    // "浏览": the folder chooser.
    void browse();
    // "选择图片": a PNG chosen with the file chooser becomes the picture looked for.
    void choosePicture();
    // The PNG at `path` becomes the picture looked for (what a drop does); false, after a
    // message, when it cannot be read.
    bool usePictureFile(const QString& path);
    // "使用当前帧": the frame on the canvas becomes the picture looked for; a message when no
    // frame is chosen.
    void useCurrentFrame();
    // "开始查找": indexes what is new or changed in the folder, then lists the matches.
    // Messages for a folder that is not one and for a missing picture.
    void startSearch();
    // "使用Vantor打开选定IMG": the hit at the selection mark opened in the main window, its IMG
    // and frame (or texture) selected; a message without a hit.
    void openChosen();
    void about();

    const vantor::PixelMatrix& picture() const { return picture_; }
    const std::vector<Hit>& hits() const { return hits_; }
    QLineEdit& folderEdit() { return *folder_; }
    QSpinBox& distanceBox() { return *distance_; }
    RowList& list() { return *list_; }
    QLabel& summary() { return *summary_; }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void createControls();
    void setPicture(vantor::PixelMatrix picture, const QString& source);
    void showHits(std::vector<Hit> hits, const QString& summary);

    EditorContext& context_;
    QLineEdit* folder_ = nullptr;
    QLineEdit* source_ = nullptr;
    QLabel* preview_ = nullptr;
    QSpinBox* distance_ = nullptr;
    QPushButton* start_ = nullptr;
    RowList* list_ = nullptr;
    QLabel* summary_ = nullptr;
    vantor::PixelMatrix picture_;
    std::vector<Hit> hits_;
    // Shared with the worker: false once the tool is gone, so its results are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vantor::ui
