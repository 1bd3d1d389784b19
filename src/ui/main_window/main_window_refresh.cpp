// MainWindow: the refresh operations that bring the lists and texts in step with the state.

#include <QComboBox>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStringList>

#include "containers/frame_access.h"
#include "editing/palette_editing.h"
#include "settings/text_encoding.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/text_helpers.h"

namespace {
// The texts of this file, translated in the context "MainWindow".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};
}  // namespace

namespace vantor::ui {

namespace {

QString frameColumnsText() {
    return Tr::tr("帧号,40,颜色格式,90,基准坐标,80,尺寸,80,帧域尺寸,80");
}
QString colorColumnsText() {
    return Tr::tr("色号,40,RGBA数据,70");
}

// A selection index in a status field: prefix + index, or prefix + "未选".
QString selectionText(const QString& prefix, int index) {
    return prefix + (index < 0 ? Tr::tr("未选") : intText(index));
}

// Frame n's row of the frame list.
QString frameRow(const vantor::ImgFile& img, std::int32_t n, const vantor::FrameInfo& f) {
    QString format = formatName(f.format, img.version);
    if (f.format == vantor::kLink) format += intText(f.linkTarget);
    QStringList fields{intText(n), format, pointText(f.baseX, f.baseY), sizeText(f.width, f.height),
                       sizeText(f.frameWidth, f.frameHeight)};
    if (img.version == 5) {
        fields += QStringLiteral("DDS") + intText(f.textureIndex) + u':' +
                  pointText(f.left, f.top) + u'-' + pointText(f.right, f.bottom);
    }
    return fields.join(u',');
}

}  // namespace

void MainWindow::fillPaletteBox(const std::function<void()>& fill) {
    {
        const QSignalBlocker quiet(paletteBox_);
        fill();
    }
    // One change of the scheme, if any, and no colour list refilled for it: the caller does.
    const QScopedValueRollback filling(fillingPaletteBox_, true);
    selection_.setPaletteScheme(paletteBox_->currentIndex());
}

void MainWindow::arrangeForVersion(int version, int scheme) {
    if (version < 2 || version > 6 || version == 3) return;
    const bool indexed = version == 4 || version == 6;
    frameList_->setColumns(version == 5 ? frameColumnsText() + Tr::tr(",使用DDS状态,400")
                                        : frameColumnsText());
    colorList_->setVisible(indexed);
    if (indexed) colorList_->setColumns(colorColumnsText());
    textureList_->setVisible(version == 5);
    if (version == 5) textureList_->setColumns(Tr::tr("编号,40,颜色格式,90,尺寸,80"));
    fillPaletteBox([this, version, scheme] {
        paletteBox_->clear();
        if (version == 6) {
            for (std::size_t p = 0; p < document_.currentImg().palettes.size(); ++p)
                paletteBox_->addItem(Tr::tr("调色板方案%1").arg(intText(static_cast<int>(p))));
            paletteBox_->setCurrentIndex(paletteBox_->count() == 0                     ? -1
                                         : scheme > 0 && scheme < paletteBox_->count() ? scheme
                                                                                       : 0);
        } else {
            paletteBox_->addItem(Tr::tr("调色板方案0"));
            paletteBox_->setCurrentIndex(0);
        }
    });
    paletteBox_->setVisible(version == 6);
    if (version == 2 || version == 5) {
        // The colour-table dialog, once it exists, is hidden here too.
        view_.setColourTableActive(false);
    }
    // The frame list and the IMG info box change size with the version.
    relayout();
}

void MainWindow::updateImgList() {
    updateNpkInfo();
    forgetImgThumbnails();
    imgList_->deleteAllItems();
    vantor::GbkDecoder decode;
    const std::vector<vantor::NpkEntry>& entries = document_.npk().entries();
    imgList_->addRows(entries.size(), [&](std::size_t i) {
        // No GBK character ends in '/', so only the part after the last one is decoded; a '\\'
        // can end one, so that cut waits for the decoded text.
        const std::string_view name = entries[i].name;
        const std::string_view last = name.substr(name.rfind('/') + 1);
        const QString shown = QString::fromStdString(decode(last));
        return last.find('\\') == std::string_view::npos ? shown : fileNamePart(shown);
    });
}

void MainWindow::updateFrameList() {
    forgetFrameThumbnails();
    frameList_->deleteAllItems();
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(document_.currentImg().frames.size()));
    for (std::size_t n = 0; n < document_.currentImg().frames.size(); ++n)
        rows += frameRow(document_.currentImg(), static_cast<std::int32_t>(n),
                         document_.currentImg().frames[n]);
    frameList_->addRows(rows);
    frameList_->fitColumns();
    if (frameList_->itemCount() > 0) showFrameRow(0);
}

