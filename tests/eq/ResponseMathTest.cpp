// SPDX-License-Identifier: GPL-3.0-or-later
// The response math against the closed forms of the second-order shapes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "eq/BandShapes.h"
#include "eq/CrossoverShapes.h"
#include "eq/ResponseCurve.h"

namespace zell::eq {
namespace {

// Checks the response math of single bands, chains of bands and crossover filters against values
// known from theory. Band builds a record in the amplifier's units, and GainAt turns it into a
// filter section and reads its level at one frequency. The tests look at the band's own frequency
// and at 0 Hz and half the sample rate, where the level is known exactly, and use wider tolerances
// where a curve only approaches its limit.
constexpr double NYQUIST = ASSUMED_SAMPLE_RATE / 2.0;
// Leaves room for rounding only, so it suits just the points where the expected level is exact.
constexpr double EXACT = 1e-9;  // dB

// Unscoped, so that the values convert to the uint8_t type that Band takes.
enum Type : std::uint8_t { LowShelf = 0, PeakDip = 1, HighShelf = 2, Notch = 3 };

// The arguments come in another order than the record's fields, which are type, gain, Q,
// frequency. Gain counts half decibels and Q tenths: a Q of 20 and a gain of 24 mean Q 2.0 and +12
// dB.
EqBandRecord Band(std::uint8_t type, std::uint16_t frequency, std::uint8_t q, std::int8_t gain) {
    return {type, gain, q, frequency};
}

double GainAt(const EqBandRecord& band, double frequency) {
    return MagnitudeDb(BandSection(band), frequency);
}

// Bands across the ranges of the windows' controls: lowest and highest frequency, Q and gain.
const std::vector<EqBandRecord> PEAKS{
    Band(PeakDip, 299, 10, 12), Band(PeakDip, 20, 1, 24),   Band(PeakDip, 20000, 100, -24),
    Band(PeakDip, 1000, 7, -7), Band(PeakDip, 8000, 25, 1), Band(PeakDip, 100, 100, 0),
};

TEST(PeakBand, GivesExactlyItsGainAtItsFrequencyAndNothingAtTheEnds) {
    for (const EqBandRecord& band : PEAKS) {
        SCOPED_TRACE(testing::Message() << band.frequency << " Hz, Q " << int(band.q));
        // The gain is in half decibels, so the first band, with gain 12, must read 6.0 dB at 299
        // Hz.
        EXPECT_NEAR(GainAt(band, band.frequency), band.gain / 2.0, EXACT);
        EXPECT_NEAR(GainAt(band, 0.0), 0.0, EXACT);
        EXPECT_NEAR(GainAt(band, NYQUIST), 0.0, EXACT);
    }
}

TEST(PeakBand, FarFromItsFrequencyIsFlat) {
    const EqBandRecord band = Band(PeakDip, 1000, 20, 24);  // Q 2.0, +12 dB
    EXPECT_NEAR(GainAt(band, 20.0), 0.0, 0.01);
    EXPECT_NEAR(GainAt(band, 20000.0), 0.0, 0.05);
    // Ten percent above its centre the peak must still have more than half of its 12 dB.
    EXPECT_GT(GainAt(band, 1100.0), 6.0);  // and sharp near it
}

// The two sides are the ends of the frequency range, 0 Hz and half the sample rate, and swap
// places between low and high shelves.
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
        // A shelf's frequency is the middle of its slope in decibels: the high shelf with gain 9
        // holds 4.5 dB at the top end and passes 2.25 dB at 8000 Hz.
        EXPECT_NEAR(GainAt(c.band, c.band.frequency), gain / 2.0, EXACT);
    }
    // Within the audio band it has got there a few octaves away.
    EXPECT_NEAR(GainAt(Band(LowShelf, 1000, 7, 12), 20.0), 6.0, 0.01);
    EXPECT_NEAR(GainAt(Band(LowShelf, 1000, 7, 12), 20000.0), 0.0, 0.01);
    EXPECT_NEAR(GainAt(Band(HighShelf, 1000, 7, 12), 20000.0), 6.0, 0.01);
    EXPECT_NEAR(GainAt(Band(HighShelf, 1000, 7, 12), 20.0), 0.0, 0.01);
}

TEST(NotchBand, FallsBelowMinus40dBAtItsFrequencyWhateverItsGain) {
    for (const std::uint8_t q : {1, 10, 100}) {
        for (const std::int8_t gain : {-24, 0, 24}) {
            const EqBandRecord band = Band(Notch, 894, q, gain);
            // A notch heads for zero magnitude at its centre, which has no finite decibel value,
            // so the test sets a bound instead of a level.
            EXPECT_LT(GainAt(band, 894.0), -40.0);
            EXPECT_NEAR(GainAt(band, 0.0), 0.0, EXACT);
            EXPECT_NEAR(GainAt(band, NYQUIST), 0.0, EXACT);
        }
    }
    // At Q 10.0 the notch is narrow enough that 5000 Hz, about two and a half octaves above it,
    // reads as flat.
    EXPECT_NEAR(GainAt(Band(Notch, 894, 100, 0), 5000.0), 0.0, 0.01);
}

