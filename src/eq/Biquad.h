// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One second-order digital filter section and its magnitude response.
namespace zell::eq {

// The amplifier does not say at which rate it filters; the curves assume the common 48 kHz.
inline constexpr double ASSUMED_SAMPLE_RATE = 48000.0;

// Magnitudes are shown down to this level; a notch's exact zero would otherwise be -INF.
inline constexpr double MAGNITUDE_FLOOR_DB = -120.0;

// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2), normalised so that a0 is 1.
// The default is a wire: 0 dB at every frequency.
struct Biquad {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
};

// Builds the normalised section from unnormalised coefficients (a0 not 0).
Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2);

// |H| at `frequency` Hz in dB, never below MAGNITUDE_FLOOR_DB.
double MagnitudeDb(const Biquad& section, double frequency,
                   double sampleRate = ASSUMED_SAMPLE_RATE);

}  // namespace zell::eq
