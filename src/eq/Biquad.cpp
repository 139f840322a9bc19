// SPDX-License-Identifier: GPL-3.0-or-later
#include "eq/Biquad.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace zell::eq {

Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

double MagnitudeDb(const Biquad& s, double frequency, double sampleRate) {
    const double omega = 2.0 * std::numbers::pi * frequency / sampleRate;
    const std::complex<double> z1 = std::polar(1.0, -omega);  // z^-1 on the unit circle
    const std::complex<double> z2 = z1 * z1;
    const double numerator = std::abs(s.b0 + s.b1 * z1 + s.b2 * z2);
    const double denominator = std::abs(1.0 + s.a1 * z1 + s.a2 * z2);
    // A zero on the unit circle (a notch at exactly its frequency) gives -INF, held at the floor.
    return std::max(20.0 * std::log10(numerator / denominator), MAGNITUDE_FLOOR_DB);
}

}  // namespace zell::eq
