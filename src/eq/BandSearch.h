// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "eq/BandFit.h"
#include "eq/FitGrid.h"

// The search behind FitBands: the five bands' levels kept at every point, so that trying one
// band costs one pass over the points.
namespace zell::eq {

// How closely a band is looked for when it is chosen afresh.
struct SearchSteps {
    int frequenciesPerOctave;
    std::span<const std::uint8_t> peakQs;   // tenths
    std::span<const std::uint8_t> notchQs;  // tenths
    // Estimated: each shape's gain is estimated from its level at +6 dB, and only the
    // `shapesTried` most promising shapes are tried at their nearest half-dB steps.
    // Bracketed: every shape at its best half-dB step, found by narrowing the steps down (the
    // error falls and then rises as one band's gain goes up).
    enum class Gains : std::uint8_t { Estimated, Bracketed } gains;
    std::size_t shapesTried;
};

inline constexpr std::array<std::uint8_t, 11> QUICK_PEAK_QS{3,  5,  7,  10, 14, 20,
                                                            28, 40, 56, 80, 100};
// A measurement is fitted without notches: a notch's unbounded cut removes a slice of the
// programme, which no measured deviation asks for, and a narrow dip does its work within bounds.
inline constexpr SearchSteps QUICK_SEARCH{12, QUICK_PEAK_QS, {}, SearchSteps::Gains::Estimated, 16};

class BandSearch {
public:
    BandSearch(const FitGrid& grid, double maxBoostDb, const SearchSteps& steps);

    const FittedBands& Bands() const { return bands_; }
    void Set(std::size_t k, const EqBandRecord& band);

    // Band k chosen afresh over the whole of SearchSteps with the others in place; true when
    // that lowered the error.
    bool Repick(std::size_t k);
    // Steps of one Hz, tenth and half dB around every band until none lowers the error.
    void Refine();

    // The weighted sum of squared deviations with the bands as they are.
    double SquaredError() const;

private:
    // Weighted squared error with band k replaced by levels `candidate`, infinite when the sum
    // would boost above the limit somewhere. Needs Isolate(k).
    double Score(std::span<const double> candidate) const;
    double Score(const EqBandRecord& band);
    void Isolate(std::size_t k);
    bool ImproveAround(std::size_t k);
    EqBandRecord BestBand(double& bestScore);
    // Every shape a band may take afresh, at the reference gain.
    std::vector<EqBandRecord> Shapes() const;
    // The shapes whose estimated best gain promises the least error, that gain set.
    std::vector<EqBandRecord> MostPromising(std::span<const EqBandRecord> shapes);
    static std::vector<EqBandRecord> Neighbours(const EqBandRecord& current);
    std::int8_t GainCode(int gain) const;  // brought into -24..the limit
    // The best gain of `shape` by narrowing its steps down; its score in `bestScore`.
    EqBandRecord BracketGain(EqBandRecord shape, double& bestScore);

    const FitGrid& grid_;
    double boostLimit_;
    int highestGain_;  // gain code
    SearchSteps steps_;
    FittedBands bands_{};
    std::array<std::vector<double>, FIT_BAND_COUNT> levels_;
    std::vector<double> total_;
    std::vector<double> others_;  // the sum of the bands other than the isolated one
    std::vector<double> scratch_;
    std::vector<std::uint16_t> frequencies_;
};

}  // namespace zell::eq
