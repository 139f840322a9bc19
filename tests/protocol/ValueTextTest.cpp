// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <charconv>
#include <optional>
#include <string>

#include "protocol/ValueText.h"
#include "protocol/VolumeTaper.h"

namespace zell {
namespace {

// The cases below pin these ends: both volume sliders start at 88 (-INF dB), the master ends at
// 664 (+0.0 dB) and the inputs end at 779 (+6.0 dB).
constexpr PositionRange MASTER = MASTER_VOLUME_SLIDER_RANGE;
constexpr PositionRange INPUT = INPUT_VOLUME_SLIDER_RANGE;
constexpr PositionRange MIC_HPF{19, MIC_HPF_MAX};  // minimum high-pass 20: 19 means off

struct FormatCase {
    ValueKind kind;
    int position;
    // Lowest position of the control. It matters for OffHz, where a position equal to it shows
    // "Off" instead of a frequency: with 19, position 19 is "Off" and 20 is "20 Hz".
    int lowerBound;
    std::string text;
};

// GoogleTest finds this overload through the type's namespace and uses it to print the parameter,
// so it has to stay in the same namespace as the struct.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.text;
}

class Format : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Format, ShowsTheValueInItsKindsForm) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatValueText(c.kind, c.position, c.lowerBound), c.text);
}

// Positions are whole steps of a unit that depends on the kind: half decibels for dB (24 is
// +12.0), tenths for Q (7 is 0.7), hundredths for ms (4250 is 42.50). A dBSlider position goes
// through the volume taper first, so 664 is 0 dB and 89 is -63.5 dB. Zero carries a plus sign, and
// the lowest level is shown as a word.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Format,
    ::testing::Values(
        FormatCase{ValueKind::Hz, 100, 20, "100 Hz"}, FormatCase{ValueKind::Q, 7, 1, "0.7"},
        FormatCase{ValueKind::Q, 100, 1, "10.0"}, FormatCase{ValueKind::dB, 0, -24, "+0.0 dB"},
        FormatCase{ValueKind::dB, -1, -24, "-0.5 dB"},
        FormatCase{ValueKind::dB, 24, -24, "+12.0 dB"},
        FormatCase{ValueKind::dB, -128, -128, "-INF dB"},
        FormatCase{ValueKind::ms, 4250, 0, "42.50 ms"}, FormatCase{ValueKind::ms, 1, 0, "0.01 ms"},
        FormatCase{ValueKind::OffHz, 19, 19, "Off"}, FormatCase{ValueKind::OffHz, 20, 19, "20 Hz"},
        FormatCase{ValueKind::dBSlider, 88, 88, "-INF dB"},
        FormatCase{ValueKind::dBSlider, 89, 88, "-63.5 dB"},
        FormatCase{ValueKind::dBSlider, 664, 88, "+0.0 dB"},
        FormatCase{ValueKind::dBSlider, 779, 88, "+6.0 dB"},
        // Beyond the sliders' range the taper leaves the 8-bit code: the nearest level shows.
        FormatCase{ValueKind::dBSlider, 1, 1, "-INF dB"},
        FormatCase{ValueKind::dBSlider, 1327, 1, "+63.5 dB"}));

// Unlike the text, the number has no words: the position shown as "-INF dB" gives -64.0 and the
// one shown as "Off" gives its plain value, 19.
struct NumberCase {
    ValueKind kind;
    int position;
    double number;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << static_cast<int>(c.kind) << " at " << c.position;
}

class Number : public ::testing::TestWithParam<NumberCase> {};

