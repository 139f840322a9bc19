// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/VolumeTaper.h"

#include <algorithm>
#include <cmath>

namespace zell {

int PositionToVolumeCode(int position) {
    position = std::clamp(position, VOLUME_POSITION_MIN, VOLUME_POSITION_MAX);
    const bool cut = position <= VOLUME_POSITION_ZERO_DB;
    const double d = cut ? position : 2 * VOLUME_POSITION_ZERO_DB - position;
    // L is the gain's exponent of ten, so the level in half-dB steps is 40 L.
    const double exponent = VOLUME_TAPER_EXPONENT * std::log10(d / 8.0) - 7.0;
    const double halfDb = 40.0 * exponent;
    const double rounded = std::floor(0.5 - halfDb);
    return static_cast<int>(cut ? -rounded : rounded);
}

int VolumeCodeToPosition(int code) {
    if (code < VOLUME_CODE_MIN || code > VOLUME_CODE_MAX) {
        return -1;
    }
    if (code <= 0) {
        const double d = 8.0 * std::pow(10.0, (code / 40.0 + 7.0) / VOLUME_TAPER_EXPONENT);
        return static_cast<int>(std::floor(d + 0.5));
    }
    const double d = 8.0 * std::pow(10.0, (7.0 - code / 40.0) / VOLUME_TAPER_EXPONENT);
    return static_cast<int>(std::floor(0.5 - (d - 2.0 * VOLUME_POSITION_ZERO_DB)));
}

int SliderPositionForLevel(int code, int lowest, int highest) {
    const int position = VolumeCodeToPosition(code);
    if (position == -1) {
        return code > 0 ? highest : lowest;
    }
    return std::clamp(position, lowest, highest);
}

int SliderPagePosition(int position, int direction, int lowest, int highest) {
    const int code = std::clamp(PositionToVolumeCode(position) + direction * VOLUME_PAGE_STEP_CODES,
                                VOLUME_CODE_MIN, VOLUME_CODE_MAX);
    return std::clamp(VolumeCodeToPosition(code), lowest, highest);
}

int SliderStepPosition(int position, int direction, int lowest, int highest) {
    const int code = PositionToVolumeCode(position);
    for (int next = position + direction; next >= lowest && next <= highest; next += direction) {
        const int nextCode = PositionToVolumeCode(next);
        if (nextCode == code) {
            continue;
        }
        // Several positions share a level; the one the level itself maps to is where the slider
        // would show it after reading it back, as long as it lies on this side and in range.
        const int shown = VolumeCodeToPosition(nextCode);
        const bool onThisSide = (shown - position) * direction > 0;
        return onThisSide && shown >= lowest && shown <= highest ? shown : next;
    }
    return position;
}

}  // namespace zell
