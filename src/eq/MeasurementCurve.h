// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "eq/Biquad.h"
#include "eq/Measurement.h"
#include "eq/ResponseCurve.h"

// A measurement brought onto the response points, so that it can be drawn and added to an
// equaliser's curve point by point.
namespace zell::eq {

struct FrequencyRange {
    double lowest = 40.0;  // Hz
    double highest = 16000.0;

    bool Contains(double frequency) const { return frequency >= lowest && frequency <= highest; }
};

// The level at each response point (RESPONSE_POINT_COUNT of them), interpolated on a log
// frequency scale between the measured points; NaN where the measurement does not reach.
std::vector<double> LevelsAtResponsePoints(std::span<const MeasuredPoint> measurement);

// Whether a level is on the measurement: a point outside it is NaN.
inline bool Covered(double level) {
    return !std::isnan(level);
}

// Shifts the levels so that their mean over `range` is 0 dB: a measurement's absolute level
// depends on the microphone and the volume, only its shape is wanted. False, and the levels left
// alone, when the measurement covers no response point in the range.
bool NormaliseOver(std::vector<double>& levels, FrequencyRange range);

// What the measurement would read with `chain` in the signal path: each covered level plus the
// chain's gain there.
std::vector<ResponsePoint> PredictedCurve(std::span<const double> levels,
                                          std::span<const Biquad> chain);

// The covered levels as points, for drawing and printing.
std::vector<ResponsePoint> CoveredCurve(std::span<const double> levels);

}  // namespace zell::eq