TEST_P(Number, IsWhatTheTextShowsInItsUnit) {
    // Compares with a tolerance of a few units in the last place, since tenths such as 0.7 have no
    // exact binary form.
    EXPECT_DOUBLE_EQ(ValueNumber(GetParam().kind, GetParam().position), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Number,
    ::testing::Values(NumberCase{ValueKind::dBSlider, 455, -12.0},
                      NumberCase{ValueKind::dBSlider, 89, -63.5},
                      NumberCase{ValueKind::dBSlider, 88, -64.0},  // "-INF dB"
                      NumberCase{ValueKind::dB, -3, -1.5}, NumberCase{ValueKind::Q, 7, 0.7},
                      NumberCase{ValueKind::ms, 4250, 42.5}, NumberCase{ValueKind::Hz, 2675, 2675},
                      NumberCase{ValueKind::OffHz, 19, 19}));  // "Off" below a minimum of 20

// The number as assistive technology hands it back: a decimal text, whatever the locale.
std::string NumberText(double number) {
    char text[32];
    // Fixed notation with four decimals covers the finest step, 0.01 ms. The longest result here,
    // "20000.0000", fits the buffer easily. to_chars writes no terminator, so the string is built
    // from the end pointer.
    const auto end = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed, 4);
    return {text, end.ptr};
}

// Given back as the control's new value, the number a control reads lands on the same position
// (on a dB slider, on the same level: several positions share one).
TEST(Number, GivenBackLandsWhereItWasRead) {
    const struct {
        ValueKind kind;
        PositionRange range;
    } controls[] = {{ValueKind::dBSlider, INPUT}, {ValueKind::dB, {-128, 24}},
                    {ValueKind::Q, {1, 100}},     {ValueKind::ms, {0, 4250}},
                    {ValueKind::Hz, {20, 20000}}, {ValueKind::OffHz, MIC_HPF}};
    for (const auto& control : controls) {
        // Walks every position, both ends included, because rounding trouble may hit only a few
        // values: a scaled tenth or hundredth can land just below its whole number, and plain
        // truncation would then lose a step.
        for (int position = control.range.lower; position <= control.range.upper; ++position) {
            const std::optional<int> back =
                CommitValue(control.kind, NumberText(ValueNumber(control.kind, position)),
                            control.range, control.range.lower);
            // Must be an ASSERT, as the next check dereferences the result.
            ASSERT_TRUE(back.has_value()) << position;
            // Compares texts instead of positions. The input slider has 692 positions (88 to 779)
            // but only 141 levels (-128 to 12 in half decibels), so a returned position may differ
            // while the level is the same.
            EXPECT_EQ(FormatValueText(control.kind, *back, control.range.lower),
                      FormatValueText(control.kind, position, control.range.lower))
                << position;
        }
    }
}

struct ParseCase {
    ValueKind kind;
    std::string text;
    // The scaled number before any range check; nothing means the text is no number for this kind.
    // For dBSlider it is the level in half decibels, not a slider position: "-6.3" gives -12.
    std::optional<int> value;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << static_cast<int>(c.kind) << " \"" << c.text << '"';
}

class Parse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parse, TruncatesTowardZeroAfterTheSlack) {
    const ParseCase& c = GetParam();
    // The 19 stands in as the control's lowest position, which is what "Off" parses to.
    EXPECT_EQ(ParseValueText(c.kind, c.text, 19), c.value) << c.text;
}

