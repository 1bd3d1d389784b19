/*
 * Pins down the exact text the UI shows for numbers, points, sizes, colours, pixel formats and
 * names, and how typed text is read back as a number. Each test compares helper results with
 * literals and shares no state.
 */
#include "ui/widgets/text_helpers.h"

#include <gtest/gtest.h>

namespace vantor::ui {
namespace {

TEST(TextHelpers, NumbersPointsSizesAndColours) {
    EXPECT_EQ(intText(-42), "-42");
    EXPECT_EQ(intText(4294967295LL), "4294967295");
    EXPECT_EQ(pointText(-5, 12), QString::fromUtf8("(-5，12)"));
    EXPECT_EQ(sizeText(30, 40), QString::fromUtf8("30×40"));
    // The constructor takes alpha first, but the text runs red, green, blue, alpha, so 0x40 ends
    // up last.
    EXPECT_EQ(colorText(Argb(0x40, 0xFF, 0x80, 0x0A)), "FF800A40");
}

TEST(TextHelpers, FormatNames) {
    // The version matters as well as the code: 14 is ARGB1555 in version 2 but indexed colour in
    // versions 4 and 6.
    const struct {
        std::uint32_t code, version;
        const char* name;
    } cases[] = {
        {14, 2, "ARGB1555"}, {14, 4, "索引颜色"}, {14, 6, "索引颜色"}, {15, 2, "ARGB4444"},
        {16, 5, "ARGB8888"}, {17, 2, "指向帧号"}, {18, 5, "DXT1"},     {19, 5, "DXT3"},
        {20, 5, "DXT5"},     {13, 2, "暂未定义"}, {21, 5, "暂未定义"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatName(c.code, c.version), QString::fromUtf8(c.name)) << c.code;
}

TEST(TextHelpers, ReadIntReadsLikeATypedNumber) {
    // Reading stops at the first character that does not fit, and out-of-range numbers clamp to
    // the int limits.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"145", 145}, {"  -7", -7}, {"+12abc", 12},           {"abc", 0},
        {"", 0},      {"--3", 0},   {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
        {"3 4", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(TextHelpers, EntryNamesAndFileNameParts) {
    // "角色" in GBK.
    EXPECT_EQ(entryDisplayName("sprite/\xBD\xC7\xC9\xAB.img"),
              QString::fromUtf8("sprite/角色.img"));
    EXPECT_EQ(fileNamePart(QStringLiteral("a\\b/c.img")), "c.img");
    EXPECT_EQ(fileNamePart(QStringLiteral("c.img")), "c.img");
    EXPECT_EQ(fileNamePart(QStringLiteral("dir/")), "");
}

}  // namespace
}  // namespace vantor::ui
