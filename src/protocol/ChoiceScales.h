// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// The drop-down lists whose entry index is the code sent to the amplifier.
namespace zell {

inline constexpr std::array<std::string_view, 4> EQ_TYPE_NAMES{
    "Low Shelf",
    "Peak/Dip",
    "High Shelf",
    "Notch",
};

inline constexpr std::array<std::string_view, 6> MIC_GAIN_NAMES{
    "+8 dB", "+11 dB", "+14 dB", "+17 dB", "+20 dB", "+23 dB",
};

inline constexpr std::array<std::string_view, 3> CROSSOVER_TYPE_NAMES{
    "Butterworth",
    "Linkwitz/Riley",
    "Bessel",
};

}  // namespace zell