// For ms the slack is added upward before truncation: "-0.02" scales to -2, moves just above it
// and becomes -1, and "-0.01" becomes 0. The dB kinds scale by two, which is exact, so "-64.5"
// stays -129 while "-64.4" (-128.8) becomes -128. The words match in any case but only when they
// stand alone: a leading blank or a trailing unit makes them no number.
INSTANTIATE_TEST_SUITE_P(
    Texts, Parse,
    ::testing::Values(
        ParseCase{ValueKind::dBSlider, "-64.4", -128},
        ParseCase{ValueKind::dBSlider, "-64.5", -129}, ParseCase{ValueKind::dBSlider, "+24.5", 49},
        ParseCase{ValueKind::dBSlider, "-6.3", -12}, ParseCase{ValueKind::dB, "-0.2", 0},
        ParseCase{ValueKind::dB, "12.3", 24}, ParseCase{ValueKind::dB, "-inf", -128},
        ParseCase{ValueKind::dB, "-INF dB", std::nullopt},
        ParseCase{ValueKind::dB, " -inf", std::nullopt}, ParseCase{ValueKind::Q, "0.05", 0},
        ParseCase{ValueKind::Q, "10.05", 100}, ParseCase{ValueKind::Q, "-0.15", -1},
        ParseCase{ValueKind::Q, "-inf", std::nullopt}, ParseCase{ValueKind::ms, "42.51", 4251},
        ParseCase{ValueKind::ms, "-0.01", 0}, ParseCase{ValueKind::ms, "-0.02", -1},
        ParseCase{ValueKind::OffHz, "Off", 19}, ParseCase{ValueKind::OffHz, "off ", std::nullopt},
        ParseCase{ValueKind::Hz, "off", std::nullopt},
        // Numbers that would overflow the value once scaled are no numbers.
        ParseCase{ValueKind::Q, "99999999999999999999", std::nullopt},
        ParseCase{ValueKind::ms, "1e300", std::nullopt},
        ParseCase{ValueKind::dB, "-1e10", std::nullopt}));

struct CommitCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    std::string name;
    ValueKind kind;
    std::string text;
    PositionRange range;
    std::optional<int> position;  // nothing: dropped
    std::string shown;            // the text the edit then shows (accepted cases)
};

