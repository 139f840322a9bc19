// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "protocol/PositionScales.h"
#include "protocol/VolumeTaper.h"

namespace zell {
namespace {

// Checks both directions between volume codes, counted in half dB, and slider positions. The table
// goes from a code to a position within a slider's range; the single test goes from the scale's
// tick positions back to codes.
struct SliderRow {
    const char* name;
    PositionRange range;
    int code;
    int position;
};

class VolumeSliderOfCode : public ::testing::TestWithParam<SliderRow> {};

// A level read lands where the slider can show it, at the nearer end when the slider cannot.
TEST_P(VolumeSliderOfCode, TakesThePositionOfTheRow) {
    const SliderRow& row = GetParam();
    // The range limits the result: code 6 is past the master slider's end and gives 664, while the
    // input slider gives 779 for 12 and for 48. Codes outside the taper, -129 and 49, also land on
    // an end.
    EXPECT_EQ(SliderPositionForLevel(row.code, row.range.lower, row.range.upper), row.position);
}

INSTANTIATE_TEST_SUITE_P(
    MasterAndInputSliders, VolumeSliderOfCode,
    ::testing::Values(SliderRow{"MasterSilence", MASTER_VOLUME_SLIDER_RANGE, -128, 88},
                      SliderRow{"MasterMinus12dB", MASTER_VOLUME_SLIDER_RANGE, -24, 455},
                      SliderRow{"MasterAboveItsTop", MASTER_VOLUME_SLIDER_RANGE, 6, 664},
                      SliderRow{"InputPlus6dB", INPUT_VOLUME_SLIDER_RANGE, 12, 779},
                      SliderRow{"InputAboveItsTop", INPUT_VOLUME_SLIDER_RANGE, 48, 779},
                      SliderRow{"BelowTheTaper", INPUT_VOLUME_SLIDER_RANGE, -129, 88},
                      SliderRow{"AboveTheTaper", MASTER_VOLUME_SLIDER_RANGE, 49, 664}),
    [](const auto& row) { return std::string(row.param.name); });

// A tick that moves without its label would show here as a wrong code.
TEST(VolumeSlider, TicksStandAtTheLevelsOfTheScaleLabels) {
    std::vector<int> codes;
    codes.reserve(MASTER_VOLUME_TICKS.size());
    for (int tick : MASTER_VOLUME_TICKS) {
        codes.push_back(VolumeSliderCode(tick));
    }
    // "0", "-6", "-12", "-24", "-36" dB and "-INF", in half-dB codes.
    EXPECT_EQ(codes, (std::vector<int>{0, -12, -24, -48, -72, -128}));
}

}  // namespace
}  // namespace zell
