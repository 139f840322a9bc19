// SPDX-License-Identifier: GPL-3.0-or-later
// The microphone's high-pass ahead of its bands.
#include <gtest/gtest.h>

#include <array>

#include "EqTestSupport.h"
#include "eq/MicHighPass.h"
#include "eq/ResponseCurve.h"

namespace zell::eq {
namespace {

TEST(MicHighPass, OffAtZeroAndBelowTheLowestChoice) {
    EXPECT_FALSE(MicHighPassSection(0, 20));
    EXPECT_FALSE(MicHighPassSection(79, 80));  // Microphone Setup shows this as "Off"
    EXPECT_TRUE(MicHighPassSection(80, 80));
}

TEST(MicHighPass, IsASecondOrderButterworth) {
    const Biquad section = *MicHighPassSection(500, 20);
    EXPECT_NEAR(MagnitudeDb(section, 500.0), -3.01, 0.01);
    EXPECT_NEAR(MagnitudeDb(section, 250.0), -12.3, 0.1);  // 12 dB per octave below
    EXPECT_NEAR(MagnitudeDb(section, 62.5), -36.1, 0.1);
    EXPECT_NEAR(MagnitudeDb(section, 10000.0), 0.0, 0.01);
}

TEST(MicHighPass, ComesFirstInTheMicrophoneChain) {
    // A bass boost under a 500 Hz high-pass: 20 Hz must read the filter's depth, not the boost.
    std::array<EqBandRecord, 5> bands{};
    bands.fill(Band(PeakDip, 1000, 10, 0));
    bands[0] = Band(LowShelf, 100, 7, 12);
    const std::vector<Biquad> filtered = MicrophoneChain(bands, 500, 20);
    const std::vector<Biquad> off = MicrophoneChain(bands, 0, 20);
    ASSERT_EQ(filtered.size(), 6U);
    ASSERT_EQ(off.size(), 5U);
    EXPECT_NEAR(ChainGainDb(off, 20.0), 6.0, 0.3);
    EXPECT_LT(ChainGainDb(filtered, 20.0), -45.0);
    EXPECT_NEAR(ChainGainDb(filtered, 20.0) - ChainGainDb(off, 20.0),
                MagnitudeDb(*MicHighPassSection(500, 20), 20.0), EXACT);
}

}  // namespace
}  // namespace zell::eq
