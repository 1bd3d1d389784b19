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
    GbkDecoder decode;  // one for all the texts, as a list of names uses it
    for (const auto& c : cases) {
        EXPECT_EQ(gbkToUtf8(c.gbk), c.utf8);
        EXPECT_EQ(decode(c.gbk), c.utf8);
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
    // A text cut inside a character leaves nothing behind for the decoder's next text.
    GbkDecoder decode;
    EXPECT_EQ(decode("ab\xB5"), "ab?");
    EXPECT_EQ(decode("\xB5\xD8"), "地");
}

TEST(TextEncoding, StrictEncodingNamesTheFirstCharacterGbkCannotHold) {
    struct Case {
        const char* utf8;
        const char* gbk;       // when it encodes
        const char* offender;  // when it does not
    } cases[] = {
        {"sprite/\xE8\xA7\x92\xE8\x89\xB2.img", "sprite/\xBD\xC7\xC9\xAB.img", nullptr},
        {"what?.img", "what?.img", nullptr},
        {"", "", nullptr},
        {"a\xF0\x9F\x98\x80"
         "b\xF0\x9F\x98\x81",
         nullptr, "U+1F600 (\xF0\x9F\x98\x80)"},
        {"\xE0\xB8\x81", nullptr, "U+0E01 (\xE0\xB8\x81)"},  // Thai: not in GBK
        {"x\xFF", nullptr, "byte 0xFF"},
        {"x\xC3(", nullptr, "byte 0xC3"},        // lead byte without its follower
        {"\xC0\xAF", nullptr, "byte 0xC0"},      // overlong '/'
        {"\xED\xA0\x80", nullptr, "byte 0xED"},  // a surrogate
        {"ab\xE8\xA7", nullptr, "byte 0xE8"},    // cut at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const GbkEncoding e = encodeGbkStrict(c.utf8);
        EXPECT_EQ(e.ok, c.gbk != nullptr);
        EXPECT_EQ(e.gbk, c.gbk != nullptr ? c.gbk : "");
        EXPECT_EQ(e.offender, c.offender != nullptr ? c.offender : "");
    }
}

}  // namespace
}  // namespace vantor
