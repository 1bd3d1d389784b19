// MainWindow: the lists' pictures — thumbnails of the IMGs and frames, made on a worker as their
// rows come into view, and the colour list's swatches.

#include <QColor>

#include "containers/frame_access.h"
#include "containers/img_file.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/picture_image.h"
#include "ui/widgets/thumbnail_loader.h"

namespace vantor::ui {

namespace {

// Frame `i` of `img` (a link's target) in colour scheme `scheme`, as a thumbnail; null when it
// does not decode.
QImage frameThumbnail(const vantor::ImgFile& img, std::int32_t i, std::int32_t scheme) {
    vantor::PixelMatrix picture;
    if (!vantor::framePixels(img, vantor::resolveLink(img, i, 5), scheme, picture)) return {};
    return thumbnailOf(imageOf(picture));
}

}  // namespace

void MainWindow::showListPictures() {
    if (!imgThumbnails_) {
        imgThumbnails_ = std::make_unique<ThumbnailLoader>(
            workers_, [this](std::uint64_t row) { imgList_->refreshDecoration(int(row)); });
        frameThumbnails_ = std::make_unique<ThumbnailLoader>(
            workers_, [this](std::uint64_t row) { frameList_->refreshDecoration(int(row)); });
    }
    if (!settings_.workspace.thumbnails) {
        for (RowList* list : {imgList_, frameList_, colorList_})
            list->setDecoration({}, QSize());
        return;
    }
    const QSize side(ThumbnailLoader::kSide, ThumbnailLoader::kSide);
    // Rows keep their height and columns their width while pictures come in.
    const QImage placeholder = thumbnailPlaceholder();
    imgList_->setDecoration(
        [this, placeholder](int row) -> QVariant {
            const QImage made = imgThumbnails_->picture(row, [this, row] {
                // The entry's bytes are shared with the archive, read on the worker.
                const vantor::EntryContent content =
                    document_.npk().entryContent(static_cast<std::uint32_t>(row));
                return [content] {
                    vantor::ByteStream bytes;
                    vantor::ImgFile img;
                    if (!content.read(bytes) || !vantor::loadImg(bytes, img)) return QImage();
                    return frameThumbnail(img, 0, 0);
                };
            });
            return made.isNull() ? placeholder : made;
        },
        side);
    frameList_->setDecoration(
        [this, placeholder](int row) -> QVariant {
            const QImage made = frameThumbnails_->picture(row, [this, row] {
                // Copied once per filling of the list, when the first row asks.
                if (!thumbnailImg_)
                    thumbnailImg_ = std::make_shared<const vantor::ImgFile>(document_.currentImg());
                return [img = thumbnailImg_, row, scheme = std::max(paletteChoice(), 0)] {
                    return frameThumbnail(*img, row, scheme);
                };
            });
            return made.isNull() ? placeholder : made;
        },
        side);
    colorList_->setDecoration(
        [this](int row) -> QVariant {
            const vantor::ImgFile& img = document_.currentImg();
            const int palette = context_->shownPaletteRow();
            if (palette < 0 || static_cast<std::size_t>(palette) >= img.palettes.size()) return {};
            const auto& colours = img.palettes[static_cast<std::size_t>(palette)];
            if (row < 0 || static_cast<std::size_t>(row) >= colours.size()) return {};
            const vantor::Argb c = colours[static_cast<std::size_t>(row)];
            return QColor(c.red, c.green, c.blue);
        },
        QSize(14, 14));
}

void MainWindow::forgetImgThumbnails() {
    if (imgThumbnails_) imgThumbnails_->clear();
}

void MainWindow::forgetFrameThumbnails() {
    if (frameThumbnails_) frameThumbnails_->clear();
    thumbnailImg_.reset();
}

}  // namespace vantor::ui
