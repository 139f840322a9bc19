// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "eq/FitGrid.h"
#include "protocol/Records.h"

// Five equaliser bands chosen to bring a measurement to its target: each band a Peak/Dip, Low
// Shelf or High Shelf (never a Notch, see QUICK_SEARCH), at a whole Hz from 20 to 20000, a Q in
// tenths from 0.1 to 10.0 (a shelf at the 0.7 it takes when made a shelf) and a gain in half dB
// from -12 to +12, so that what is fitted is exactly what the amplifier can hold.
namespace zell::eq {

inline constexpr std::size_t FIT_BAND_COUNT = 5;
using FittedBands = std::array<EqBandRecord, FIT_BAND_COUNT>;

struct FitSettings {
    FrequencyRange range;
    // The equaliser's sum may boost no point by more than this (0..12 dB). Boost costs
    // headroom, and boosting into a room's null cannot fill it: the reflection that cancels the
    // sound there cancels the boost too.
    double maxBoostDb = 6.0;
};

struct BandFitResult {
    FittedBands bands{};
    FitError before;  // the measurement alone, equaliser flat
    FitError after;   // with the fitted bands
};

// The bands whose sum comes closest (least RMS deviation over the range) to the negated
// `deviation` (measurement minus target at each response point, NaN where missing), never
// boosting above the limit. Bands in rising frequency; bands it finds no use for are flat.
// The same input gives the same bands on every run.
BandFitResult FitBands(std::span<const double> deviation, const FitSettings& settings);

// The highest gain code (half dB) a band may take under `maxBoostDb`.
std::int8_t HighestGainCode(double maxBoostDb);

// A band that changes nothing: Peak/Dip at 0 dB.
inline constexpr EqBandRecord FLAT_BAND{1, 0, 10, 1000};

}  // namespace zell::eq
