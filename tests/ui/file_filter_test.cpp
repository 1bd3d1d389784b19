#include "ui/platform/file_filter.h"

#include <gtest/gtest.h>

namespace vantor::ui {
namespace {

struct FilterCase {
    const char* text;
    const char* qt;
};

TEST(QtFilterFromText, ConvertsEveryPairAndStopsAtTheEnd) {
    const FilterCase cases[] = {
        {"NPK文件(*.NPK)|*.NPK||", "NPK文件(*.NPK) (*.[Nn][Pp][Kk])"},
        {"资源文件(*.NPK,*.IMG,*.MPL)|*.NPK;*.IMG;*.MPL|NPK文件(*.NPK)|*.NPK|IMG文件(*.IMG)|*.IMG|"
         "拼合方案(*.MPL)|*.MPL||",
         "资源文件(*.NPK,*.IMG,*.MPL) (*.[Nn][Pp][Kk] *.[Ii][Mm][Gg] *.[Mm][Pp][Ll]);;"
         "NPK文件(*.NPK) (*.[Nn][Pp][Kk]);;IMG文件(*.IMG) (*.[Ii][Mm][Gg]);;"
         "拼合方案(*.MPL) (*.[Mm][Pp][Ll])"},
        // Without the ending "||", and with digits and a wildcard-only pattern.
        {"V4调色板(*.cid)|*.cid|所有|*.*", "V4调色板(*.cid) (*.[Cc][Ii][Dd]);;所有 (*.*)"},
        // Text after the end, a description without patterns, nothing at all.
        {"A|*.a||B|*.b||", "A (*.[Aa])"},
        {"A||", ""},
        {"", ""},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(qtFilterFromText(QString::fromUtf8(c.text)), QString::fromUtf8(c.qt)) << c.text;
}

}  // namespace
}  // namespace vantor::ui
