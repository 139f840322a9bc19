// SPDX-License-Identifier: GPL-3.0-or-later
// Curves over the audio band: the points, and bands in series.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "EqTestSupport.h"
#include "eq/ResponseCurve.h"

namespace zell::eq {
namespace {

TEST(Equaliser, BandsAddInDecibels) {
    const std::array<EqBandRecord, 5> bands{Band(LowShelf, 100, 7, -6), Band(PeakDip, 299, 10, 12),
                                            Band(Notch, 894, 30, 0), Band(PeakDip, 2675, 40, -9),
                                            Band(HighShelf, 8000, 7, 4)};
    const std::vector<Biquad> chain = EqualiserChain(bands);
    ASSERT_EQ(chain.size(), bands.size());
    for (int i = 0; i < RESPONSE_POINT_COUNT; i += 20) {
        const double f = ResponseFrequency(i);
        double sum = 0.0;
        for (const EqBandRecord& band : bands) {
            sum += GainAt(band, f);
        }
        EXPECT_NEAR(ChainGainDb(chain, f), sum, EXACT) << f << " Hz";
    }
    // Two equal peaks on one frequency boost it twice.
    const std::array<EqBandRecord, 2> twice{Band(PeakDip, 1000, 10, 8), Band(PeakDip, 1000, 10, 8)};
    EXPECT_NEAR(ChainGainDb(EqualiserChain(twice), 1000.0), 8.0, EXACT);
    // A peak and an equal dip cancel everywhere.
    const std::array<EqBandRecord, 2> cancel{Band(PeakDip, 440, 15, 10),
                                             Band(PeakDip, 440, 15, -10)};
    for (const double f : {20.0, 300.0, 440.0, 600.0, 20000.0}) {
        EXPECT_NEAR(ChainGainDb(EqualiserChain(cancel), f), 0.0, EXACT) << f << " Hz";
    }
}

TEST(ResponsePoints, SpanTheAudioBandLogSpaced) {
    EXPECT_DOUBLE_EQ(ResponseFrequency(0), 20.0);
    EXPECT_DOUBLE_EQ(ResponseFrequency(RESPONSE_POINT_COUNT - 1), 20000.0);
    const double step = ResponseFrequency(1) / ResponseFrequency(0);
    for (int i = 1; i < RESPONSE_POINT_COUNT; ++i) {
        EXPECT_NEAR(ResponseFrequency(i) / ResponseFrequency(i - 1), step, 1e-9);
    }
    const std::array<Biquad, 1> wire{};
    const std::vector<ResponsePoint> curve = ChainCurve(wire);
    ASSERT_EQ(curve.size(), std::size_t(RESPONSE_POINT_COUNT));
    EXPECT_DOUBLE_EQ(curve[7].frequency, ResponseFrequency(7));
    EXPECT_DOUBLE_EQ(curve[7].gainDb, 0.0);
}

}  // namespace
}  // namespace zell::eq

namespace zell::eq {
namespace {

TEST(ResponsePoints, TakeInEachBandsOwnFrequency) {
    // 894 Hz falls between two response points; 20 Hz is one of them already.
    const std::array<EqBandRecord, 3> bands{Band(Notch, 894, 30, 0), Band(PeakDip, 3000, 100, 24),
                                            Band(PeakDip, 20, 10, 0)};
    const std::vector<ResponsePoint> curve =
        ChainCurveWithBands(EqualiserChain(bands), std::span(bands));
    ASSERT_EQ(curve.size(), std::size_t(RESPONSE_POINT_COUNT + 2));
    for (std::size_t i = 1; i < curve.size(); ++i) {
        EXPECT_LT(curve[i - 1].frequency, curve[i].frequency);
    }
    double deepest = 0.0;
    double highest = 0.0;
    for (const ResponsePoint& point : curve) {
        deepest = std::min(deepest, point.gainDb);
        highest = std::max(highest, point.gainDb);
    }
    EXPECT_LT(deepest, -100.0);       // the notch's true depth
    EXPECT_NEAR(highest, 12.0, 0.1);  // the narrow peak's top, less the notch's skirt
    // On the response points alone the notch reads only a fraction of that.
    double deepestOnPoints = 0.0;
    for (const ResponsePoint& point : ChainCurve(EqualiserChain(bands))) {
        deepestOnPoints = std::min(deepestOnPoints, point.gainDb);
    }
    EXPECT_GT(deepestOnPoints, -60.0);
}

}  // namespace
}  // namespace zell::eq