void PrintTo(const CommitCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class Commit : public ::testing::TestWithParam<CommitCase> {};

TEST_P(Commit, AcceptsOrDropsTypedText) {
    const CommitCase& c = GetParam();
    // Goes one step further than parsing: the value must also suit the control's range, and a
    // slider level is turned into a position.
    const std::optional<int> position = CommitValue(c.kind, c.text, c.range, c.range.lower);
    // Stops the case on a mismatch, so the shown text is compared only for the expected position.
    // Dropped cases end here, which is why their text is left empty.
    ASSERT_EQ(position, c.position) << c.text;
    if (position) {
        EXPECT_EQ(FormatValueText(c.kind, *position, c.range.lower), c.shown);
    }
}

// Most kinds drop a value outside the range: 42.51 ms gives 4251, one above the limit. A dBSlider
// accepts levels from -128 to 48 and clamps the position instead, so "+24" lands on 664 for the
// master and 779 for an input, while "+24.5" (49) is dropped. "-inf" gives -128 for dB, which the
// limiter range includes and the EQ gain range does not. 4294967396 is 2^32 + 100 and would pass
// as 100 Hz if it wrapped. The shown "100 Hz" can be typed back, the shown "-INF dB" cannot.
INSTANTIATE_TEST_SUITE_P(
    EditCases, Commit,
    ::testing::Values(
        CommitCase{"MasterMinusInfWord", ValueKind::dBSlider, "-inf", MASTER, 88, "-INF dB"},
        CommitCase{"MasterMinusInfUpper", ValueKind::dBSlider, "-INF", MASTER, 88, "-INF dB"},
        CommitCase{"MasterMinusInfMixed", ValueKind::dBSlider, "-Inf", MASTER, 88, "-INF dB"},
        CommitCase{"MasterMinus64", ValueKind::dBSlider, "-64", MASTER, 88, "-INF dB"},
        CommitCase{"MasterMinus64Point4", ValueKind::dBSlider, "-64.4", MASTER, 88, "-INF dB"},
        CommitCase{"MasterMinus64Point5", ValueKind::dBSlider, "-64.5", MASTER, {}, ""},
        CommitCase{"MasterPlus3Clamped", ValueKind::dBSlider, "+3", MASTER, 664, "+0.0 dB"},
        CommitCase{"MasterPlus24Clamped", ValueKind::dBSlider, "+24", MASTER, 664, "+0.0 dB"},
        CommitCase{"MasterPlus24Point5", ValueKind::dBSlider, "+24.5", MASTER, {}, ""},
        CommitCase{"MasterShownInfText", ValueKind::dBSlider, "-INF dB", MASTER, {}, ""},
        CommitCase{"InputPlus24Clamped", ValueKind::dBSlider, "+24", INPUT, 779, "+6.0 dB"},
        CommitCase{"InputMinus6Point3", ValueKind::dBSlider, "-6.3", INPUT, 549, "-6.0 dB"},
        CommitCase{"BoostMinusInf", ValueKind::dB, "-inf", EQ_GAIN_RANGE, {}, ""},
        CommitCase{"Boost12Point3", ValueKind::dB, "12.3", EQ_GAIN_RANGE, 24, "+12.0 dB"},
        CommitCase{"BoostMinus0Point2", ValueKind::dB, "-0.2", EQ_GAIN_RANGE, 0, "+0.0 dB"},
        CommitCase{"LimiterMinusInf", ValueKind::dB, "-inf", LIMITER_RANGE, -128, "-INF dB"},
        CommitCase{"Q0Point7", ValueKind::Q, "0.7", EQ_Q_RANGE, 7, "0.7"},
        CommitCase{"Q10Point05", ValueKind::Q, "10.05", EQ_Q_RANGE, 100, "10.0"},
        CommitCase{"Q0Point05", ValueKind::Q, "0.05", EQ_Q_RANGE, {}, ""},
        CommitCase{"Q0Point15", ValueKind::Q, "0.15", EQ_Q_RANGE, 1, "0.1"},
        CommitCase{"QExponent", ValueKind::Q, "1e1", EQ_Q_RANGE, 100, "10.0"},
        CommitCase{"QNan", ValueKind::Q, "nan", EQ_Q_RANGE, {}, ""},
        CommitCase{"QHuge", ValueKind::Q, "1e400", EQ_Q_RANGE, {}, ""},
        CommitCase{"Delay42Point5", ValueKind::ms, "42.5", DELAY_RANGE, 4250, "42.50 ms"},
        CommitCase{"Delay42Point51", ValueKind::ms, "42.51", DELAY_RANGE, {}, ""},
        CommitCase{"Delay0Point015", ValueKind::ms, "0.015", DELAY_RANGE, 1, "0.01 ms"},
        CommitCase{"DelayMinus0Point01", ValueKind::ms, "-0.01", DELAY_RANGE, 0, "0.00 ms"},
        CommitCase{"FrequencyShownText", ValueKind::Hz, "100 Hz", EQ_FREQUENCY_RANGE, 100,
                   "100 Hz"},
        CommitCase{"FrequencyBelowBand", ValueKind::Hz, "19", EQ_FREQUENCY_RANGE, {}, ""},
        CommitCase{"FrequencyNoDigits", ValueKind::Hz, "high", EQ_FREQUENCY_RANGE, {}, ""},
        CommitCase{
            "FrequencyWrapsPast32Bits", ValueKind::Hz, "4294967396", EQ_FREQUENCY_RANGE, {}, ""},
        CommitCase{"FrequencyHugeDigits",
                   ValueKind::Hz,
                   "99999999999999999999",
                   EQ_FREQUENCY_RANGE,
                   {},
                   ""},
        CommitCase{"MicHpfOffUpper", ValueKind::OffHz, "OFF", MIC_HPF, 19, "Off"},
        CommitCase{"MicHpfOffLower", ValueKind::OffHz, "off", MIC_HPF, 19, "Off"},
        CommitCase{"MicHpfOneBelowMinimum", ValueKind::OffHz, "19", MIC_HPF, 19, "Off"},
        CommitCase{"MicHpfFrequency", ValueKind::OffHz, "80", MIC_HPF, 80, "80 Hz"},
        CommitCase{"MicHpfBelowOff", ValueKind::OffHz, "18", MIC_HPF, {}, ""}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace zell
