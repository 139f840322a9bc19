// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/ValueText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "protocol/Channels.h"
#include "protocol/NumberText.h"
#include "protocol/VolumeTaper.h"

namespace zell {
namespace {

constexpr double DECIMAL_INPUT_SLACK = 0.0001;

// Cuts toward zero; a value beyond what an int holds is no value.
std::optional<int> Truncate(double value) {
    if (!(std::fabs(value) < 2147483648.0)) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// scale × v pushed away from zero by the slack, then cut toward zero.
std::optional<int> ScaleDecimal(std::optional<double> v, double scale) {
    if (!v) {
        return std::nullopt;
    }
    const double slack = *v >= 0 ? DECIMAL_INPUT_SLACK : -DECIMAL_INPUT_SLACK;
    return Truncate(scale * *v + slack);
}

std::optional<int> ParseLevel(std::string_view text) {
    if (EqualsIgnoringCase(text, "-inf")) {
        return ScaleDecimal(-64.0, 2.0);
    }
    return ScaleDecimal(ReadLeadingDecimal(text), 2.0);
}

// How many positions make one unit of the text's number: tenths of Q, half dB, hundredths of
// a millisecond.
double PositionsPerUnit(ValueKind kind) {
    switch (kind) {
        case ValueKind::Q:
            return 10.0;
        case ValueKind::dB:
        case ValueKind::dBSlider:
            return 2.0;
        case ValueKind::ms:
            return 100.0;
        case ValueKind::Hz:
        case ValueKind::OffHz:
            break;
    }
    return 1.0;
}

std::string HzText(int value) {
    return std::to_string(value) + " Hz";
}

}  // namespace

std::string FormatLevelText(int code) {
    if (code == LEVEL_CODE_MINUS_INF) {
        return "-INF dB";
    }
    return FormatScaled(code * 5LL, 1, true) + " dB";
}

std::string FormatValueText(ValueKind kind, int position, int lowerBound) {
    if (kind == ValueKind::dBSlider) {
        // Beyond the sliders' ranges the taper leaves the signed 8-bit code; show the nearest
        // level it can hold (silence on the left) rather than a wrapped one.
        return FormatLevelText(std::clamp(PositionToVolumeCode(position), LEVEL_CODE_MINUS_INF,
                                          static_cast<int>(INT8_MAX)));
    }
    const int value = static_cast<std::int16_t>(position);
    switch (kind) {
        case ValueKind::Hz:
            return HzText(value);
        case ValueKind::Q:
            return FormatScaled(value, 1, false);
        case ValueKind::dB:
            return FormatLevelText(value);
        case ValueKind::ms:
            return FormatScaled(value, 2, false) + " ms";
        case ValueKind::OffHz:
            return value == static_cast<std::int16_t>(lowerBound) ? "Off" : HzText(value);
        case ValueKind::dBSlider:
            break;
    }
    return "???";
}

double ValueNumber(ValueKind kind, int position) {
    if (kind == ValueKind::dBSlider) {
        const int code = std::clamp(PositionToVolumeCode(position), LEVEL_CODE_MINUS_INF,
                                    static_cast<int>(INT8_MAX));
        return code / 2.0;
    }
    // Divided rather than multiplied by the step, so 7 tenths read as 0.7 exactly as shown.
    return static_cast<std::int16_t>(position) / PositionsPerUnit(kind);
}

double ValueNumberStep(ValueKind kind) {
    return 1.0 / PositionsPerUnit(kind);
}

std::optional<int> ParseValueText(ValueKind kind, std::string_view text, int offValue) {
    switch (kind) {
        case ValueKind::Hz:
            return ReadLeadingInteger(text);
        case ValueKind::Q:
            return ScaleDecimal(ReadLeadingDecimal(text), 10.0);
        case ValueKind::dB:
        case ValueKind::dBSlider:
            return ParseLevel(text);
        case ValueKind::ms: {
            // The slack is added whatever the sign, so "-0.01" reads as 0.
            const std::optional<double> v = ReadLeadingDecimal(text);
            return v ? Truncate(100.0 * *v + DECIMAL_INPUT_SLACK) : std::nullopt;
        }
        case ValueKind::OffHz:
            if (EqualsIgnoringCase(text, "off")) {
                return offValue;
            }
            return ReadLeadingInteger(text);
    }
    return std::nullopt;
}

std::optional<int> AcceptValue(ValueKind kind, int value, PositionRange companion) {
    if (kind != ValueKind::dBSlider) {
        if (value < companion.lower || value > companion.upper) {
            return std::nullopt;
        }
        return value;
    }
    const int position = VolumeCodeToPosition(value);
    if (position == -1) {
        return std::nullopt;
    }
    return std::clamp(position, companion.lower, companion.upper);
}

std::optional<int> CommitValue(ValueKind kind, std::string_view text, PositionRange companion,
                               int offValue) {
    const std::optional<int> value = ParseValueText(kind, text, offValue);
    if (!value) {
        return std::nullopt;
    }
    return AcceptValue(kind, *value, companion);
}

}  // namespace zell
