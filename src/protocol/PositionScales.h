// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "protocol/VolumeTaper.h"

// The positions of the windows' sliders and spinners: their ranges, where the volume sliders
// start and carry their tick marks, and the position a spinner takes for a value read from the
// amplifier (a volume slider's is SliderPositionForLevel, beside the taper).
// The window sets its controls from here, and zellctl shows and writes what those controls
// would.
namespace zell {

// Inclusive range of a slider's or spinner's positions.
struct PositionRange {
    int lower = 0;
    int upper = 0;
};

// Volume sliders: positions of the taper. The master slider ends at 0 dB, the input sliders
// at +6 dB.
inline constexpr PositionRange MASTER_VOLUME_SLIDER_RANGE{88, 664};
inline constexpr int MASTER_VOLUME_START_POSITION = 455;  // -12 dB
// Under the scale labels "0", "-6", "-12", "-24", "-36" and "-INF".
inline constexpr std::array<int, 6> MASTER_VOLUME_TICKS{664, 549, 455, 311, 213, 88};
inline constexpr PositionRange INPUT_VOLUME_SLIDER_RANGE{88, 779};
inline constexpr int INPUT_VOLUME_START_POSITION = INPUT_VOLUME_SLIDER_RANGE.lower;  // -INF

// Spinners: the position is the amplifier's code itself.
inline constexpr PositionRange EQ_FREQUENCY_RANGE{20, 20000};
inline constexpr PositionRange EQ_Q_RANGE{1, 100};
inline constexpr PositionRange EQ_GAIN_RANGE{-24, 24};
inline constexpr PositionRange DELAY_RANGE{0, 4250};
inline constexpr PositionRange SUBWOOFER_LEVEL_RANGE{-24, 24};
inline constexpr PositionRange LIMITER_RANGE{-128, 0};
inline constexpr PositionRange CROSSOVER_FREQUENCY_RANGE{20, 20000};
inline constexpr PositionRange MIC_MIN_HPF_RANGE{20, 20000};
inline constexpr int MIC_HPF_MAX = 20000;

// The position a spinner takes for a value: brought into its range.
constexpr int SpinnerPosition(int value, PositionRange range) {
    return std::clamp(value, range.lower, range.upper);
}

// The level code a volume slider writes at `position`.
inline std::int8_t VolumeSliderCode(int position) {
    return static_cast<std::int8_t>(PositionToVolumeCode(position));
}

}  // namespace zell
