// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "protocol/NumberText.h"

namespace zell {
namespace {

// Test names stay on one line: blanks other than spaces are shown escaped.
std::string Quoted(const std::string& text) {
    // A tab, a newline and "-7" come out as "\t\n-7" on one line, and the empty text as a visible
    // pair of quotes.
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '\t'   ? std::string("\\t")
                  : c == '\n' ? std::string("\\n")
                              : std::string(1, c);
    }
    return quoted + '"';
}

// An empty value means that no number can be read, which differs from reading 0.
struct IntegerCase {
    std::string text;
    std::optional<int> value;
};

void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << Quoted(c.text);
}

class LeadingInteger : public ::testing::TestWithParam<IntegerCase> {};

// Reading stops at the first character that does not fit: "100 Hz" gives 100, "1e3" gives 1, and
// "0x10" gives 0 because only decimal digits count. A sign must stand directly before a digit.
TEST_P(LeadingInteger, ReadsAsPercentD) {
    EXPECT_EQ(ReadLeadingInteger(GetParam().text), GetParam().value) << GetParam().text;
}

// 4294967396 is 2^32 + 100, so a value wrapped to 32 bits would pass for 100. The smallest int is
// written as a subtraction because 2147483648 itself does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingInteger,
    ::testing::Values(
        IntegerCase{"100 Hz", 100}, IntegerCase{"  +12abc", 12}, IntegerCase{"\t\n-7", -7},
        IntegerCase{"0x10", 0}, IntegerCase{"1e3", 1}, IntegerCase{"2147483647", 2147483647},
        IntegerCase{"-2147483648", -2147483647 - 1},
        // Too large for an int: no number, never a wrapped value.
        IntegerCase{"2147483648", std::nullopt}, IntegerCase{"4294967396", std::nullopt},
        IntegerCase{"99999999999999999999", std::nullopt}, IntegerCase{"", std::nullopt},
        IntegerCase{"Hz", std::nullopt}, IntegerCase{"+", std::nullopt},
        IntegerCase{"- 5", std::nullopt}, IntegerCase{"--5", std::nullopt}));

struct DecimalCase {
    std::string text;
    std::optional<double> value;
};

void PrintTo(const DecimalCase& c, std::ostream* os) {
    *os << Quoted(c.text);
}

class LeadingDecimal : public ::testing::TestWithParam<DecimalCase> {};

// An exponent without digits is left unread, so "1e+" gives 1, and a comma ends the number, so
// "6,5" gives 6. "0x1p3" gives 0, not the 8 that a hexadecimal reading would give. The comparison
// is exact, without a tolerance.
TEST_P(LeadingDecimal, ReadsAsPercentLfWithoutWords) {
    EXPECT_EQ(ReadLeadingDecimal(GetParam().text), GetParam().value) << GetParam().text;
}

// 1e-400 is refused, not rounded to 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingDecimal,
    ::testing::Values(DecimalCase{"6.5", 6.5}, DecimalCase{" -0.5 dB", -0.5},
                      DecimalCase{".5", 0.5}, DecimalCase{"+.5", 0.5}, DecimalCase{"5.", 5.0},
                      DecimalCase{"1e3", 1000.0}, DecimalCase{"2E-1", 0.2}, DecimalCase{"1e", 1.0},
                      DecimalCase{"1e+", 1.0}, DecimalCase{"1.5e1x", 15.0}, DecimalCase{"6,5", 6.0},
                      DecimalCase{"0x1p3", 0.0}, DecimalCase{".", std::nullopt},
                      DecimalCase{"-", std::nullopt}, DecimalCase{"e5", std::nullopt},
                      DecimalCase{"", std::nullopt}, DecimalCase{"inf", std::nullopt},
                      DecimalCase{"-INF", std::nullopt}, DecimalCase{"nan", std::nullopt},
                      DecimalCase{"NaN", std::nullopt}, DecimalCase{"infinity", std::nullopt},
                      // Beyond a double in either direction: no number.
                      DecimalCase{"1e400", std::nullopt}, DecimalCase{"-1e400", std::nullopt},
                      DecimalCase{"1e-400", std::nullopt}));

// The value counts units of the last decimal: 4250 with two decimals is 42.50.
struct ScaledCase {
    long long value;
    int decimals;
    bool plusSign;
    std::string text;
};

void PrintTo(const ScaledCase& c, std::ostream* os) {
    *os << c.text;
}

class Scaled : public ::testing::TestWithParam<ScaledCase> {};

// Watch the values below one: -5 with one decimal has a whole part of 0, which carries no sign,
// yet must give "-0.5". With two decimals, 1 needs the filling zero of "0.01". Where a plus sign
// is asked for, zero gets one too.
TEST_P(Scaled, FormatsLikePrintfOfTheQuotient) {
    const ScaledCase& c = GetParam();
    EXPECT_EQ(FormatScaled(c.value, c.decimals, c.plusSign), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Scaled,
    ::testing::Values(ScaledCase{0, 1, true, "+0.0"}, ScaledCase{-5, 1, true, "-0.5"},
                      ScaledCase{-5, 1, false, "-0.5"}, ScaledCase{7, 1, false, "0.7"},
                      ScaledCase{4250, 2, false, "42.50"}, ScaledCase{1, 2, false, "0.01"},
                      ScaledCase{-120, 1, true, "-12.0"}, ScaledCase{42, 0, false, "42"}));

}  // namespace
}  // namespace zell
