// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "eq/Biquad.h"
#include "protocol/Records.h"

// The microphone channel's high-pass filter, which runs ahead of its equaliser. The amplifier does
// not say the filter's shape; the curves assume a second-order Butterworth high-pass (Q 0.707,
// -3 dB at the set frequency, 12 dB per octave below it), the common choice for a rumble filter.
namespace zell::eq {

inline constexpr double MIC_HIGH_PASS_Q = 0.70710678118654752;

// The filter as the amplifier runs it: none when it is off, that is 0 or below the lowest
// frequency the user may choose, as Microphone Setup shows "Off" for both.
std::optional<Biquad> MicHighPassSection(std::uint16_t highPass, std::uint16_t minimumHighPass);

// The microphone's chain: its high-pass (when on), then its five bands.
std::vector<Biquad> MicrophoneChain(const std::array<EqBandRecord, 5>& bands,
                                    std::uint16_t highPass, std::uint16_t minimumHighPass);

}  // namespace zell::eq