void MainWindow::updateColorList() {
    colorList_->deleteAllItems();
    const vantor::Palette* shown = vantor::currentPalette(document_.currentImg(), paletteChoice());
    if (shown == nullptr) return;
    const vantor::Palette& palette = *shown;
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i)
        rows += u'#' + intText(static_cast<std::int64_t>(i)) + u',' + colorText(palette[i]);
    colorList_->addRows(rows);
    colorList_->fitColumns();
}

void MainWindow::updateTextureList() {
    textureList_->deleteAllItems();
    QStringList rows;
    for (std::size_t i = 0; i < document_.currentImg().textures.size(); ++i) {
        const vantor::TextureInfo& t = document_.currentImg().textures[i];
        rows += u'#' + intText(static_cast<std::int64_t>(i)) + u',' + formatName(t.format, 5) +
                u',' + sizeText(t.width, t.height);
    }
    textureList_->addRows(rows);
    textureList_->fitColumns();
}

// Line breaks are "\n": the Qt edits break lines there.
void MainWindow::updateNpkInfo() {
    const std::uint64_t size = document_.npk().fileLength();
    npkInfo_->setPlainText(Tr::tr("文件名：%1\n大小：%2\nIMG数：%3")
                               .arg(fileNamePart(document_.npkPath()))
                               .arg(size)
                               .arg(document_.npk().count()));
}

void MainWindow::updateImgInfo() {
    const vantor::ImgFile& img = document_.currentImg();
    if (img.version == 0 &&
        (document_.selectedImg() < 0 ||
         static_cast<std::uint32_t>(document_.selectedImg()) >= document_.npk().count())) {
        // No IMG (none opened yet, or the one shown belonged to a closed document).
        imgInfo_->setPlainText(Tr::tr("这里显示IMG文件的信息"));
        return;
    }
    const auto paletteSize = [&img](std::size_t p) {
        return p < img.palettes.size() ? intText(static_cast<std::int64_t>(img.palettes[p].size()))
                                       : intText(0);
    };
    QString text =
        Tr::tr("版本:%1\n帧数:%2\n").arg(intText(img.version), intText(img.frameCount));
    switch (img.version) {
        case 4:
            text += Tr::tr("调色板颜色项:%1\n").arg(paletteSize(0));
            break;
        case 5:
            text += Tr::tr("DDS大图个数:%1\n调色板颜色项:%2\n")
                        .arg(intText(img.textureCount), paletteSize(0));
            break;
        case 6: {
            text += Tr::tr("调色板方案数:%1\n")
                        .arg(intText(static_cast<std::int64_t>(img.palettes.size())));
            const int scheme = paletteChoice();
            if (scheme >= 0 && static_cast<std::size_t>(scheme) < img.palettes.size())
                text += Tr::tr("当前方案颜色项:%1\n")
                            .arg(paletteSize(static_cast<std::size_t>(scheme)));
            break;
        }
        default:
            break;
    }
    imgInfo_->setPlainText(text);
}

void MainWindow::updatePathLine() {
    pathLine_->setText(Tr::tr("\"%1\"于\"%2\"中").arg(document_.imgPath(), document_.npkPath()));
    pathLine_->setCursorPosition(0);  // a path too long to fit shows its start
}

void MainWindow::updateDocumentViews() {
    updateImgList();
    updateFrameList();
    updateColorList();
    updateTextureList();
    updateNpkInfo();
    updatePathLine();
    updateImgInfo();
}

void MainWindow::updateTitle() {
    if (!document_.documentOpen()) {
        setWindowTitle(QStringLiteral("Vantor.3.2)"));
        setWindowModified(false);
        return;
    }
    setWindowTitle(fileNamePart(document_.npkPath()) + QStringLiteral("[*] — Vantor"));
    setWindowModified(document_.hasUnsavedWork());
}

void MainWindow::updateStatus() {
    updateTitle();
    updateToolBar();
    status_[0]->setText(document_.imgModified() ? Tr::tr("IMG未保存") : Tr::tr("IMG已保存"));
    // An index shows only while its list has that row: a selection left from another IMG or
    // a document that is gone is no selection.
    const auto within = [](int index, const RowList& list) {
        return index < list.itemCount() ? index : -1;
    };
    status_[1]->setText(
        selectionText(QStringLiteral("IMG:"), within(document_.selectedImg(), *imgList_)));
    status_[2]->setText(
        selectionText(QStringLiteral("PIC:"), within(selection_.frame(), *frameList_)));
    switch (document_.currentImg().version) {
        case 4:
        case 6:
            status_[3]->setText(
                selectionText(QStringLiteral("CLR:"), within(selection_.colour(), *colorList_)));
            break;
        case 5:
            status_[3]->setText(
                selectionText(QStringLiteral("DDS:"), within(selection_.texture(), *textureList_)));
            break;
        default:
            status_[3]->setText(Tr::tr("CLR:无效"));
    }
    // The fields are narrow: a text that does not fit shows its start, not its end.
    for (QLineEdit* field : status_)
        field->setCursorPosition(0);
}

}  // namespace vantor::ui
