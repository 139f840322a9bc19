// SPDX-License-Identifier: GPL-3.0-or-later
#include "eq/BandShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "protocol/PositionScales.h"

namespace zell::eq {
namespace {

// Turns a band record into the coefficients of one filter section. BandSection brings the record
// into range with AsShown, converts its half dB and tenths, and passes them to ShapeSection, which
// computes the shared design values once and picks the formula by type. ShapeSection applies no
// limits of its own, so its callers answer for the values. The type numbers here are repeated in
// the search and filter-set code and must stay equal there.
enum BandType : std::uint8_t { LowShelf = 0, PeakDip = 1, HighShelf = 2, Notch = 3 };

// What every shape needs: A is the square root of the linear gain, so that A^2 is the boost.
struct Design {
    double a;
    double cosine;
    double alpha;
};

Design DesignFor(double frequency, double q, double gainDb, double sampleRate) {
    const double omega = 2.0 * std::numbers::pi * frequency / sampleRate;
    return {std::pow(10.0, gainDb / 40.0), std::cos(omega), std::sin(omega) / (2.0 * q)};
}

// At its own frequency only the alpha terms remain, and their ratio is A². At 0 dB A is 1,
// numerator and denominator are equal, and the section is exactly flat.
Biquad Peak(const Design& d) {
    return Normalised(1.0 + d.alpha * d.a, -2.0 * d.cosine, 1.0 - d.alpha * d.a,
                      1.0 + d.alpha / d.a, -2.0 * d.cosine, 1.0 - d.alpha / d.a);
}

// At DC the numerator adds up to 4A²(1 - c) and the denominator to 4(1 - c), leaving the full
// boost A²; at Nyquist the two are equal in size.
Biquad LowShelfSection(const Design& d) {
    const double a = d.a;
    const double c = d.cosine;
    const double k = 2.0 * std::sqrt(a) * d.alpha;
    return Normalised(a * ((a + 1) - (a - 1) * c + k), 2 * a * ((a - 1) - (a + 1) * c),
                      a * ((a + 1) - (a - 1) * c - k), (a + 1) + (a - 1) * c + k,
                      -2 * ((a - 1) + (a + 1) * c), (a + 1) + (a - 1) * c - k);
}

// The low shelf mirrored in frequency: the cosine and both middle coefficients change sign. A
// change to one formula must be mirrored in the other.
Biquad HighShelfSection(const Design& d) {
    const double a = d.a;
    const double c = d.cosine;
    const double k = 2.0 * std::sqrt(a) * d.alpha;
    return Normalised(a * ((a + 1) + (a - 1) * c + k), -2 * a * ((a - 1) + (a + 1) * c),
                      a * ((a + 1) + (a - 1) * c - k), (a + 1) - (a - 1) * c + k,
                      2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - k);
}

// Without alpha in the numerator its zeros lie on the unit circle, so the cut is complete at any
// Q, which sets only the width.
Biquad NotchSection(const Design& d) {
    return Normalised(1.0, -2.0 * d.cosine, 1.0, 1.0 + d.alpha, -2.0 * d.cosine, 1.0 - d.alpha);
}

}  // namespace

double BandGainDb(const EqBandRecord& band) {
    return band.gain / 2.0;
}

double BandQ(const EqBandRecord& band) {
    return band.q / 10.0;
}

// The type is left as it is; ShapeSection answers an unknown one with a wire.
EqBandRecord AsShown(const EqBandRecord& band) {
    EqBandRecord shown = band;
    shown.frequency = static_cast<std::uint16_t>(
        std::clamp<int>(band.frequency, EQ_FREQUENCY_RANGE.lower, EQ_FREQUENCY_RANGE.upper));
    shown.q =
        static_cast<std::uint8_t>(std::clamp<int>(band.q, EQ_Q_RANGE.lower, EQ_Q_RANGE.upper));
    shown.gain = static_cast<std::int8_t>(
        std::clamp<int>(band.gain, EQ_GAIN_RANGE.lower, EQ_GAIN_RANGE.upper));
    return shown;
}

Biquad BandSection(const EqBandRecord& band, double sampleRate) {
    const EqBandRecord shown = AsShown(band);
    return ShapeSection(shown.type, shown.frequency, BandQ(shown), BandGainDb(shown), sampleRate);
}

Biquad ShapeSection(std::uint8_t type, double frequency, double q, double gainDb,
                    double sampleRate) {
    const Design design = DesignFor(frequency, q, gainDb, sampleRate);
    switch (type) {
        case LowShelf:
            return LowShelfSection(design);
        case PeakDip:
            return Peak(design);
        case HighShelf:
            return HighShelfSection(design);
        case Notch:
            return NotchSection(design);
        default:
            return {};
    }
}

}  // namespace zell::eq
