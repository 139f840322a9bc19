// SPDX-License-Identifier: GPL-3.0-or-later
// A measurement on the response points: interpolated, normalised, and with an equaliser added.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "EqTestSupport.h"
#include "eq/MeasurementCurve.h"

namespace zell::eq {
namespace {

// Spreads a few measured points over the fixed response points and checks what later steps make of
// them. Entry i of the levels belongs to ResponseFrequency(i); entries outside the measured span
// keep their place but are not Covered. NormaliseOver works on that vector in place, and
// PredictedCurve adds an equaliser chain and returns points within the measured span.
TEST(MeasurementCurve, InterpolatesOnALogScaleWhereItReaches) {
    // 0 dB at 100 Hz rising to 10 dB at 1000 Hz: a decade, so 1 dB per 1/10 decade.
    const std::array<MeasuredPoint, 3> measured{{{100.0, 0.0}, {1000.0, 10.0}, {2000.0, 10.0}}};
    const std::vector<double> levels = LevelsAtResponsePoints(measured);
    ASSERT_EQ(levels.size(), std::size_t(RESPONSE_POINT_COUNT));
    for (int i = 0; i < RESPONSE_POINT_COUNT; ++i) {
        const double f = ResponseFrequency(i);
        const double level = levels[static_cast<std::size_t>(i)];
        if (f < 100.0 || f > 2000.0) {
            EXPECT_FALSE(Covered(level)) << f;
        } else if (f <= 1000.0) {
            // Halfway on the log scale, near 316 Hz, this expects 5 dB; interpolating linearly in
            // Hz would give about 2.4 dB.
            EXPECT_NEAR(level, 10.0 * std::log10(f / 100.0), 1e-9) << f;
        } else {
            EXPECT_NEAR(level, 10.0, 1e-9) << f;
        }
    }
}

TEST(MeasurementCurve, NormalisesToItsMeanOverTheRange) {
    const std::array<MeasuredPoint, 2> measured{{{20.0, 90.0}, {20000.0, 60.0}}};
    std::vector<double> levels = LevelsAtResponsePoints(measured);
    const FrequencyRange range{200.0, 2000.0};
    ASSERT_TRUE(NormaliseOver(levels, range));
    double sum = 0.0;
    int count = 0;
    for (int i = 0; i < RESPONSE_POINT_COUNT; ++i) {
        if (range.Contains(ResponseFrequency(i))) {
            sum += levels[static_cast<std::size_t>(i)];
            ++count;
        }
    }
    // Each response point in the range weighs the same in this mean, whatever its distance in Hz
    // from the next.
    EXPECT_NEAR(sum / count, 0.0, 1e-9);
    EXPECT_NEAR(levels.front() - levels.back(), 30.0, 1e-9);  // the shape is kept
}

TEST(MeasurementCurve, CannotNormaliseOverARangeItMisses) {
    const std::array<MeasuredPoint, 2> measured{{{1000.0, 80.0}, {2000.0, 80.0}}};
    std::vector<double> levels = LevelsAtResponsePoints(measured);
    const std::vector<double> before = levels;
    // The measurement starts at 1000 Hz, so no covered point lies in 40 to 500 Hz and there is no
    // mean to subtract. The call must then leave the levels as they were.
    EXPECT_FALSE(NormaliseOver(levels, {40.0, 500.0}));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Coverage is compared first because a NaN, which can mark a missing level, does not equal
        // even itself.
        EXPECT_EQ(Covered(levels[i]), Covered(before[i]));
        if (Covered(levels[i])) {
            EXPECT_EQ(levels[i], before[i]);
        }
    }
}

TEST(MeasurementCurve, PredictedIsTheMeasurementPlusTheEqualiser) {
    const std::array<MeasuredPoint, 2> measured{{{50.0, 3.0}, {5000.0, 3.0}}};
    const std::vector<double> levels = LevelsAtResponsePoints(measured);
    const std::array<EqBandRecord, 1> dip{Band(PeakDip, 500, 20, -12)};
    const std::vector<ResponsePoint> predicted = PredictedCurve(levels, EqualiserChain(dip));
    ASSERT_FALSE(predicted.empty());
    EXPECT_GE(predicted.front().frequency, 50.0);
    EXPECT_LE(predicted.back().frequency, 5000.0);
    for (const ResponsePoint& point : predicted) {
        EXPECT_NEAR(point.gainDb, 3.0 + GainAt(dip[0], point.frequency), 1e-9);
    }
    // No response point need lie exactly at 500 Hz, so the nearest one by frequency ratio is
    // taken, and the tolerance below is wider for it.
    const auto atDip = std::min_element(predicted.begin(), predicted.end(),
                                        [](const ResponsePoint& a, const ResponsePoint& b) {
                                            return std::fabs(std::log(a.frequency / 500.0)) <
                                                   std::fabs(std::log(b.frequency / 500.0));
                                        });
    // Gain code -12 is -6 dB, on top of the measured 3 dB.
    EXPECT_NEAR(atDip->gainDb, 3.0 - 6.0, 0.1);
}

}  // namespace
}  // namespace zell::eq
