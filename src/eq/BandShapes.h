// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "eq/Biquad.h"
#include "protocol/Records.h"

// The equaliser band types as the standard second-order shapes: peaking, low and high shelf and
// notch, with the frequency pre-warped so that each shape is exact at its own frequency.
namespace zell::eq {

// The band's boost/cut in dB (the record holds half-dB steps) and its Q (the record holds tenths).
double BandGainDb(const EqBandRecord& band);
double BandQ(const EqBandRecord& band);

// The band brought into the ranges of the windows' controls (20..20000 Hz, Q 0.1..10.0,
// -12.0..+12.0 dB), as a window shows a value the amplifier reported outside them.
EqBandRecord AsShown(const EqBandRecord& band);

// The section of a band, after AsShown:
// - Peak/Dip: exactly its boost/cut at its frequency, 0 dB at DC and at the Nyquist frequency;
// - Low Shelf, High Shelf: its boost/cut at DC and at the Nyquist frequency respectively, half of
//   it at its frequency, 0 dB on the other side; Q shapes the knee (0.7 has no overshoot);
// - Notch: a zero at its frequency, 0 dB elsewhere; its boost/cut plays no part;
// - a type the amplifier does not have: a wire (0 dB).
Biquad BandSection(const EqBandRecord& band, double sampleRate = ASSUMED_SAMPLE_RATE);

// The same shapes at any frequency, Q and gain, for filters written by other programs.
Biquad ShapeSection(std::uint8_t type, double frequency, double q, double gainDb,
                    double sampleRate = ASSUMED_SAMPLE_RATE);

}  // namespace zell::eq
