// MainWindow: selecting and confirming IMGs, clicks and arrow keys in the lists.

#include <QCoreApplication>
#include <QLineEdit>

#include "render/canvas_composer.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/platform.h"
#include "ui/widgets/text_helpers.h"

namespace {
// The texts of this file, translated in the context "MainWindow".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};
}  // namespace

namespace vantor::ui {

void MainWindow::askToSaveImg() {
    if (!document_.imgModified()) return;
    const MessageResult answer =
        platform_.showMessage(this, Tr::tr("这个IMG已经被你改动了喵，要保存喵？"), Tr::tr("提示喵"),
                              MessageButtons::kYesNo);
    if (answer == MessageResult::kYes)
        confirmImg();
    else
        document_.discardImgChanges();
}

void MainWindow::selectImg(int index) {
    askToSaveImg();
    imgList_->setSelectionMark(index);
    loadSelectedImg(index);
}

void MainWindow::loadSelectedImg(int index) {
    document_.loadImg(index);
}

void MainWindow::confirmImg() {
    if (document_.selectedImg() < 0 ||
        static_cast<std::uint32_t>(document_.selectedImg()) >= document_.npk().count())
        return;
    if (!document_.confirmImg()) {
        // Only an archive past the format's 4 GiB limit refuses; the change must not be
        // reported as saved nor be marked clean.
        platform_.showMessage(this, Tr::tr("IMG保存失败喵！\nNPK文件会超过格式允许的4 GiB。"),
                              Tr::tr("提示喵！"));
        return;
    }
    reportSuccess(Tr::tr("IMG已保存完毕喵！"), Tr::tr("提示喵！"));
    updateFrameList();
    updateColorList();
    updateTextureList();
    updatePathLine();
    updateImgInfo();
    imgList_->setSelectionMark(document_.selectedImg());
}

void MainWindow::showFrameRow(int row) {
    frameList_->selectOnly(row);
    redraw(0);
}

void MainWindow::onImgListClick(int row) {
    selectImg(row);
}

void MainWindow::onFrameListClick(int row) {
    if (row < 0) return;
    selection_.setMark(Selection::List::kFrame, row);
    // The quick base-point dialog, once it exists, shows this frame's base point here.
    redraw(0);
}

void MainWindow::onColorListClick(int row) {
    if (row >= 0) selection_.setMark(Selection::List::kColour, row);
    redraw(0);
}

void MainWindow::onTextureListClick(int row) {
    if (row >= 0) selection_.setMark(Selection::List::kTexture, row);
    redraw(1);
}

void MainWindow::onImgListKey(int row) {
    askToSaveImg();
    // Confirming refills the list; the key has still moved it to `row`.
    if (imgList_->getSelectionMark() != row) {
        imgList_->setSelectionMark(row);
        imgList_->selectRow(row, true);
    }
    if (keyThrottle_ > 0) {
        throttledKey_ = [this, row] { onImgListKey(row); };
        return;
    }
    loadSelectedImg(row);
    redraw(0);
    setKeyThrottle(10);
}

void MainWindow::onFrameListKey(int row) {
    if (keyThrottle_ > 0) {
        throttledKey_ = [this, row] { onFrameListKey(row); };
        return;
    }
    selection_.setMark(Selection::List::kFrame, row);
    redraw(0);
    setKeyThrottle(5);
}

void MainWindow::onColorListKey(int row) {
    if (keyThrottle_ > 0) {
        throttledKey_ = [this, row] { onColorListKey(row); };
        return;
    }
    selection_.setMark(Selection::List::kColour, row);
    redraw(0);
    setKeyThrottle(5);
}

void MainWindow::onTextureListKey(int row) {
    if (keyThrottle_ > 0) {
        throttledKey_ = [this, row] { onTextureListKey(row); };
        return;
    }
    selection_.setMark(Selection::List::kTexture, row);
    redraw(1);
    setKeyThrottle(5);
}

void MainWindow::onPaletteBoxChanged() {
    updateColorList();
    updateImgInfo();  // the chosen scheme's colour count
    // The colour-table dialog, once it exists, is pointed at the chosen palette here.
    redraw(0);
}

void MainWindow::onOriginStep(bool vertical, int step) {
    if (vertical)
        view_.setOrigin(view_.originX(), view_.originY() + step);
    else
        view_.setOrigin(view_.originX() + step, view_.originY());
    redraw(0);
}

void MainWindow::onOriginTyped(bool vertical) {
    QLineEdit* edit = vertical ? originYEdit_ : originXEdit_;
    const int typed = readInt(edit->text());
    edit->setText(intText(typed));  // shown as read
    if (vertical)
        view_.setOrigin(view_.originX(), typed);
    else
        view_.setOrigin(typed, view_.originY());
    redraw(0);
}

void MainWindow::showViewOptions() {
    // Only a different number replaces the text, so a field being typed in keeps its text.
    const auto show = [](QLineEdit& edit, int value) {
        if (readInt(edit.text()) != value || edit.text().isEmpty()) edit.setText(intText(value));
    };
    show(*originXEdit_, view_.originX());
    show(*originYEdit_, view_.originY());
    blendModeName_->setText(coreText("BlendMode", vantor::blendModeStatusText(view_.blendMode())));
    // The colour table, while open, takes the colour list's place; closed, the list shows the
    // palette as the table left it.
    const bool tableOpen = view_.colourTableActive();
    if (colorList_->isEnabled() == tableOpen) {
        colorList_->setEnabled(!tableOpen);
        if (!tableOpen) updateColorList();
    }
}

}  // namespace vantor::ui
