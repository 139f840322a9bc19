// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>
#include <vector>

#include "eq/Biquad.h"
#include "eq/MeasurementCurve.h"
#include "protocol/Records.h"

// What a band fit measures against: the deviation of a measurement from its target at the
// response points, and a quick way to get a band's level at every one of them.
namespace zell::eq {

struct FitError {
    double rmsDb = 0.0;  // over the covered points in the range
    double maxDb = 0.0;  // the largest deviation there, either way
};

class FitGrid {
public:
    // `deviation`: measurement minus target at each response point, NaN where either is missing.
    // The error counts the covered points in `range`; the boost limit holds at every point.
    FitGrid(std::span<const double> deviation, FrequencyRange range);

    std::size_t PointCount() const { return frequencies_.size(); }
    std::size_t CountedPointCount() const { return countedPoints_; }
    double Frequency(std::size_t i) const { return frequencies_[i]; }
    // The deviation where it is known, else 0.
    double Deviation(std::size_t i) const { return deviation_[i]; }
    // Whether the error counts the point: known and in the range.
    bool IsCounted(std::size_t i) const { return counted_[i] != 0; }
    // How much a point weighs in the search: 1 where the error counts. Outside the range the
    // search still leans gently toward the measurement (or, where nothing was measured, toward
    // leaving the sound alone), so that no band is placed there for a sliver of gain inside.
    double Weight(std::size_t i) const { return counted_[i] != 0 ? 1.0 : UNCOUNTED_WEIGHT; }
    static constexpr double UNCOUNTED_WEIGHT = 0.1;

    // The section's level in dB at every point, as MagnitudeDb gives it but without complex
    // arithmetic: |H|^2 is a ratio of cosine polynomials, and the cosines are kept per point.
    void Levels(const Biquad& section, std::span<double> out) const;
    std::vector<double> Levels(const Biquad& section) const;

    FitError ErrorWith(std::span<const double> equaliserLevels) const;
    FitError ErrorWith(std::span<const EqBandRecord> bands) const;

private:
    std::vector<double> frequencies_;
    std::vector<double> cosine_;
    std::vector<double> cosine2_;
    std::vector<double> deviation_;
    std::vector<unsigned char> counted_;
    std::size_t countedPoints_ = 0;
};

// The five bands' summed level at every point.
std::vector<double> EqualiserLevels(const FitGrid& grid, std::span<const EqBandRecord> bands);

}  // namespace zell::eq
