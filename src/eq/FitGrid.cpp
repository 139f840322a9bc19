// SPDX-License-Identifier: GPL-3.0-or-later
#include "eq/FitGrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "eq/BandShapes.h"

namespace zell::eq {

// Prepares the response points once, so that the level of many candidate bands can be worked out
// quickly and compared with a measurement's deviation. The constructor fills parallel arrays, one
// entry per point, which the other methods only read. Levels turns a section into dB per point,
// EqualiserLevels sums that over the bands, and ErrorWith adds the sum to the deviation. Entry i
// of `deviation` must belong to ResponseFrequency(i).
FitGrid::FitGrid(std::span<const double> deviation, FrequencyRange range) {
    const std::size_t count = deviation.size();
    frequencies_.resize(count);
    cosine_.resize(count);
    cosine2_.resize(count);
    deviation_.assign(count, 0.0);
    counted_.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const double frequency = ResponseFrequency(static_cast<int>(i));
        const double omega = 2.0 * std::numbers::pi * frequency / ASSUMED_SAMPLE_RATE;
        frequencies_[i] = frequency;
        cosine_[i] = std::cos(omega);
        cosine2_[i] = std::cos(2.0 * omega);
        // A covered point outside the range keeps its deviation but is not counted. An uncovered
        // one stays at 0, as NaN would spread through later sums.
        if (Covered(deviation[i])) {
            deviation_[i] = deviation[i];
            if (range.Contains(frequency)) {
                counted_[i] = 1;
                ++countedPoints_;
            }
        }
    }
}

void FitGrid::Levels(const Biquad& s, std::span<double> out) const {
    // |b0 + b1 z^-1 + b2 z^-2|^2 on the unit circle, and the same for the denominator.
    const double n0 = s.b0 * s.b0 + s.b1 * s.b1 + s.b2 * s.b2;
    const double n1 = 2.0 * (s.b0 * s.b1 + s.b1 * s.b2);
    const double n2 = 2.0 * s.b0 * s.b2;
    // The denominator's leading coefficient is 1, so 1.0 stands where b0 does in the numerator.
    const double d0 = 1.0 + s.a1 * s.a1 + s.a2 * s.a2;
    const double d1 = 2.0 * (s.a1 + s.a1 * s.a2);
    const double d2 = 2.0 * s.a2;
    // The floor of MagnitudeDb, as a power ratio.
    const double floor = std::pow(10.0, MAGNITUDE_FLOOR_DB / 10.0);
    for (std::size_t i = 0; i < frequencies_.size(); ++i) {
        const double numerator = n0 + n1 * cosine_[i] + n2 * cosine2_[i];
        const double denominator = d0 + d1 * cosine_[i] + d2 * cosine2_[i];
        // The numerator can reach 0 at the centre of a notch, where the logarithm would be minus
        // infinity. `out` needs room for PointCount() values.
        out[i] = 10.0 * std::log10(std::max(numerator / denominator, floor));
    }
}

std::vector<double> FitGrid::Levels(const Biquad& section) const {
    std::vector<double> levels(frequencies_.size());
    Levels(section, levels);
    return levels;
}

FitError FitGrid::ErrorWith(std::span<const double> equaliserLevels) const {
    double squares = 0.0;
    double largest = 0.0;
    for (std::size_t i = 0; i < frequencies_.size(); ++i) {
        if (counted_[i] != 0) {
            // Levels in dB add: a deviation of +3 with the bands at -3 leaves no error.
            const double error = deviation_[i] + equaliserLevels[i];
            squares += error * error;
            largest = std::max(largest, std::fabs(error));
        }
    }
    // Avoids dividing by 0. The result then equals that of a perfect fit; CountedPointCount tells
    // the two apart.
    if (countedPoints_ == 0) {
        return {};
    }
    return {std::sqrt(squares / static_cast<double>(countedPoints_)), largest};
}

FitError FitGrid::ErrorWith(std::span<const EqBandRecord> bands) const {
    return ErrorWith(EqualiserLevels(*this, bands));
}

std::vector<double> EqualiserLevels(const FitGrid& grid, std::span<const EqBandRecord> bands) {
    std::vector<double> total(grid.PointCount(), 0.0);
    std::vector<double> band(grid.PointCount());
    for (const EqBandRecord& record : bands) {
        // `band` is overwritten on each pass, so one buffer serves all the bands.
        grid.Levels(BandSection(record), band);
        for (std::size_t i = 0; i < total.size(); ++i) {
            total[i] += band[i];
        }
    }
    return total;
}

}  // namespace zell::eq
