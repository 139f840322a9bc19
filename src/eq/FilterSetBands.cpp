// SPDX-License-Identifier: GPL-3.0-or-later
#include "eq/FilterSetBands.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "eq/BandShapes.h"
#include "eq/CrossoverShapes.h"
#include "eq/ResponseCurve.h"
#include "protocol/PositionScales.h"

namespace zell::eq {
namespace {

// Makes five equaliser bands out of a list of text filters. HoldFilterSet first tries to take
// every filter over as one band, with AsBand rounding it to the band's steps and noting what
// changed. If there are too many filters, or one has no matching band, that attempt is dropped:
// FilterSection builds each filter's exact section, and FitBands approximates the curve of the
// whole chain. The result says which way was taken and why.
enum BandType : std::uint8_t { LowShelf = 0, PeakDip = 1, HighShelf = 2, Notch = 3 };

// A shelf written with a Q this close to the amplifier's 0.7 is its shelf, rounded.
constexpr double SHELF_Q_TOLERANCE = 0.06;
// Beyond this a curve's level (a notch's zero, a pass filter's stop band) is all the same to
// the fit: no band reaches further.
constexpr double FIT_LEVEL_LIMIT_DB = 30.0;

// First-order shelves: half their gain (in dB) at the frequency, pre-warped like the others.
Biquad FirstOrderShelf(bool low, double frequency, double gainDb) {
    // The tangent is the pre-warping that puts the half-gain point exactly at the frequency. r is
    // the square root of the linear gain, so the low shelf reaches r² at DC and the high shelf r²
    // at Nyquist, each with 0 dB at the other end.
    const double k = std::tan(std::numbers::pi * frequency / ASSUMED_SAMPLE_RATE);
    const double r = std::pow(10.0, gainDb / 40.0);
    if (low) {
        return Normalised(1.0 + r * k, r * k - 1.0, 0.0, 1.0 + k / r, k / r - 1.0, 0.0);
    }
    return Normalised(r + k, k - r, 0.0, 1.0 / r + k, k - 1.0 / r, 0.0);
}

// Passes its own frequency at 0 dB and blocks DC and Nyquist, where the numerator cancels.
Biquad BandPass(double frequency, double q) {
    const double omega = 2.0 * std::numbers::pi * frequency / ASSUMED_SAMPLE_RATE;
    const double alpha = std::sin(omega) / (2.0 * q);
    return Normalised(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * std::cos(omega), 1.0 - alpha);
}

// The band means something only when ok is true.
struct Held {
    bool ok;
    EqBandRecord band;
};

// The band a filter is, rounded to the steps, noting each rounding; not ok when there is none.
Held AsBand(const TextFilter& filter, std::vector<Rounding>& roundings) {
    EqBandRecord band;
    switch (filter.shape) {
        case FilterShape::Peak:
            band.type = PeakDip;
            break;
        case FilterShape::LowShelf:
        case FilterShape::HighShelf:
            // Accepts a Q from about 0.64 to 0.76: 0.71 is held as 0.7, while 0.8 has to go
            // through the curve fit.
            if (std::fabs(filter.q - SHELF_Q / 10.0) > SHELF_Q_TOLERANCE) {
                return {false, band};
            }
            band.type = filter.shape == FilterShape::LowShelf ? LowShelf : HighShelf;
            break;
        case FilterShape::Notch:
            band.type = Notch;
            break;
        default:
            return {false, band};
    }
    const long frequency = std::lround(filter.frequency);
    const long q = IsShelfType(band.type) ? SHELF_Q : std::lround(filter.q * 10.0);
    // Half-dB steps: 3.3 dB becomes 6.6, then code 7, held as 3.5 dB. A notch takes 0, so a gain
    // written with it cannot fail the range check.
    const long gain = band.type == Notch ? 0 : std::lround(filter.gainDb * 2.0);
    // Checked after rounding, so 19.6 Hz passes as 20, but before narrowing, as 70000 Hz would
    // wrap around in 16 bits.
    if (frequency < EQ_FREQUENCY_RANGE.lower || frequency > EQ_FREQUENCY_RANGE.upper ||
        q < EQ_Q_RANGE.lower || q > EQ_Q_RANGE.upper || gain < EQ_GAIN_RANGE.lower ||
        gain > EQ_GAIN_RANGE.upper) {
        return {false, band};
    }
    band.frequency = static_cast<std::uint16_t>(frequency);
    band.q = static_cast<std::uint8_t>(q);
    band.gain = static_cast<std::int8_t>(gain);
    const auto note = [&](const char* value, double written, double held) {
        // The tolerance ignores differences that come only from binary fractions such as 0.1.
        if (std::fabs(written - held) > 1e-9) {
            roundings.push_back({filter.number, value, written, held});
        }
    };
    note("Fc", filter.frequency, static_cast<double>(frequency));
    if (band.type != Notch) {
        note("Gain", filter.gainDb, static_cast<double>(gain) / 2.0);
    }
    // A shelf's Q that was not written in the filter is no rounding of the user's value, so it is
    // not noted.
    if (filter.qGiven || !IsShelfType(band.type)) {
        note("Q", filter.q, static_cast<double>(q) / 10.0);
    }
    return {true, band};
}

// Whether the bands have the filter's type: a shelf only with the amplifier's own Q.
bool IsTypeTheBandsHave(const TextFilter& filter) {
    // The shelf test must match the one in AsBand, because HoldFilterSet takes a refusal of a type
    // accepted here to be a matter of range.
    switch (filter.shape) {
        case FilterShape::Peak:
        case FilterShape::Notch:
            return true;
        case FilterShape::LowShelf:
        case FilterShape::HighShelf:
            return std::fabs(filter.q - SHELF_Q / 10.0) <= SHELF_Q_TOLERANCE;
        default:
            return false;
    }
}

}  // namespace

// Uses the values as written, without the rounding or clamping a band record goes through, so the
// fit aims at the filter that was asked for.
Biquad FilterSection(const TextFilter& filter) {
    switch (filter.shape) {
        case FilterShape::Peak:
            return ShapeSection(PeakDip, filter.frequency, filter.q, filter.gainDb);
        case FilterShape::LowShelf:
            return ShapeSection(LowShelf, filter.frequency, filter.q, filter.gainDb);
        case FilterShape::HighShelf:
            return ShapeSection(HighShelf, filter.frequency, filter.q, filter.gainDb);
        case FilterShape::Notch:
            return ShapeSection(Notch, filter.frequency, filter.q, 0.0);
        case FilterShape::LowShelf1:
            return FirstOrderShelf(true, filter.frequency, filter.gainDb);
        case FilterShape::HighShelf1:
            return FirstOrderShelf(false, filter.frequency, filter.gainDb);
        case FilterShape::LowPass:
            return LowPassSection(filter.frequency, filter.q);
        case FilterShape::HighPass:
            return HighPassSection(filter.frequency, filter.q);
        case FilterShape::BandPass:
            return BandPass(filter.frequency, filter.q);
        case FilterShape::AllPass:
            return {};  // all levels pass: nothing to draw
    }
    return {};
}

// Filter i becomes band i, and bands left over stay flat. With more filters than bands the loop
// never starts, so no single filter is named as the cause. Otherwise it ends at the first filter
// refused; the roundings noted so far are then cleared, and the bands already filled are replaced
// by the fitted ones.
HeldFilterSet HoldFilterSet(std::span<const TextFilter> filters) {
    HeldFilterSet held;
    held.bands.fill(FLAT_BAND);
    if (filters.size() > held.bands.size()) {
        held.notHeld = NotHeld::TooManyFilters;
    }
    for (std::size_t i = 0; i < filters.size() && held.notHeld == NotHeld::Held; ++i) {
        const Held band = AsBand(filters[i], held.roundings);
        if (!band.ok) {
            held.notHeld =
                IsTypeTheBandsHave(filters[i]) ? NotHeld::RangeLacking : NotHeld::TypeLacking;
            held.firstFilterNotHeld = filters[i].number;
        } else {
            held.bands[i] = band.band;
        }
    }
    if (held.notHeld == NotHeld::Held) {
        return held;
    }
    // The set's curve, which the bands are then fitted to over the whole audio band.
    held.roundings.clear();
    std::vector<Biquad> chain;
    for (const TextFilter& filter : filters) {
        chain.push_back(FilterSection(filter));
    }
    std::vector<double> deviation(RESPONSE_POINT_COUNT);
    // Starting at 0 means that a set which only cuts allows the fit no boost at all.
    double highest = 0.0;
    for (int i = 0; i < RESPONSE_POINT_COUNT; ++i) {
        const double level = std::clamp(ChainGainDb(chain, ResponseFrequency(i)),
                                        -FIT_LEVEL_LIMIT_DB, FIT_LEVEL_LIMIT_DB);
        // FitBands aims at the negated deviation, so a curve at +4 dB is entered as -4 to make the
        // bands reach +4.
        deviation[static_cast<std::size_t>(i)] = -level;
        highest = std::max(highest, level);
    }
    // The set's own highest level serves as the boost limit, so the bands are not fitted with more
    // boost than the filters had.
    const BandFitResult fit =
        FitBands(deviation, {{RESPONSE_LOWEST_HZ, RESPONSE_HIGHEST_HZ}, highest});
    held.bands = fit.bands;
    held.error = fit.after;
    return held;
}

}  // namespace zell::eq
