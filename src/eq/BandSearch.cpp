// SPDX-License-Identifier: GPL-3.0-or-later
#include "eq/BandSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "eq/BandShapes.h"
#include "protocol/PositionScales.h"

namespace zell::eq {
namespace {

// Searches for the bands whose summed levels best cancel a measured deviation without boosting
// above a limit. Levels are cached per band in levels_ with their sum in total_. Repick and
// ImproveAround first call Isolate, which leaves the sum of the other bands in others_, then score
// candidates against it and commit a winner through Set. Repick scans a coarse list of shapes over
// the whole range, while Refine repeats small steps around each band until none helps. The
// evaluations share scratch_, so each one overwrites the levels of the one before.
enum BandType : std::uint8_t { LowShelf = 0, PeakDip = 1, HighShelf = 2, Notch = 3 };

constexpr double INFEASIBLE = std::numeric_limits<double>::infinity();
// The gain code at which a shape's level is taken to estimate its best gain: +6 dB.
constexpr int REFERENCE_GAIN = 12;
// A backstop only: Refine returns as soon as a whole sweep changes nothing.
constexpr int MAX_REFINE_SWEEPS = 1000;

EqBandRecord MakeBand(std::uint8_t type, int frequency, int q, int gain) {
    return {type, static_cast<std::int8_t>(gain), static_cast<std::uint8_t>(q),
            static_cast<std::uint16_t>(frequency)};
}

bool IsShelf(std::uint8_t type) {
    return IsShelfType(type);
}

struct Estimate {
    double squaredError;
    EqBandRecord band;
};

}  // namespace

// Starts from five flat bands, whose levels are 0 dB everywhere, so the zeroed levels_ and total_
// already agree with bands_. The grid is kept by reference and has to outlive the search. The 1e-6
// dB of slack keeps rounding in the sums from rejecting a band that lands exactly on the limit.
BandSearch::BandSearch(const FitGrid& grid, double maxBoostDb, const SearchSteps& steps)
    : grid_(grid),
      boostLimit_(std::clamp(maxBoostDb, 0.0, 12.0) + 1e-6),
      highestGain_(static_cast<int>(HighestGainCode(maxBoostDb))),
      steps_(steps),
      total_(grid.PointCount(), 0.0),
      others_(grid.PointCount(), 0.0),
      scratch_(grid.PointCount(), 0.0) {
    bands_.fill(FLAT_BAND);
    for (auto& levels : levels_) {
        levels.assign(grid.PointCount(), 0.0);
    }
    const double lowest = EQ_FREQUENCY_RANGE.lower;
    const double highest = EQ_FREQUENCY_RANGE.upper;
    // Each frequency is computed from j rather than from its predecessor, so rounding does not
    // build up. At 12 per octave the last is j = 119, about 19331 Hz, since j = 120 would give
    // 20480.
    for (int j = 0;; ++j) {
        const double frequency =
            lowest * std::pow(2.0, static_cast<double>(j) / steps.frequenciesPerOctave);
        if (frequency > highest + 0.5) {
            break;
        }
        const auto hz = static_cast<std::uint16_t>(std::lround(frequency));
        // With fine steps, neighbours at the low end can round to the same Hz; listing it once
        // avoids scoring the same shapes twice.
        if (frequencies_.empty() || frequencies_.back() != hz) {
            frequencies_.push_back(hz);
        }
    }
}

// Keeps bands_, levels_ and total_ in step. The total is summed afresh instead of corrected by the
// difference, so errors do not pile up over many changes. others_ stays valid for band k but not
// for another band, which needs its own Isolate.
void BandSearch::Set(std::size_t k, const EqBandRecord& band) {
    bands_.at(k) = band;
    grid_.Levels(BandSection(band), levels_[k]);
    std::fill(total_.begin(), total_.end(), 0.0);
    for (const auto& levels : levels_) {
        for (std::size_t i = 0; i < total_.size(); ++i) {
            total_[i] += levels[i];
        }
    }
}

void BandSearch::Isolate(std::size_t k) {
    for (std::size_t i = 0; i < total_.size(); ++i) {
        others_[i] = total_[i] - levels_[k][i];
    }
}

// Stops at the first point over the limit, and the infinite result then loses to any finite score.
// Otherwise each point adds its weighted remainder: a deviation of -4 dB with a sum of +3 dB
// leaves -1, so it adds 1 times the weight.
double BandSearch::Score(std::span<const double> candidate) const {
    double squares = 0.0;
    for (std::size_t i = 0; i < others_.size(); ++i) {
        const double sum = others_[i] + candidate[i];
        if (sum > boostLimit_) {
            return INFEASIBLE;
        }
        const double error = grid_.Deviation(i) + sum;
        squares += grid_.Weight(i) * error * error;
    }
    return squares;
}

double BandSearch::Score(const EqBandRecord& band) {
    grid_.Levels(BandSection(band), scratch_);
    return Score(scratch_);
}

// Takes no account of the boost limit, so it stays a plain error even for bands put in place by
// Set that exceed it.
double BandSearch::SquaredError() const {
    double squares = 0.0;
    for (std::size_t i = 0; i < total_.size(); ++i) {
        const double error = grid_.Deviation(i) + total_[i];
        squares += grid_.Weight(i) * error * error;
    }
    return squares;
}

// With QUICK_SEARCH each frequency gives 11 peaks and 2 shelves, 13 shapes in all.
std::vector<EqBandRecord> BandSearch::Shapes() const {
    std::vector<EqBandRecord> shapes;
    for (const std::uint16_t frequency : frequencies_) {
        for (const std::uint8_t q : steps_.peakQs) {
            shapes.push_back(MakeBand(PeakDip, frequency, q, REFERENCE_GAIN));
        }
        shapes.push_back(MakeBand(LowShelf, frequency, SHELF_Q, REFERENCE_GAIN));
        shapes.push_back(MakeBand(HighShelf, frequency, SHELF_Q, REFERENCE_GAIN));
    }
    return shapes;
}

// The level in dB of a band grows nearly in proportion to its gain, so one evaluation gives the
// best gain of its shape by least squares, and an estimate of its error.
std::vector<EqBandRecord> BandSearch::MostPromising(std::span<const EqBandRecord> shapes) {
    // With b the deviation plus the other bands and s the shape's level, the error at scale x is
    // sum(b²) + 2x·sum(b·s) + x²·sum(s²), weights included. baseSquares is the first sum, cross
    // the second and own the third.
    double baseSquares = 0.0;
    for (std::size_t i = 0; i < others_.size(); ++i) {
        const double base = grid_.Deviation(i) + others_[i];
        baseSquares += grid_.Weight(i) * base * base;
    }
    std::vector<Estimate> estimates;
    estimates.reserve(shapes.size());
    const double lowestScale = static_cast<double>(EQ_GAIN_RANGE.lower) / REFERENCE_GAIN;
    const double highestScale = static_cast<double>(highestGain_) / REFERENCE_GAIN;
    for (const EqBandRecord& shape : shapes) {
        grid_.Levels(BandSection(shape), scratch_);
        double cross = 0.0;
        double own = 0.0;
        for (std::size_t i = 0; i < others_.size(); ++i) {
            const double weighted = grid_.Weight(i) * scratch_[i];
            cross += (grid_.Deviation(i) + others_[i]) * weighted;
            own += weighted * scratch_[i];
        }
        // A shape with no level at any weighted point has nothing to scale, and the division below
        // would be 0/0.
        if (own > 0.0) {
            // The quadratic is least at -cross / own. With cross = -30 and own = 40 the scale is
            // 0.75, which gives gain code 9 (+4.5 dB) and an estimate 22.5 below baseSquares.
            const double scale = std::clamp(-cross / own, lowestScale, highestScale);
            EqBandRecord band = shape;
            band.gain = static_cast<std::int8_t>(std::lround(scale * REFERENCE_GAIN));
            // The estimate uses the unrounded scale and ignores the boost limit on the sum;
            // BestBand settles both by scoring the band itself.
            estimates.push_back({baseSquares + 2.0 * scale * cross + scale * scale * own, band});
        }
    }
    const std::size_t tried = std::min(steps_.shapesTried, estimates.size());
    std::partial_sort(
        estimates.begin(), estimates.begin() + static_cast<std::ptrdiff_t>(tried), estimates.end(),
        [](const Estimate& a, const Estimate& b) { return a.squaredError < b.squaredError; });
    std::vector<EqBandRecord> promising;
    for (std::size_t n = 0; n < tried; ++n) {
        promising.push_back(estimates[n].band);
    }
    return promising;
}

// Begins with the score of a flat band, so a candidate wins only by beating no band at all. On a
// tie the earlier candidate stays.
EqBandRecord BandSearch::BestBand(double& bestScore) {
    EqBandRecord best = FLAT_BAND;
    bestScore = Score(std::vector<double>(others_.size(), 0.0));
    auto consider = [&](const EqBandRecord& band, double score) {
        if (score < bestScore) {
            bestScore = score;
            best = band;
        }
    };
    const std::vector<EqBandRecord> shapes = Shapes();
    if (steps_.gains == SearchSteps::Gains::Bracketed) {
        for (const EqBandRecord& shape : shapes) {
            double score = 0.0;
            const EqBandRecord band = BracketGain(shape, score);
            consider(band, score);
        }
    } else {
        for (const EqBandRecord& estimated : MostPromising(shapes)) {
            // Levels are only nearly proportional to gain, so the true best step may lie beside
            // the estimate.
            for (const int step : {-1, 0, 1}) {
                EqBandRecord band = estimated;
                band.gain = GainCode(static_cast<int>(estimated.gain) + step);
                consider(band, Score(band));
            }
        }
    }
    // A notch's depth is fixed; only where and how wide.
    for (const std::uint16_t frequency : frequencies_) {
        for (const std::uint8_t q : steps_.notchQs) {
            const EqBandRecord band = MakeBand(Notch, frequency, q, 0);
            consider(band, Score(band));
        }
    }
    return best;
}

std::int8_t BandSearch::GainCode(int gain) const {
    return static_cast<std::int8_t>(std::clamp(gain, EQ_GAIN_RANGE.lower, highestGain_));
}

// Assumes that the error falls and then rises with gain, and discards about a third of the range
// per round. From -24..12 the probes are -12 and 0; if -12 scores better, the range becomes
// -24..-1.
EqBandRecord BandSearch::BracketGain(EqBandRecord shape, double& bestScore) {
    auto scoreAt = [&](int gain) {
        shape.gain = static_cast<std::int8_t>(gain);
        return Score(shape);
    };
    int lowest = EQ_GAIN_RANGE.lower;
    int highest = highestGain_;
    // A width of at least 3 makes the third at least 1, so every branch shrinks the range. The few
    // gains left are scored one by one below.
    while (highest - lowest > 2) {
        const int third = (highest - lowest) / 3;
        const double left = scoreAt(lowest + third);
        const double right = scoreAt(highest - third);
        if (left < right || (std::isinf(left) && std::isinf(right))) {
            highest = highest - third - 1;  // too much boost is infinitely bad: go lower
        } else if (left > right) {
            lowest = lowest + third + 1;
        } else {
            // Equal scores put the minimum between the probes, so both ends move in but the probes
            // themselves stay.
            lowest += third;
            highest -= third;
        }
    }
    EqBandRecord best = shape;
    bestScore = INFEASIBLE;
    for (int gain = lowest; gain <= highest; ++gain) {
        const double score = scoreAt(gain);
        if (score < bestScore) {
            bestScore = score;
            best.gain = static_cast<std::int8_t>(gain);
        }
    }
    // If every remaining gain breaks the limit, the score is still infinite and BestBand passes
    // the band over.
    return best;
}

// The coarse list need not contain the present band, so the winner may be worse than what is
// there; band k is then left alone. The relative margin keeps a mere rounding difference from
// counting as progress.
bool BandSearch::Repick(std::size_t k) {
    Isolate(k);
    const double current = Score(levels_[k]);
    double score = 0.0;
    const EqBandRecord band = BestBand(score);
    if (score < current * (1.0 - 1e-9)) {
        Set(k, band);
        return true;
    }
    return false;
}

// The shapes one step away from `current`: its frequency by 1/48, 1/12 and 1/4 octave (at least
// 1 Hz), its Q by one and four tenths, and the other types with a gain.
std::vector<EqBandRecord> BandSearch::Neighbours(const EqBandRecord& current) {
    // The band itself comes first so that ImproveAround also tries a change of gain alone.
    std::vector<EqBandRecord> moved{current};
    for (const int steps : {-12, -4, -1, 1, 4, 12}) {
        const double frequency = current.frequency * std::pow(2.0, steps / 48.0);
        int hz = static_cast<int>(std::lround(frequency));
        // At low frequencies a small step rounds away: 20 Hz up 1/48 octave is 20.29, back to 20,
        // so 21 is taken instead.
        if (hz == current.frequency) {
            hz += steps > 0 ? 1 : -1;
        }
        hz = std::clamp(hz, EQ_FREQUENCY_RANGE.lower, EQ_FREQUENCY_RANGE.upper);
        moved.push_back(MakeBand(current.type, hz, current.q, current.gain));
    }
    if (!IsShelf(current.type)) {
        for (const int step : {-4, -1, 1, 4}) {
            const int q = std::clamp(current.q + step, EQ_Q_RANGE.lower, EQ_Q_RANGE.upper);
            moved.push_back(MakeBand(current.type, current.frequency, q, current.gain));
        }
    }
    // A notch has no gain to carry over to another type, so refinement can only move or widen it.
    if (current.type != Notch) {
        for (const std::uint8_t type : {LowShelf, PeakDip, HighShelf}) {
            if (type != current.type) {
                const int q = IsShelf(type) ? SHELF_Q : (IsShelf(current.type) ? 10 : current.q);
                moved.push_back(MakeBand(type, current.frequency, q, current.gain));
            }
        }
    }
    return moved;
}

// Takes the best of all neighbours, not the first that helps, and moves at most one step per call.
bool BandSearch::ImproveAround(std::size_t k) {
    Isolate(k);
    const EqBandRecord current = bands_.at(k);
    double bestScore = Score(levels_[k]);
    EqBandRecord best = current;
    for (const EqBandRecord& shape : Neighbours(current)) {
        for (const int step : {-1, 0, 1}) {
            EqBandRecord band = shape;
            band.gain = GainCode(static_cast<int>(shape.gain) + step);
            // A notch's response does not depend on its gain, so other gain steps would only
            // repeat the same score.
            if (band == current || (shape.type == Notch && step != 0)) {
                continue;
            }
            const double score = Score(band);
            // The margin stops bands that differ only by rounding from replacing each other sweep
            // after sweep.
            if (score < bestScore * (1.0 - 1e-12)) {
                bestScore = score;
                best = band;
            }
        }
    }
    if (best == current) {
        return false;
    }
    Set(k, best);
    return true;
}

void BandSearch::Refine() {
    for (int sweep = 0; sweep < MAX_REFINE_SWEEPS; ++sweep) {
        bool improved = false;
        for (std::size_t k = 0; k < FIT_BAND_COUNT; ++k) {
            // The call stands before the || because the other order would skip the remaining bands
            // once one had improved. Each band is tried against the new levels of those before it.
            improved = ImproveAround(k) || improved;
        }
        if (!improved) {
            return;
        }
    }
}

}  // namespace zell::eq
