/*
 * Turns numbers, format codes, defects and error numbers into the strings the interface shows, and
 * typed digits back into an int. The functions keep nothing between calls; the point and size
 * texts build on intText, and the reason line on systemErrorText. Format names such as DXT1 are
 * fixed, while the Chinese texts go through the translator when the function is called.
 */
#include "ui/widgets/text_helpers.h"

#include <system_error>

#include <algorithm>
#include <climits>
#include <string>

#include <QCoreApplication>

#include "pixels/colour_text.h"
#include "settings/text_encoding.h"

namespace {
// The texts of this file, translated in the context "TextHelpers".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(TextHelpers)
};
}  // namespace

namespace vantor::ui {

QString intText(std::int64_t n) {
    return QString::number(n);
}

QString pointText(std::int64_t x, std::int64_t y) {
    return u'(' + intText(x) + u'\xFF0C' + intText(y) + u')';
}

QString sizeText(std::int64_t w, std::int64_t h) {
    return intText(w) + u'\x00D7' + intText(h);
}

QString colorText(Argb colour) {
    return QString::fromStdString(colorListText(colour));
}

QString formatName(std::uint32_t code, std::uint32_t version) {
    switch (code) {
        case kArgb1555:
            return version == 2 ? QStringLiteral("ARGB1555") : Tr::tr("索引颜色");
        case kArgb4444:
            return QStringLiteral("ARGB4444");
        case kArgb8888:
            return QStringLiteral("ARGB8888");
        case kLink:
            return Tr::tr("指向帧号");
        case kDxt1:
            return QStringLiteral("DXT1");
        case kDxt3:
            return QStringLiteral("DXT3");
        case kDxt5:
            return QStringLiteral("DXT5");
        default:
            return Tr::tr("暂未定义");
    }
}

QString coreText(const char* context, std::string_view text) {
    // translate() needs a null-terminated string, which a string_view does not promise, hence the
    // copy; it lives until the call has returned.
    return QCoreApplication::translate(context, std::string(text).c_str());
}

int readInt(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    // Only one sign is taken: in "--5" the second '-' is no digit, so the result is 0.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Held at INT_MAX + 1 on each round, so a long run of digits cannot overflow the long
        // long. The extra 1 keeps INT_MIN reachable: "-2147483648" gives 2147483648 here and is
        // then negated, while the same digits without a sign end at 2147483647 below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

QString entryDisplayName(std::string_view gbkName) {
    return QString::fromStdString(gbkToUtf8(gbkName));
}

QString fileNamePart(const QString& path) {
    // lastIndexOf gives -1 for a missing separator, so the maximum is the later of the two:
    // "a/b\c" gives 3 and the name "c". A path that ends in a separator gives an empty name.
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return cut < 0 ? path : path.mid(cut + 1);
}

// An empty result means that the IMG may be edited, which holds for kIndexGap as well as for
// kNone. The other defects only choose the part put into the shared refusal sentence.
QString damagedImgText(vantor::ImgDefect defect) {
    QString part;
    switch (defect) {
        case vantor::ImgDefect::kNone:
        case vantor::ImgDefect::kIndexGap:  // kept by every edit
            return {};
        case vantor::ImgDefect::kHeaderCut:
            part = Tr::tr("文件头不完整");
            break;
        case vantor::ImgDefect::kPalettesCut:
            part = Tr::tr("调色板数据不完整");
            break;
        case vantor::ImgDefect::kTexturesCut:
            part = Tr::tr("DDS贴图数据不完整");
            break;
        case vantor::ImgDefect::kFramesCut:
            part = Tr::tr("帧索引不完整");
            break;
        case vantor::ImgDefect::kFrameDataCut:
            part = Tr::tr("帧数据不完整");
            break;
        case vantor::ImgDefect::kTailUnread:
            part = Tr::tr("数据之后有大量未使用的字节");
            break;
    }
    return Tr::tr("这个IMG已损坏（%1），修改会丢失数据，无法修改喵！").arg(part);
}

QString systemErrorText(int error) {
    // The generic category reads the number as an errno value, not as a native system code.
    return QString::fromStdString(std::generic_category().message(error));
}

QString systemReasonLine(int error) {
    return error == 0 ? QString() : u'\n' + systemErrorText(error);
}

}  // namespace vantor::ui
