// SPDX-License-Identifier: GPL-3.0-or-later
// Filter sets in the text form of measurement and equaliser programs: reading, writing, and
// holding them in the five bands exactly or as a fitted curve.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "EqTestSupport.h"
#include "eq/FilterSetBands.h"
#include "eq/FilterSetText.h"

namespace zell::eq {
namespace {

// Takes filter-set text through ReadFilterSet and on to HoldFilterSet, and bands back to text
// through FilterSetText. Reading gives either filters or a problem with its line. Holding gives
// band records: exact ones with a list of the values that were rounded, or ones fitted to the
// set's curve with the reason and the first filter that could not be held. Two tables drive the
// parameterised suites, one for refused texts and one for sets that have to be fitted.
TEST(FilterSetText, ReadsTheFormsProgramsWrite) {
    const FilterSetRead read = ReadFilterSet(
        "Filter Settings file\r\n"
        "Room EQ V5.20\r\n"
        "Preamp: -6.5 dB\r\n"
        "Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41\r\n"
        "Filter  2: ON LS Fc 80 Hz Gain 5.0 dB\r\n"
        "Filter 3: ON HSC Fc 1.2 kHz Gain +2 dB Q 0.71\r\n"
        "Filter 4: OFF PK Fc 500 Hz Gain 6.0 dB Q 2.0\r\n"
        "Filter 5: ON None\r\n"
        "Filter 6: ON NO Fc 60 Hz\r\n"
        "Filter: ON HS 6dB Fc 8000 Hz Gain -4 dB\r\n");
    ASSERT_EQ(read.problem, FilterSetProblem::None) << read.line;
    // Ten lines give five filters: the two headings, the preamp, the OFF filter 4 and the None
    // filter 5 leave no entry. Index 3 is therefore filter 6, and index 4 the one without a
    // number. The assertion stops the test before an index could run past the end.
    ASSERT_EQ(read.filters.size(), 5U);
    EXPECT_EQ(read.preampDb, -6.5);
    const TextFilter& peak = read.filters[0];
    EXPECT_EQ(peak.number, "1");
    EXPECT_EQ(peak.line, 4U);
    EXPECT_EQ(peak.shape, FilterShape::Peak);
    EXPECT_DOUBLE_EQ(peak.frequency, 100.0);
    EXPECT_DOUBLE_EQ(peak.gainDb, -3.0);
    EXPECT_DOUBLE_EQ(peak.q, 1.41);
    EXPECT_EQ(read.filters[1].number, "2");
    EXPECT_EQ(read.filters[1].shape, FilterShape::LowShelf);
    // A shelf may come without a Q; the flag tells that apart from a Q that was written.
    EXPECT_FALSE(read.filters[1].qGiven);
    EXPECT_EQ(read.filters[2].shape, FilterShape::HighShelf);
    // The text says 1.2 kHz; frequencies are kept in Hz.
    EXPECT_DOUBLE_EQ(read.filters[2].frequency, 1200.0);
    EXPECT_DOUBLE_EQ(read.filters[2].gainDb, 2.0);
    EXPECT_EQ(read.filters[3].shape, FilterShape::Notch);
    // The "6dB" after HS belongs to the type and selects the first-order shelf; the gain is the -4
    // dB that follows Fc.
    EXPECT_EQ(read.filters[4].shape, FilterShape::HighShelf1);
    EXPECT_EQ(read.filters[4].number, "");
}

struct Refused {
    const char* name;
    const char* text;
    FilterSetProblem problem;
    // Counted from 1; 0 when the fault lies in the text as a whole and not in one line.
    std::size_t line;
};

void PrintTo(const Refused& row, std::ostream* out) {
    *out << row.name;
}

class RefusesFilterSet : public testing::TestWithParam<Refused> {};

TEST_P(RefusesFilterSet, NamingTheLine) {
    const FilterSetRead read = ReadFilterSet(GetParam().text);
    EXPECT_EQ(read.problem, GetParam().problem);
    EXPECT_EQ(read.line, GetParam().line);
    EXPECT_TRUE(read.filters.empty());
}

// MissingValue means that a value is named but has no usable number, as in "Fc Hz", "Fc 0 Hz" or
// "Q -1". NoFrequency means that Fc was not written at all. Filters that are OFF do not count, so
// a text with nothing else has no filters.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusesFilterSet,
    testing::Values(
        Refused{"NoFilters", "Preamp: -3 dB\nFilter Settings file\n", FilterSetProblem::NoFilters,
                0},
        Refused{"OnlyOffFilters", "Filter 1: OFF PK Fc 100 Hz Gain 1 dB Q 1\n",
                FilterSetProblem::NoFilters, 0},
        Refused{"UnknownType", "Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\nFilter 2: ON XO Fc 1 Hz\n",
                FilterSetProblem::UnknownType, 2},
        Refused{"FrequencyWithoutNumber", "Filter 1: ON PK Fc Hz Gain 1 dB\n",
                FilterSetProblem::MissingValue, 1},
        Refused{"ZeroFrequency", "Filter 1: ON PK Fc 0 Hz Gain 1 dB\n",
                FilterSetProblem::MissingValue, 1},
        Refused{"NegativeQ", "Filter 1: ON PK Fc 10 Hz Gain 1 dB Q -1\n",
                FilterSetProblem::MissingValue, 1},
        Refused{"NoFrequency", "Filter 1: ON PK Gain 1 dB Q 1\n", FilterSetProblem::NoFrequency, 1},
        Refused{"StrayWord", "Filter 1: ON PK Fc 100 Hz loud\n", FilterSetProblem::Unreadable, 1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FilterSetBands, WhatTheBandsWroteComesBackExactly) {
    // Includes the ends of the scales, such as 20000 Hz, Q code 1 and gain codes 24 and -24, where
    // a conversion to text and back is likeliest to slip.
    const std::array<EqBandRecord, 5> bands{Band(LowShelf, 80, 7, 9), Band(PeakDip, 120, 57, -17),
                                            Band(Notch, 60, 35, 0), Band(PeakDip, 2500, 1, 24),
                                            Band(HighShelf, 20000, 7, -24)};
    const std::string text = FilterSetText(bands);
    // Gain codes are half dB and Q codes are tenths, so gain 9 is written as 4.5 dB and Q 7 as
    // 0.70.
    EXPECT_EQ(text.substr(0, text.find('\n')), "Filter 1: ON LSC Fc 80 Hz Gain 4.5 dB Q 0.70");
    const FilterSetRead read = ReadFilterSet(text);
    ASSERT_EQ(read.problem, FilterSetProblem::None);
    const HeldFilterSet held = HoldFilterSet(read.filters);
    EXPECT_EQ(held.notHeld, NotHeld::Held);
    EXPECT_TRUE(held.roundings.empty());
    EXPECT_EQ(held.bands, bands);
}

TEST(FilterSetBands, AHoldableSetIsRoundedToTheStepsAndSaysSo) {
    const FilterSetRead read = ReadFilterSet(
        "Filter 1: ON PK Fc 100.4 Hz Gain -3.2 dB Q 1.41\n"
        "Filter 2: ON LS Fc 80 Hz Gain 5.0 dB\n"
        "Filter 3: ON HSC Fc 4000 Hz Gain 1.5 dB Q 0.71\n");
    const HeldFilterSet held = HoldFilterSet(read.filters);
    ASSERT_EQ(held.notHeld, NotHeld::Held);
    // 100.4 Hz goes to the nearest whole Hz. -3.2 dB is -6.4 half-dB steps and becomes -6, and Q
    // 1.41 is 14.1 tenths and becomes 14.
    EXPECT_EQ(held.bands[0], Band(PeakDip, 100, 14, -6));
    // The shelf without a Q gets code 7, and 5.0 dB is exactly ten steps. Nothing that was written
    // has changed, so filter 2 adds no rounding.
    EXPECT_EQ(held.bands[1], Band(LowShelf, 80, 7, 10));
    EXPECT_EQ(held.bands[2], Band(HighShelf, 4000, 7, 3));
    EXPECT_EQ(held.bands[3], FLAT_BAND);
    // Three entries come from filter 1, in the order Fc, Gain, Q, and one from the Q of filter 3.
    // The checks below rely on that order.
    ASSERT_EQ(held.roundings.size(), 4U);
    EXPECT_EQ(held.roundings[0].filter, "1");
    EXPECT_EQ(held.roundings[0].value, "Fc");
    EXPECT_DOUBLE_EQ(held.roundings[0].written, 100.4);
    EXPECT_DOUBLE_EQ(held.roundings[0].held, 100.0);
    EXPECT_EQ(held.roundings[1].value, "Gain");
    EXPECT_DOUBLE_EQ(held.roundings[1].held, -3.0);
    EXPECT_EQ(held.roundings[2].value, "Q");
    EXPECT_DOUBLE_EQ(held.roundings[2].held, 1.4);
    EXPECT_EQ(held.roundings[3].filter, "3");  // the shelf's 0.71 is the bands' 0.7
    EXPECT_DOUBLE_EQ(held.roundings[3].held, 0.7);
}

struct Unholdable {
    const char* name;
    const char* text;
    NotHeld why;
    // The number as written in the text, not the position: the SteepShelf row has a single filter
    // and expects "7". Empty when the count of filters is the reason.
    const char* filter;
    double maxRmsDb;  // what the fitted bands may miss the set's curve by
};

void PrintTo(const Unholdable& row, std::ostream* out) {
    *out << row.name;
}

class FitsWhatItCannotHold : public testing::TestWithParam<Unholdable> {};

// Here the bands come from a fit to the combined curve, so no single value was rounded and the
// list stays empty; the RMS error says how close the fit came.
TEST_P(FitsWhatItCannotHold, AsACurve) {
    const FilterSetRead read = ReadFilterSet(GetParam().text);
    ASSERT_EQ(read.problem, FilterSetProblem::None);
    const HeldFilterSet held = HoldFilterSet(read.filters);
    EXPECT_EQ(held.notHeld, GetParam().why);
    EXPECT_EQ(held.firstFilterNotHeld, GetParam().filter);
    EXPECT_TRUE(held.roundings.empty());
    EXPECT_LE(held.error.rmsDb, GetParam().maxRmsDb);
}

// A shelf with Q 2.0 counts as a type the bands lack, while 0.71 in the test above is merely
// rounded. The high-pass row has the widest allowance because its loss keeps growing towards low
// frequencies, where a band cuts by 12 dB at most.
INSTANTIATE_TEST_SUITE_P(
    Sets, FitsWhatItCannotHold,
    testing::Values(
        Unholdable{
            "SixFilters",
            "Filter 1: ON PK Fc 50 Hz Gain -6 dB Q 4\nFilter 2: ON PK Fc 90 Hz Gain -4 dB Q 5\n"
            "Filter 3: ON PK Fc 300 Hz Gain 2 dB Q 1\nFilter 4: ON PK Fc 1000 Hz Gain -2 dB Q 2\n"
            "Filter 5: ON PK Fc 3000 Hz Gain 1 dB Q 1\nFilter 6: ON PK Fc 9000 Hz Gain -3 dB Q "
            "1\n",
            NotHeld::TooManyFilters, "", 0.3},
        Unholdable{"FirstOrderShelf", "Filter 1: ON LS 6dB Fc 200 Hz Gain 6 dB\n",
                   NotHeld::TypeLacking, "1", 0.5},
        Unholdable{"SteepShelf", "Filter 7: ON LSC Fc 200 Hz Gain -6 dB Q 2.0\n",
                   NotHeld::TypeLacking, "7", 0.5},
        Unholdable{"HighPass",
                   "Filter 1: ON PK Fc 1000 Hz Gain 3 dB Q 1\nFilter 2: ON HP Fc 60 Hz\n",
                   NotHeld::TypeLacking, "2", 4.0},
        Unholdable{"AboveTheBands", "Filter 1: ON PK Fc 21000 Hz Gain -6 dB Q 1\n",
                   NotHeld::RangeLacking, "1", 0.5},
        Unholdable{"MoreThan12dB", "Filter 1: ON PK Fc 100 Hz Gain -15 dB Q 2\n",
                   NotHeld::RangeLacking, "1", 0.5}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FilterSetBands, FirstOrderShelvesTakeHalfTheirGainAtTheirFrequency) {
    TextFilter shelf;
    shelf.shape = FilterShape::LowShelf1;
    shelf.frequency = 200.0;
    shelf.gainDb = 6.0;
    // The shelf is probed at its corner and two decades to each side, far enough out for it to
    // have settled at its full gain or at 0 dB.
    EXPECT_NEAR(MagnitudeDb(FilterSection(shelf), 200.0), 3.0, 0.01);
    EXPECT_NEAR(MagnitudeDb(FilterSection(shelf), 2.0), 6.0, 0.01);
    EXPECT_NEAR(MagnitudeDb(FilterSection(shelf), 20000.0), 0.0, 0.1);
    // Frequency and gain carry over from above, so only the ends change places: the gain is now
    // held at 20000 Hz and 0 dB at 2 Hz.
    shelf.shape = FilterShape::HighShelf1;
    EXPECT_NEAR(MagnitudeDb(FilterSection(shelf), 200.0), 3.0, 0.01);
    EXPECT_NEAR(MagnitudeDb(FilterSection(shelf), 2.0), 0.0, 0.01);
    EXPECT_NEAR(MagnitudeDb(FilterSection(shelf), 20000.0), 6.0, 0.1);
}

}  // namespace
}  // namespace zell::eq
