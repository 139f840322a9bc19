// SPDX-License-Identifier: GPL-3.0-or-later
// The crossover filters against the closed forms of their second-order shapes.
#include <gtest/gtest.h>

#include "EqTestSupport.h"
#include "eq/CrossoverShapes.h"

namespace zell::eq {
namespace {

TEST(Crossover, EachTypeHasItsLevelAtTheSetFrequency) {
    struct Case {
        std::uint8_t type;
        double levelDb;  // 20 log10 Q
    };
    for (const Case c : {Case{0, -3.0103}, Case{1, -6.0206}, Case{2, -4.7712}}) {
        CrossoverRecord crossover;
        crossover.crossoverType = c.type;
        crossover.leftRightHighPass = 120;
        crossover.subwooferLowPass = 80;
        const Biquad high = MainSpeakerHighPass(crossover);
        const Biquad low = SubwooferLowPass(crossover);
        EXPECT_NEAR(MagnitudeDb(high, 120.0), c.levelDb, 1e-4);
        EXPECT_NEAR(MagnitudeDb(low, 80.0), c.levelDb, 1e-4);
        EXPECT_NEAR(MagnitudeDb(high, NYQUIST), 0.0, EXACT);
        EXPECT_NEAR(MagnitudeDb(low, 0.0), 0.0, EXACT);
        // Second order: 12 dB per octave well past the corner.
        EXPECT_NEAR(MagnitudeDb(high, 7.5) - MagnitudeDb(high, 15.0), -12.0, 0.3);
        EXPECT_NEAR(MagnitudeDb(low, 2560.0) - MagnitudeDb(low, 1280.0), -12.0, 0.3);
    }
    EXPECT_DOUBLE_EQ(CrossoverQ(9), CrossoverQ(0));
}

}  // namespace
}  // namespace zell::eq
