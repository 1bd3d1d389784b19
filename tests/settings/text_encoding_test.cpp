#include "settings/text_encoding.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(TextEncoding, ConvertsBetweenGbkAndUtf8) {
    struct Case {
        std::string gbk, utf8;
    } cases[] = {
        {"sprite/character/swordman.img", "sprite/character/swordman.img"},
        {"\xB5\xD8\xCF\xC2\xB3\xC7", "地下城"},
        {"\xD6\xA1\xBA\xC5", "帧号"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gbkToUtf8(c.gbk), c.utf8);
        EXPECT_EQ(utf8ToGbk(c.utf8), c.gbk);
    }
}

TEST(TextEncoding, UnrepresentableTextBecomesQuestionMarks) {
    EXPECT_EQ(gbkToUtf8("a\xFF"
                        "b"),
              "a?b");
    EXPECT_EQ(gbkToUtf8("ab\xB5"), "ab?");              // a lead byte cut off at the end
    EXPECT_EQ(utf8ToGbk("x\xF0\x9F\x98\x80y"), "x?y");  // an emoji is not in GBK
    EXPECT_EQ(utf8ToGbk("x\xC3("), "x?(");
}

}  // namespace
}  // namespace vantor
