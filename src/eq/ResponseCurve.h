// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

#include "eq/Biquad.h"
#include "protocol/Records.h"

// Response curves over the audio band: the frequencies the window draws and zellctl prints, and
// the response of a chain of sections there.
namespace zell::eq {

inline constexpr double RESPONSE_LOWEST_HZ = 20.0;
inline constexpr double RESPONSE_HIGHEST_HZ = 20000.0;
// Log spaced, both ends included: 160 points per decade, about 48 per octave, fine enough for
// the narrowest band (Q 10) to show its shape.
inline constexpr int RESPONSE_POINT_COUNT = 481;

struct ResponsePoint {
    double frequency;  // Hz
    double gainDb;
};

// Point `index` (0 .. RESPONSE_POINT_COUNT - 1) of every response curve.
double ResponseFrequency(int index);

// Sections in series: their magnitudes in dB add.
double ChainGainDb(std::span<const Biquad> chain, double frequency);
std::vector<ResponsePoint> ChainCurve(std::span<const Biquad> chain);

// The curve at the response points and also at each band's own frequency, in frequency order:
// a notch is a zero that falls between the points, so on the points alone it would read a few
// dB down instead of its true depth, and a narrow peak would lose its top.
std::vector<ResponsePoint> ChainCurveWithBands(std::span<const Biquad> chain,
                                               std::span<const EqBandRecord> bands);

// An equaliser's bands as a chain of sections, in band order.
std::vector<Biquad> EqualiserChain(std::span<const EqBandRecord> bands);

}  // namespace zell::eq
