// SPDX-License-Identifier: GPL-3.0-or-later
#include "eq/CrossoverShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "protocol/PositionScales.h"

namespace zell::eq {
namespace {

// In the order of CROSSOVER_TYPE_NAMES: Butterworth, Linkwitz/Riley, Bessel.
constexpr std::array<double, 3> CROSSOVER_Q{std::numbers::sqrt2 / 2.0, 0.5,
                                            std::numbers::inv_sqrt3};

struct Design {
    double cosine;
    double alpha;
};

// Needs a q other than 0. There is no gain term, since pass filters have none.
Design DesignFor(double frequency, double q, double sampleRate) {
    const double omega = 2.0 * std::numbers::pi * frequency / sampleRate;
    return {std::cos(omega), std::sin(omega) / (2.0 * q)};
}

// A stored 0 thus becomes the lowest frequency of the range instead of a degenerate filter.
double InRange(std::uint16_t frequency) {
    return std::clamp<int>(frequency, CROSSOVER_FREQUENCY_RANGE.lower,
                           CROSSOVER_FREQUENCY_RANGE.upper);
}

}  // namespace

// The size check keeps an unknown type from reading past the table.
double CrossoverQ(std::uint8_t crossoverType) {
    return crossoverType < CROSSOVER_Q.size() ? CROSSOVER_Q[crossoverType] : CROSSOVER_Q[0];
}

Biquad HighPassSection(double frequency, double q, double sampleRate) {
    const Design d = DesignFor(frequency, q, sampleRate);
    // The numerator b, -2b, b cancels at DC, and this b makes the gain exactly 1 at Nyquist. At
    // the set frequency the gain equals q, so 0.5 gives -6 dB.
    const double b = (1.0 + d.cosine) / 2.0;
    return Normalised(b, -2.0 * b, b, 1.0 + d.alpha, -2.0 * d.cosine, 1.0 - d.alpha);
}

Biquad LowPassSection(double frequency, double q, double sampleRate) {
    const Design d = DesignFor(frequency, q, sampleRate);
    // The mirror of the high-pass: the numerator cancels at Nyquist and the gain is exactly 1 at
    // DC.
    const double b = (1.0 - d.cosine) / 2.0;
    return Normalised(b, 2.0 * b, b, 1.0 + d.alpha, -2.0 * d.cosine, 1.0 - d.alpha);
}

Biquad MainSpeakerHighPass(const CrossoverRecord& crossover) {
    return HighPassSection(InRange(crossover.leftRightHighPass),
                           CrossoverQ(crossover.crossoverType));
}

Biquad SubwooferLowPass(const CrossoverRecord& crossover) {
    return LowPassSection(InRange(crossover.subwooferLowPass), CrossoverQ(crossover.crossoverType));
}

}  // namespace zell::eq
