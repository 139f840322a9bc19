// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting the five bands: what the amplifier can hold, the boost limit, and a curve it can follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "EqTestSupport.h"
#include "MeasurementFiles.h"
#include "eq/BandFit.h"
#include "eq/ResponseCurve.h"
#include "protocol/PositionScales.h"

namespace zell::eq {
namespace {

const FrequencyRange FULL_RANGE{40.0, 16000.0};

// A room whose deviation is exactly what some bands the amplifier can hold would undo.
std::vector<double> UndoneBy(std::span<const EqBandRecord> bands) {
    std::vector<double> deviation(RESPONSE_POINT_COUNT);
    const std::vector<Biquad> chain = EqualiserChain(bands);
    for (int i = 0; i < RESPONSE_POINT_COUNT; ++i) {
        deviation[static_cast<std::size_t>(i)] = -ChainGainDb(chain, ResponseFrequency(i));
    }
    return deviation;
}

double HighestBoost(std::span<const EqBandRecord> bands) {
    double highest = -std::numeric_limits<double>::infinity();
    for (const ResponsePoint& point : ChainCurve(EqualiserChain(bands))) {
        highest = std::max(highest, point.gainDb);
    }
    return highest;
}

void ExpectHoldable(const FittedBands& bands, double maxBoostDb) {
    for (const EqBandRecord& band : bands) {
        EXPECT_LT(band.type, 4);
        EXPECT_GE(band.frequency, EQ_FREQUENCY_RANGE.lower);
        EXPECT_LE(band.frequency, EQ_FREQUENCY_RANGE.upper);
        EXPECT_GE(band.gain, EQ_GAIN_RANGE.lower);
        EXPECT_LE(band.gain, HighestGainCode(maxBoostDb));
        if (IsShelfType(band.type)) {
            EXPECT_EQ(band.q, SHELF_Q);
        } else {
            EXPECT_GE(band.q, EQ_Q_RANGE.lower);
            EXPECT_LE(band.q, EQ_Q_RANGE.upper);
        }
    }
}

TEST(BandFit, UndoesWhatTheBandsCouldHaveDone) {
    // Cuts only, so that the boost limit does not stand in the way.
    const std::array<EqBandRecord, 3> room{Band(PeakDip, 63, 50, -16), Band(PeakDip, 900, 14, -8),
                                           Band(HighShelf, 6000, 7, -10)};
    const BandFitResult fit = FitBands(UndoneBy(room), {FULL_RANGE, 6.0});
    EXPECT_GT(fit.before.rmsDb, 2.0);
    EXPECT_LT(fit.after.rmsDb, 0.25);
    EXPECT_LT(fit.after.maxDb, 1.0);
    ExpectHoldable(fit.bands, 6.0);
}

TEST(BandFit, NeverBoostsAboveTheLimit) {
    // A deep narrow null beside a broad sag: the fit would like to boost both.
    const std::array<EqBandRecord, 2> room{Band(PeakDip, 120, 60, -24),
                                           Band(PeakDip, 2000, 5, -10)};
    for (const double limit : {0.0, 3.0, 6.0}) {
        const BandFitResult fit = FitBands(UndoneBy(room), {FULL_RANGE, limit});
        EXPECT_LE(HighestBoost(fit.bands), limit + 1e-3) << limit;
        EXPECT_LT(fit.after.rmsDb, fit.before.rmsDb) << limit;
        ExpectHoldable(fit.bands, limit);
    }
}

TEST(BandFit, CountsOnlyTheRange) {
    // A 12 dB dip at 10 kHz is no deviation for a fit up to 1 kHz.
    const std::array<EqBandRecord, 1> room{Band(PeakDip, 10000, 20, 24)};
    const BandFitResult fit = FitBands(UndoneBy(room), {{40.0, 1000.0}, 6.0});
    EXPECT_LT(fit.before.maxDb, 0.3);
    EXPECT_LE(fit.after.rmsDb, fit.before.rmsDb);
}

TEST(BandFit, SameResultEveryRunAndBandsInFrequencyOrder) {
    const std::vector<double> deviation = FlatTargetDeviation("room-mode.txt", FULL_RANGE);
    const BandFitResult first = FitBands(deviation, {FULL_RANGE, 6.0});
    const BandFitResult second = FitBands(deviation, {FULL_RANGE, 6.0});
    EXPECT_EQ(first.bands, second.bands);
    EXPECT_EQ(first.after.rmsDb, second.after.rmsDb);
    for (std::size_t i = 1; i < first.bands.size(); ++i) {
        const bool flat = first.bands[i] == FLAT_BAND;
        EXPECT_TRUE(flat || first.bands[i - 1].frequency <= first.bands[i].frequency);
    }
}

TEST(BandFit, NothingToFitLeavesTheBandsFlat) {
    const std::vector<double> missing(RESPONSE_POINT_COUNT, std::nan(""));
    const BandFitResult fit = FitBands(missing, {FULL_RANGE, 6.0});
    for (const EqBandRecord& band : fit.bands) {
        EXPECT_EQ(band, FLAT_BAND);
    }
    EXPECT_EQ(fit.after.rmsDb, 0.0);
    const BandFitResult flat = FitBands(std::vector<double>(RESPONSE_POINT_COUNT, 0.0), {});
    for (const EqBandRecord& band : flat.bands) {
        EXPECT_EQ(band, FLAT_BAND);
    }
}

}  // namespace
}  // namespace zell::eq
