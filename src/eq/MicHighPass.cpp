// SPDX-License-Identifier: GPL-3.0-or-later
#include "eq/MicHighPass.h"

#include <algorithm>

#include "eq/CrossoverShapes.h"
#include "eq/ResponseCurve.h"
#include "protocol/PositionScales.h"

namespace zell::eq {

// Builds the microphone's filter chain, with the high-pass section, when it is on, ahead of the
// equaliser's bands.
std::optional<Biquad> MicHighPassSection(std::uint16_t highPass, std::uint16_t minimumHighPass) {
    if (highPass == 0 || highPass < minimumHighPass) {
        return std::nullopt;
    }
    // Clamped only after the test for off, or a setting of 0 would be raised to the lower limit
    // and run as a filter.
    const int frequency = std::clamp<int>(highPass, MIC_MIN_HPF_RANGE.lower, MIC_HPF_MAX);
    return HighPassSection(frequency, MIC_HIGH_PASS_Q);
}

std::vector<Biquad> MicrophoneChain(const std::array<EqBandRecord, 5>& bands,
                                    std::uint16_t highPass, std::uint16_t minimumHighPass) {
    std::vector<Biquad> chain;
    if (const auto section = MicHighPassSection(highPass, minimumHighPass)) {
        chain.push_back(*section);
    }
    const std::vector<Biquad> equaliser = EqualiserChain(bands);
    chain.insert(chain.end(), equaliser.begin(), equaliser.end());
    return chain;
}

}  // namespace zell::eq
