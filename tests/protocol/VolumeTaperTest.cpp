// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <algorithm>

#include "protocol/PositionScales.h"
#include "protocol/VolumeTaper.h"

namespace zell {
namespace {

// Checks the conversion between slider positions and volume codes, where one code is half a
// decibel, and the page and arrow steps over the same scale. Table rows pin chosen values, and
// sweeps over whole ranges check what must hold between them: round trips, order, symmetry about 0
// dB and the size of steps. TaperRow serves the tables of both directions, so each test decides
// which field is the input and which the expected result.
struct TaperRow {
    int position;
    int code;
};

void PrintTo(const TaperRow& row, std::ostream* os) {
    *os << "position " << row.position << " code " << row.code;
}

class PositionToCode : public ::testing::TestWithParam<TaperRow> {};

TEST_P(PositionToCode, GivesTheCodeOfTheRow) {
    EXPECT_EQ(PositionToVolumeCode(GetParam().position), GetParam().code);
}

// Positions 663 to 665 share code 0, while 653 and 675, each 11 away from 664, give -1 and 1.
INSTANTIATE_TEST_SUITE_P(TellingRows, PositionToCode,
                         ::testing::Values(TaperRow{88, -128}, TaperRow{89, -127},
                                           TaperRow{100, -120}, TaperRow{213, -72},
                                           TaperRow{311, -48}, TaperRow{455, -24},
                                           TaperRow{549, -12}, TaperRow{600, -6}, TaperRow{653, -1},
                                           TaperRow{663, 0}, TaperRow{664, 0}, TaperRow{665, 0},
                                           TaperRow{675, 1}, TaperRow{779, 12}, TaperRow{873, 24},
                                           TaperRow{1017, 48}));

class CodeToPosition : public ::testing::TestWithParam<TaperRow> {};

TEST_P(CodeToPosition, GivesThePositionOfTheRow) {
    EXPECT_EQ(VolumeCodeToPosition(GetParam().code), GetParam().position);
}

// Here the position is the expected result, and -1 is the answer for a code without a position.
// Code -128 still has position 88 while -129 has none, so a bound that is off by one shows up.
INSTANTIATE_TEST_SUITE_P(TellingRows, CodeToPosition,
                         ::testing::Values(TaperRow{88, -128}, TaperRow{604, -6}, TaperRow{643, -2},
                                           TaperRow{664, 0}, TaperRow{685, 2}, TaperRow{724, 6},
                                           TaperRow{1012, 47}, TaperRow{-1, -129}, TaperRow{-1, 49},
                                           TaperRow{-1, -1000}, TaperRow{-1, 1000}));

// The trip is only sure to close in this direction. Code -6 gives 604, which gives -6 again, but
// position 600 also gives -6 and so would come back as 604.
TEST(VolumeTaper, EveryCodeComesBackFromItsPosition) {
    for (int code = VOLUME_CODE_MIN; code <= VOLUME_CODE_MAX; ++code) {
        const int position = VolumeCodeToPosition(code);
        ASSERT_GE(position, VOLUME_POSITION_MIN) << code;
        ASSERT_LE(position, VOLUME_POSITION_MAX) << code;
        EXPECT_EQ(PositionToVolumeCode(position), code) << code;
    }
}

TEST(VolumeTaper, PositionsOfCodesRiseStrictly) {
    // Starting one above the lowest code keeps code - 1 within range; one lower, the comparison
    // would be against the -1 of an invalid code and prove nothing.
    for (int code = VOLUME_CODE_MIN + 1; code <= VOLUME_CODE_MAX; ++code) {
        EXPECT_GT(VolumeCodeToPosition(code), VolumeCodeToPosition(code - 1)) << code;
    }
}

TEST(VolumeTaper, CodesNeverFallAndMirrorAboutZeroDecibels) {
    for (int position = VOLUME_POSITION_MIN; position <= VOLUME_POSITION_MAX; ++position) {
        const int code = PositionToVolumeCode(position);
        // With 0 dB at 664, position 455 pairs with 2 * 664 - 455 = 873, and their codes are -24
        // and 24.
        EXPECT_EQ(PositionToVolumeCode(2 * VOLUME_POSITION_ZERO_DB - position), -code) << position;
        if (position > VOLUME_POSITION_MIN) {
            EXPECT_GE(code, PositionToVolumeCode(position - 1)) << position;
        }
    }
}

TEST(VolumeTaper, SliderRangesCoverSilenceToTheirTopLevels) {
    EXPECT_EQ(PositionToVolumeCode(MASTER_VOLUME_SLIDER_RANGE.lower), -128);
    EXPECT_EQ(PositionToVolumeCode(MASTER_VOLUME_SLIDER_RANGE.upper), 0);
    EXPECT_EQ(PositionToVolumeCode(INPUT_VOLUME_SLIDER_RANGE.upper), 12);
    // Below the sliders' range the taper goes on below -INF; the ends of its domain hold.
    EXPECT_LT(PositionToVolumeCode(87), -128);
    EXPECT_EQ(PositionToVolumeCode(VOLUME_POSITION_MAX), -PositionToVolumeCode(1));
}

TEST(VolumeTaper, PositionsOutsideTheDomainTakeTheNearestEnd) {
    EXPECT_EQ(PositionToVolumeCode(0), PositionToVolumeCode(VOLUME_POSITION_MIN));
    EXPECT_EQ(PositionToVolumeCode(-5), PositionToVolumeCode(VOLUME_POSITION_MIN));
    EXPECT_EQ(PositionToVolumeCode(1328), PositionToVolumeCode(VOLUME_POSITION_MAX));
}

// One key press: a step from one position, +1 for up or -1 for down, within the slider's ends, and
// where it must land. The page and arrow suites share it.
struct PageRow {
    const char* name;
    PositionRange slider;
    int from;
    int direction;
    int to;
};

void PrintTo(const PageRow& row, std::ostream* os) {
    *os << row.name;
}

class PageStep : public ::testing::TestWithParam<PageRow> {};

TEST_P(PageStep, LandsOnTheLevelSixDecibelsAway) {
    const PageRow& row = GetParam();
    EXPECT_EQ(SliderPagePosition(row.from, row.direction, row.slider.lower, row.slider.upper),
              row.to);
}

constexpr PositionRange MASTER = MASTER_VOLUME_SLIDER_RANGE;
constexpr PositionRange INPUT = INPUT_VOLUME_SLIDER_RANGE;

// A page step is 12 codes. From 455, code -24, up gives -24 + 12 = -12, which is position 549. A
// step past an end stops there: -6 + 12 = 6 is above the master's top code of 0, so the result is
// 664.
INSTANTIATE_TEST_SUITE_P(
    Rows, PageStep,
    ::testing::Values(PageRow{"Minus12UpToMinus6", MASTER, 455, +1, 549},
                      PageRow{"Minus12DownToMinus18", MASTER, 455, -1, VolumeCodeToPosition(-36)},
                      PageRow{"InfUpToMinus58", INPUT, 88, +1, VolumeCodeToPosition(-116)},
                      PageRow{"InfStaysDown", MASTER, 88, -1, 88},
                      PageRow{"Minus60DownToInf", MASTER, VolumeCodeToPosition(-120), -1, 88},
                      PageRow{"MasterTopStays", MASTER, 664, +1, 664},
                      PageRow{"MasterMinus3StopsAtTheTop", MASTER, VolumeCodeToPosition(-6), +1,
                              664},
                      PageRow{"InputZeroUpToPlus6", INPUT, 664, +1, 779}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(VolumeTaper, EveryPageStepMovesSixDecibelsOrToAnEnd) {
    for (int position = MASTER.lower; position <= MASTER.upper; ++position) {
        const int code = PositionToVolumeCode(position);
        for (int direction : {+1, -1}) {
            const int to = SliderPagePosition(position, direction, MASTER.lower, MASTER.upper);
            // A step that lands on an end may have been cut short, as from code -6 up to 0, so the
            // full distance is asked only of the others.
            if (to == MASTER.lower || to == MASTER.upper) {
                continue;
            }
            EXPECT_EQ(PositionToVolumeCode(to) - code, direction * VOLUME_PAGE_STEP_CODES)
                << position;
        }
    }
}

class ArrowStep : public ::testing::TestWithParam<PageRow> {};

TEST_P(ArrowStep, LandsOnTheNextLevel) {
    const PageRow& row = GetParam();
    EXPECT_EQ(SliderStepPosition(row.from, row.direction, row.slider.lower, row.slider.upper),
              row.to);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ArrowStep,
    ::testing::Values(PageRow{"Minus12UpToMinus11.5", MASTER, 455, +1, VolumeCodeToPosition(-23)},
                      PageRow{"Minus12DownToMinus12.5", MASTER, 455, -1, VolumeCodeToPosition(-25)},
                      PageRow{"Minus3UpToMinus2.5", MASTER, VolumeCodeToPosition(-6), +1,
                              VolumeCodeToPosition(-5)},
                      PageRow{"BetweenTwoLevelsUpToTheHigher", MASTER, VolumeCodeToPosition(-6) + 1,
                              +1, VolumeCodeToPosition(-5)},
                      PageRow{"InfStaysDown", MASTER, 88, -1, 88},
                      PageRow{"MasterTopStays", MASTER, 664, +1, 664},
                      PageRow{"InputZeroUpToPlus0.5", INPUT, 664, +1, VolumeCodeToPosition(1)}),
    [](const auto& row) {
        std::string name = row.param.name;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so
        // Minus12UpToMinus11.5 has to become Minus12UpToMinus11_5.
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// Each arrow key moves to the nearest position with another level; where the taper is fine
// enough, that is exactly half a decibel, and the handle never skips a level or stays put while
// another level lies ahead.
TEST(VolumeTaper, EveryArrowStepMovesToTheNextLevel) {
    for (const PositionRange range : {MASTER, INPUT}) {
        for (int position = range.lower; position <= range.upper; ++position) {
            const int code = PositionToVolumeCode(position);
            for (int direction : {+1, -1}) {
                const int to = SliderStepPosition(position, direction, range.lower, range.upper);
                // Finds the expected level without the function under test, by walking one
                // position at a time until the code changes or the range ends. From 663 upwards,
                // 664 still has code 0, so with an upper end of 664 the walk leaves the range and
                // the handle must stay at 663.
                int next = position + direction;
                while (next >= range.lower && next <= range.upper &&
                       PositionToVolumeCode(next) == code) {
                    next += direction;
                }
                if (next < range.lower || next > range.upper) {
                    EXPECT_EQ(to, position) << position;
                    continue;
                }
                // Codes are compared rather than positions, because the step may land anywhere
                // within the next level while the walk stops at its near edge.
                EXPECT_EQ(PositionToVolumeCode(to), PositionToVolumeCode(next)) << position;
                EXPECT_GT((to - position) * direction, 0) << position;
                // A change of exactly one code is asked only when both levels are above -100;
                // lower down the two checks above still apply.
                if (code > -100 && PositionToVolumeCode(next) > -100) {
                    EXPECT_EQ(PositionToVolumeCode(to) - code, direction) << position;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zell
