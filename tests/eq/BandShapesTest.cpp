// SPDX-License-Identifier: GPL-3.0-or-later
// The band types against the closed forms of their second-order shapes.
#include <gtest/gtest.h>

#include <vector>

#include "EqTestSupport.h"

namespace zell::eq {
namespace {

// Bands across the ranges of the windows' controls: lowest and highest frequency, Q and gain.
const std::vector<EqBandRecord> PEAKS{
    Band(PeakDip, 299, 10, 12), Band(PeakDip, 20, 1, 24),   Band(PeakDip, 20000, 100, -24),
    Band(PeakDip, 1000, 7, -7), Band(PeakDip, 8000, 25, 1), Band(PeakDip, 100, 100, 0),
};

TEST(PeakBand, GivesExactlyItsGainAtItsFrequencyAndNothingAtTheEnds) {
    for (const EqBandRecord& band : PEAKS) {
        SCOPED_TRACE(testing::Message() << band.frequency << " Hz, Q " << int(band.q));
        EXPECT_NEAR(GainAt(band, band.frequency), band.gain / 2.0, EXACT);
        EXPECT_NEAR(GainAt(band, 0.0), 0.0, EXACT);
        EXPECT_NEAR(GainAt(band, NYQUIST), 0.0, EXACT);
    }
}

TEST(PeakBand, FarFromItsFrequencyIsFlat) {
    const EqBandRecord band = Band(PeakDip, 1000, 20, 24);  // Q 2.0, +12 dB
    EXPECT_NEAR(GainAt(band, 20.0), 0.0, 0.01);
    EXPECT_NEAR(GainAt(band, 20000.0), 0.0, 0.05);
    EXPECT_GT(GainAt(band, 1100.0), 6.0);  // and sharp near it
}

struct ShelfCase {
    EqBandRecord band;
    double boostedSide;  // Hz where the shelf holds its gain
    double flatSide;     // Hz where it holds 0 dB
};

TEST(ShelfBand, HoldsItsGainOnItsSideZeroOnTheOtherAndHalfAtItsFrequency) {
    const std::vector<ShelfCase> cases{
        {Band(LowShelf, 100, 7, 12), 0.0, NYQUIST},
        {Band(LowShelf, 1000, 7, -24), 0.0, NYQUIST},
        {Band(HighShelf, 8000, 7, 9), NYQUIST, 0.0},
        {Band(HighShelf, 200, 20, -5), NYQUIST, 0.0},
    };
    for (const ShelfCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << int(c.band.type) << ", " << c.band.frequency << " Hz");
        const double gain = c.band.gain / 2.0;
        EXPECT_NEAR(GainAt(c.band, c.boostedSide), gain, EXACT);
        EXPECT_NEAR(GainAt(c.band, c.flatSide), 0.0, EXACT);
        EXPECT_NEAR(GainAt(c.band, c.band.frequency), gain / 2.0, EXACT);
    }
    // Within the audio band it has got there a few octaves away.
    EXPECT_NEAR(GainAt(Band(LowShelf, 1000, 7, 12), 20.0), 6.0, 0.01);
    EXPECT_NEAR(GainAt(Band(LowShelf, 1000, 7, 12), 20000.0), 0.0, 0.01);
    EXPECT_NEAR(GainAt(Band(HighShelf, 1000, 7, 12), 20000.0), 6.0, 0.01);
    EXPECT_NEAR(GainAt(Band(HighShelf, 1000, 7, 12), 20.0), 0.0, 0.01);
}

TEST(NotchBand, FallsBelowMinus40dBAtItsFrequencyWhateverItsGain) {
    for (const std::uint8_t q : {std::uint8_t{1}, std::uint8_t{10}, std::uint8_t{100}}) {
        for (const std::int8_t gain : {std::int8_t{-24}, std::int8_t{0}, std::int8_t{24}}) {
            const EqBandRecord band = Band(Notch, 894, q, gain);
            EXPECT_LT(GainAt(band, 894.0), -40.0);
            EXPECT_NEAR(GainAt(band, 0.0), 0.0, EXACT);
            EXPECT_NEAR(GainAt(band, NYQUIST), 0.0, EXACT);
        }
    }
    EXPECT_NEAR(GainAt(Band(Notch, 894, 100, 0), 5000.0), 0.0, 0.01);
}

TEST(Band, ValuesOutsideTheControlsAreTakenAsTheControlsShowThem) {
    EXPECT_EQ(AsShown(Band(PeakDip, 25000, 0, 40)), Band(PeakDip, 20000, 1, 24));
    EXPECT_EQ(AsShown(Band(PeakDip, 0, 200, -40)), Band(PeakDip, 20, 100, -24));
    EXPECT_NEAR(GainAt(Band(PeakDip, 1000, 0, 40), 1000.0), 12.0, EXACT);
    // A type the amplifier does not have changes nothing.
    EXPECT_NEAR(GainAt(Band(7, 1000, 10, 24), 1000.0), 0.0, EXACT);
}

}  // namespace
}  // namespace zell::eq
