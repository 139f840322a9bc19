// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "eq/BandShapes.h"

// Bands written as the tests think of them, and their level at one frequency.
namespace zell::eq {

inline constexpr double NYQUIST = ASSUMED_SAMPLE_RATE / 2.0;
inline constexpr double EXACT = 1e-9;  // dB

enum BandType : std::uint8_t { LowShelf = 0, PeakDip = 1, HighShelf = 2, Notch = 3 };

inline EqBandRecord Band(std::uint8_t type, std::uint16_t frequency, std::uint8_t q,
                         std::int8_t gain) {
    return {type, gain, q, frequency};
}

inline double GainAt(const EqBandRecord& band, double frequency) {
    return MagnitudeDb(BandSection(band), frequency);
}

}  // namespace zell::eq
