// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "protocol/PositionScales.h"
#include "protocol/VolumeTaper.h"

// The window's controls hold a value as a slider or spinner position, and that position is what
// the window shows and writes back. zellctl shows and writes what those controls would; the
// positions themselves come from the protocol library, as the window's do.
namespace zell::cli {

// The level a slider shows, and writes back, for a level code read.
inline std::int8_t LevelAsShown(int code, PositionRange range) {
    return VolumeSliderCode(SliderPositionForLevel(code, range.lower, range.upper));
}

}  // namespace zell::cli
