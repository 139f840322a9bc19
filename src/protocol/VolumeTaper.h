// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The volume taper: how a volume slider position (0 dB at 664, mirror-symmetric about it)
// becomes a half-dB level code and back.
namespace zell {

inline constexpr double VOLUME_TAPER_EXPONENT = 3.6477332;
inline constexpr int VOLUME_POSITION_ZERO_DB = 664;
inline constexpr int VOLUME_POSITION_MIN = 1;
inline constexpr int VOLUME_POSITION_MAX = 1327;
inline constexpr int VOLUME_CODE_MIN = -128;
inline constexpr int VOLUME_CODE_MAX = 48;

// The half-dB code of a slider position. The taper is defined for positions 1..1327; positions
// outside it are taken as the nearest end (the logarithm has no value at 0 and beyond).
int PositionToVolumeCode(int position);

// The slider position of a half-dB code; -1 for a code outside -128..+48.
int VolumeCodeToPosition(int code);

// The position a volume slider whose positions run from `lowest` to `highest` shows for a level
// code read from the amplifier. A code beyond the slider's ends shows at the nearest end: a
// level louder than the slider goes (or above the whole taper) at the top, never as silence,
// so that it is not written back as silence when the slider's row is next written.
int SliderPositionForLevel(int code, int lowest, int highest);

// A page step of a volume slider (Page Up, Page Down) changes the level by 6 dB.
inline constexpr int VOLUME_PAGE_STEP_CODES = 12;

// Where a page step in `direction` (+1 up, -1 down) takes a volume slider whose positions run
// from `lowest` to `highest`: the position of the level 6 dB above or below the one at
// `position`, at most to the slider's ends. From -INF a step up goes to -58 dB.
int SliderPagePosition(int position, int direction, int lowest, int highest);

// Where an arrow key in `direction` takes a volume slider whose positions run from `lowest` to
// `highest`: the next position whose level differs from the one at `position` (half a decibel
// where the taper is fine, the next level it has where it is coarse), shown where a level read
// from the amplifier would show. `position` itself when no other level lies that way.
int SliderStepPosition(int position, int direction, int lowest, int highest);

}  // namespace zell