TEST(Equaliser, BandsAddInDecibels) {
    const std::array<EqBandRecord, 5> bands{Band(LowShelf, 100, 7, -6), Band(PeakDip, 299, 10, 12),
                                            Band(Notch, 894, 30, 0), Band(PeakDip, 2675, 40, -9),
                                            Band(HighShelf, 8000, 7, 4)};
    const std::vector<Biquad> chain = EqualiserChain(bands);
    // Each band keeps a section of its own, the notch with gain 0 included.
    ASSERT_EQ(chain.size(), bands.size());
    for (int i = 0; i < RESPONSE_POINT_COUNT; i += 20) {
        const double f = ResponseFrequency(i);
        double sum = 0.0;
        for (const EqBandRecord& band : bands) {
            sum += GainAt(band, f);
        }
        // Sections in series multiply their magnitudes, so their decibels add.
        EXPECT_NEAR(ChainGainDb(chain, f), sum, EXACT) << f << " Hz";
    }
    // Two equal peaks on one frequency boost it twice.
    const std::array<EqBandRecord, 2> twice{Band(PeakDip, 1000, 10, 8), Band(PeakDip, 1000, 10, 8)};
    // Gain 8 is 4 dB for each peak, which makes 8 dB for the pair.
    EXPECT_NEAR(ChainGainDb(EqualiserChain(twice), 1000.0), 8.0, EXACT);
    // A peak and an equal dip cancel everywhere.
    const std::array<EqBandRecord, 2> cancel{Band(PeakDip, 440, 15, 10),
                                             Band(PeakDip, 440, 15, -10)};
    // This holds away from the centre too only if a dip is the exact inverse of the peak with the
    // same Q, hence the points on both sides of 440 Hz.
    for (const double f : {20.0, 300.0, 440.0, 600.0, 20000.0}) {
        EXPECT_NEAR(ChainGainDb(EqualiserChain(cancel), f), 0.0, EXACT) << f << " Hz";
    }
}

TEST(Band, ValuesOutsideTheControlsAreTakenAsTheControlsShowThem) {
    EXPECT_EQ(AsShown(Band(PeakDip, 25000, 0, 40)), Band(PeakDip, 20000, 1, 24));
    EXPECT_EQ(AsShown(Band(PeakDip, 0, 200, -40)), Band(PeakDip, 20, 100, -24));
    // Gain 40 would be 20 dB, but it is limited to 24 first, which gives 12 dB.
    EXPECT_NEAR(GainAt(Band(PeakDip, 1000, 0, 40), 1000.0), 12.0, EXACT);
    // A type the amplifier does not have changes nothing.
    EXPECT_NEAR(GainAt(Band(7, 1000, 10, 24), 1000.0), 0.0, EXACT);
}

TEST(Crossover, EachTypeHasItsLevelAtTheSetFrequency) {
    struct Case {
        std::uint8_t type;
        double levelDb;  // 20 log10 Q
    };
    // The levels correspond to a Q of about 0.7071, 0.5 and 0.5774.
    for (const Case c : {Case{0, -3.0103}, Case{1, -6.0206}, Case{2, -4.7712}}) {
        CrossoverRecord crossover;
        crossover.crossoverType = c.type;
        // The two corners differ, so a filter that took the other one's frequency would fail the
        // level checks.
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
        // These points lie five and four octaves above the 80 Hz corner, where the slope is within
        // 0.3 dB of its final value.
        EXPECT_NEAR(MagnitudeDb(low, 2560.0) - MagnitudeDb(low, 1280.0), -12.0, 0.3);
    }
    // An unknown crossover type falls back to the Q of type 0.
    EXPECT_DOUBLE_EQ(CrossoverQ(9), CrossoverQ(0));
}

TEST(ResponsePoints, SpanTheAudioBandLogSpaced) {
    EXPECT_DOUBLE_EQ(ResponseFrequency(0), 20.0);
    EXPECT_DOUBLE_EQ(ResponseFrequency(RESPONSE_POINT_COUNT - 1), 20000.0);
    const double step = ResponseFrequency(1) / ResponseFrequency(0);
    for (int i = 1; i < RESPONSE_POINT_COUNT; ++i) {
        // Equal ratios between neighbours are what makes the spacing logarithmic.
        EXPECT_NEAR(ResponseFrequency(i) / ResponseFrequency(i - 1), step, 1e-9);
    }
    // A default section passes the signal unchanged, so its curve must read 0 dB.
    const std::array<Biquad, 1> wire{};
    const std::vector<ResponsePoint> curve = ChainCurve(wire);
    ASSERT_EQ(curve.size(), std::size_t(RESPONSE_POINT_COUNT));
    EXPECT_DOUBLE_EQ(curve[7].frequency, ResponseFrequency(7));
    EXPECT_DOUBLE_EQ(curve[7].gainDb, 0.0);
}

}  // namespace
}  // namespace zell::eq
