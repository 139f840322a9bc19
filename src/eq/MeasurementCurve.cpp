// SPDX-License-Identifier: GPL-3.0-or-later
#include "eq/MeasurementCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zell::eq {

// Brings a measurement onto the response points, levels it and adds a filter chain's gain to it.
// Entry i of a level list belongs to ResponseFrequency(i), and NaN marks a point the measurement
// does not reach; the curve functions leave such points out.
std::vector<double> LevelsAtResponsePoints(std::span<const MeasuredPoint> measurement) {
    std::vector<double> levels(RESPONSE_POINT_COUNT, std::numeric_limits<double>::quiet_NaN());
    if (measurement.size() < 2) {
        return levels;
    }
    std::size_t next = 1;  // the first measured point above the response point
    for (int i = 0; i < RESPONSE_POINT_COUNT; ++i) {
        const double frequency = ResponseFrequency(i);
        if (frequency < measurement.front().frequency || frequency > measurement.back().frequency) {
            continue;
        }
        // Both lists rise, so `next` only moves forward and one pass serves all points. The bound
        // keeps it on a valid entry.
        while (next + 1 < measurement.size() && measurement[next].frequency < frequency) {
            ++next;
        }
        const MeasuredPoint& below = measurement[next - 1];
        const MeasuredPoint& above = measurement[next];
        const double span = std::log(above.frequency / below.frequency);
        // Between 100 Hz at 0 dB and 400 Hz at 6 dB, 200 Hz lies halfway on the log scale and gets
        // 3 dB.
        const double fraction = span > 0.0 ? std::log(frequency / below.frequency) / span : 0.0;
        levels[static_cast<std::size_t>(i)] =
            below.levelDb + std::clamp(fraction, 0.0, 1.0) * (above.levelDb - below.levelDb);
    }
    return levels;
}

bool NormaliseOver(std::vector<double>& levels, FrequencyRange range) {
    double sum = 0.0;
    int count = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (Covered(levels[i]) && range.Contains(ResponseFrequency(static_cast<int>(i)))) {
            sum += levels[i];
            ++count;
        }
    }
    if (count == 0) {
        return false;
    }
    // The mean comes from the range alone, but the shift applies to all levels: 80 and 84 dB
    // become -2 and +2.
    const double mean = sum / count;
    for (double& level : levels) {
        level -= mean;  // NaN stays NaN
    }
    return true;
}

std::vector<ResponsePoint> PredictedCurve(std::span<const double> levels,
                                          std::span<const Biquad> chain) {
    std::vector<ResponsePoint> curve;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (Covered(levels[i])) {
            const double frequency = ResponseFrequency(static_cast<int>(i));
            curve.push_back({frequency, levels[i] + ChainGainDb(chain, frequency)});
        }
    }
    return curve;
}

std::vector<ResponsePoint> CoveredCurve(std::span<const double> levels) {
    // An empty chain adds 0 dB, so the levels come out unchanged.
    return PredictedCurve(levels, {});
}

}  // namespace zell::eq
