// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>

#include "protocol/ValueText.h"
#include "protocol/VolumeTaper.h"

// The window's controls hold a value as a slider or spinner position, and that position is what
// the window shows and writes back. zellctl shows and writes what those controls would.
namespace zell::cli {

inline constexpr PositionRange MASTER_VOLUME_SLIDER{MASTER_VOLUME_POSITION_MIN,
                                                    MASTER_VOLUME_POSITION_MAX};
inline constexpr PositionRange INPUT_VOLUME_SLIDER{INPUT_VOLUME_POSITION_MIN,
                                                   INPUT_VOLUME_POSITION_MAX};

// The position a spinner takes for a value read: brought into its range.
constexpr int SpinnerPosition(int value, PositionRange range) {
    return std::clamp(value, range.lower, range.upper);
}

// The position a volume slider takes for a level code read, as the window's slider takes it.
inline int SliderPosition(int code, PositionRange range) {
    return SliderPositionForLevel(code, range.lower, range.upper);
}

// The level code a volume slider writes at `position`.
inline std::int8_t SliderCode(int position) {
    return static_cast<std::int8_t>(PositionToVolumeCode(position));
}

// The level a slider shows, and writes back, for a level code read.
inline std::int8_t LevelAsShown(int code, PositionRange range) {
    return SliderCode(SliderPosition(code, range));
}

}  // namespace zell::cli
