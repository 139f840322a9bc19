// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "eq/Biquad.h"
#include "protocol/Records.h"

// The 2.1 crossover as second-order sections: a high-pass for the main speakers and a low-pass
// for the subwoofer at the frequencies of the crossover record. The type sets the Q and with it
// the level at the set frequency: Butterworth 0.707 (-3 dB), Linkwitz/Riley 0.5 (-6 dB, the two
// halves add up flat with the subwoofer's phase inverted), Bessel 0.577 (-4.8 dB). The record
// does not say the filters' order; second order is what a phase-inversion switch is made for.
namespace zell::eq {

// The Q of a crossover type (an index into CROSSOVER_TYPE_NAMES); Butterworth for a type the
// amplifier does not have.
double CrossoverQ(std::uint8_t crossoverType);

Biquad HighPassSection(double frequency, double q, double sampleRate = ASSUMED_SAMPLE_RATE);
Biquad LowPassSection(double frequency, double q, double sampleRate = ASSUMED_SAMPLE_RATE);

// The main speakers' high-pass and the subwoofer's low-pass of `crossover`, their frequencies
// brought into the controls' range (20..20000 Hz) first.
Biquad MainSpeakerHighPass(const CrossoverRecord& crossover);
Biquad SubwooferLowPass(const CrossoverRecord& crossover);

}  // namespace zell::eq
