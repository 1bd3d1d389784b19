// MainWindow: selecting and confirming IMGs, clicks and arrow keys in the lists.

#include <QLineEdit>

#include "render/canvas_composer.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/platform.h"
#include "ui/widgets/text_helpers.h"

namespace vantor::ui {

void MainWindow::AskToSaveImg() {
    if (!document_.imgModified()) return;
    const MessageResult answer =
        platform_.ShowMessage(this, QStringLiteral("这个IMG已经被你改动了喵，要保存喵？"),
                              QStringLiteral("提示喵"), MessageButtons::kYesNo);
    if (answer == MessageResult::kYes)
        ConfirmImg();
    else
        document_.DiscardImgChanges();
}

void MainWindow::SelectImg(int index) {
    AskToSaveImg();
    imgList_->SetSelectionMark(index);
    LoadSelectedImg(index);
}

void MainWindow::LoadSelectedImg(int index) {
    document_.LoadImg(index);
}

void MainWindow::ConfirmImg() {
    if (document_.selectedImg() < 0 ||
        static_cast<std::uint32_t>(document_.selectedImg()) >= document_.npk().count())
        return;
    if (!document_.ConfirmImg()) {
        // Only an archive past the format's 4 GiB limit refuses; the change must not be
        // reported as saved nor be marked clean.
        platform_.ShowMessage(this, QStringLiteral("IMG保存失败喵！"), QStringLiteral("提示喵！"));
        return;
    }
    platform_.ShowMessage(this, QStringLiteral("IMG已保存完毕喵！"), QStringLiteral("提示喵！"));
    UpdateFrameList();
    UpdateColorList();
    UpdateTextureList();
    UpdatePathLine();
    UpdateImgInfo();
    imgList_->SetSelectionMark(document_.selectedImg());
}

void MainWindow::ShowFrameRow(int row) {
    frameList_->SelectOnly(row);
    Redraw(0);
}

void MainWindow::OnImgListClick(int row) {
    SelectImg(row);
}

void MainWindow::OnFrameListClick(int row) {
    if (row < 0) return;
    selection_.setMark(Selection::List::kFrame, row);
    // The quick base-point dialog, once it exists, shows this frame's base point here.
    Redraw(0);
}

void MainWindow::OnColorListClick(int row) {
    if (row >= 0) selection_.setMark(Selection::List::kColour, row);
    Redraw(0);
}

void MainWindow::OnTextureListClick(int row) {
    if (row >= 0) selection_.setMark(Selection::List::kTexture, row);
    Redraw(1);
}

void MainWindow::OnImgListKey(int row) {
    AskToSaveImg();
    // Confirming refills the list; the key has still moved it to `row`.
    if (imgList_->GetSelectionMark() != row) {
        imgList_->SetSelectionMark(row);
        imgList_->SelectRow(row, true);
    }
    if (keyThrottle_ > 0) {
        throttledKey_ = [this, row] { OnImgListKey(row); };
        return;
    }
    LoadSelectedImg(row);
    Redraw(0);
    SetKeyThrottle(10);
}

void MainWindow::OnFrameListKey(int row) {
    if (keyThrottle_ > 0) {
        throttledKey_ = [this, row] { OnFrameListKey(row); };
        return;
    }
    selection_.setMark(Selection::List::kFrame, row);
    Redraw(0);
    SetKeyThrottle(5);
}

void MainWindow::OnColorListKey(int row) {
    if (keyThrottle_ > 0) {
        throttledKey_ = [this, row] { OnColorListKey(row); };
        return;
    }
    selection_.setMark(Selection::List::kColour, row);
    Redraw(0);
    SetKeyThrottle(5);
}

void MainWindow::OnTextureListKey(int row) {
    if (keyThrottle_ > 0) {
        throttledKey_ = [this, row] { OnTextureListKey(row); };
        return;
    }
    selection_.setMark(Selection::List::kTexture, row);
    Redraw(1);
    SetKeyThrottle(5);
}

void MainWindow::OnPaletteBoxChanged() {
    UpdateColorList();
    UpdateImgInfo();  // the chosen scheme's colour count
    // The colour-table dialog, once it exists, is pointed at the chosen palette here.
    Redraw(0);
}

void MainWindow::OnOriginStep(bool vertical, int step) {
    if (vertical)
        view_.setOrigin(view_.originX(), view_.originY() + step);
    else
        view_.setOrigin(view_.originX() + step, view_.originY());
    Redraw(0);
}

void MainWindow::OnOriginTyped(bool vertical) {
    QLineEdit* edit = vertical ? originYEdit_ : originXEdit_;
    const int typed = ReadInt(edit->text());
    edit->setText(IntText(typed));  // shown as read
    if (vertical)
        view_.setOrigin(view_.originX(), typed);
    else
        view_.setOrigin(typed, view_.originY());
    Redraw(0);
}

void MainWindow::ShowViewOptions() {
    // Only a different number replaces the text, so a field being typed in keeps its text.
    const auto show = [](QLineEdit& edit, int value) {
        if (ReadInt(edit.text()) != value || edit.text().isEmpty()) edit.setText(IntText(value));
    };
    show(*originXEdit_, view_.originX());
    show(*originYEdit_, view_.originY());
    blendModeName_->setText(QString::fromUtf8(vantor::blendModeStatusText(view_.blendMode())));
    // The colour table, while open, takes the colour list's place; closed, the list shows the
    // palette as the table left it.
    const bool tableOpen = view_.colourTableActive();
    if (colorList_->isEnabled() == tableOpen) {
        colorList_->setEnabled(!tableOpen);
        if (!tableOpen) UpdateColorList();
    }
}

}  // namespace vantor::ui
