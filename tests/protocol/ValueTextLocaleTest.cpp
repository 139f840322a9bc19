// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "protocol/ValueText.h"

namespace zell {
namespace {

// Runs with a German locale built at test time (LOCPATH points at it), whose decimal point is
// a comma: the edits must still show and read '.'.
class GermanNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "the test locale was not generated";
        char printed[16];
        std::snprintf(printed, sizeof printed, "%.1f", 6.5);
        ASSERT_STREQ(printed, "6,5") << "the locale does not use a decimal comma";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(GermanNumbers, TextsKeepTheDecimalPoint) {
    EXPECT_EQ(FormatValueText(ValueKind::dB, 12), "+6.0 dB");
    EXPECT_EQ(FormatValueText(ValueKind::ms, 4250), "42.50 ms");
    EXPECT_EQ(FormatValueText(ValueKind::Q, 7, 1), "0.7");
}

TEST_F(GermanNumbers, TypedPointNumbersAreRead) {
    EXPECT_EQ(ParseValueText(ValueKind::dB, "6.5"), 13);
    EXPECT_EQ(ParseValueText(ValueKind::Q, "0.7"), 7);
    EXPECT_EQ(ParseValueText(ValueKind::ms, "42.5"), 4250);
    // A comma ends the number, as it does for the '.'-only reading everywhere.
    EXPECT_EQ(ParseValueText(ValueKind::dB, "6,5"), 12);
}

}  // namespace
}  // namespace zell
