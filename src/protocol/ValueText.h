// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/PositionScales.h"

// The text forms of value controls: what an edit shows for its slider's or spinner's position,
// and how typed text becomes a new position. The windows' UpdateValueText and CommitValueText
// are thin wrappers around FormatValueText and CommitValue.
namespace zell {

// How a value control shows and reads its value.
enum class ValueKind {
    Hz,        // "%d Hz"
    Q,         // "%.1f" of tenths
    dB,        // half-dB code on a spinner: "-INF dB" or "%+.1f dB"
    dBSlider,  // volume slider: the position goes through the taper first
    ms,        // "%.2f ms" of hundredths
    OffHz,     // microphone high-pass: "Off" at the spinner's lower bound, else "%d Hz"
};

// "-INF dB" for -128, otherwise "%+.1f dB" of code / 2 (0 shows as "+0.0 dB").
std::string FormatLevelText(int code);

// The edit text for a control of `kind` at `position`. A dB slider shows the level of the code
// its position converts to; a spinner shows its position read as a signed 16-bit number.
// `lowerBound` is the spinner's lower bound, used by the Off/Hz kind only.
std::string FormatValueText(ValueKind kind, int position, int lowerBound = 0);

// The number the edit's text shows for a control of `kind` at `position`, in the text's own
// unit (dB, Hz, the Q itself, ms): the control's value as assistive technology reads and sets
// it. "-INF dB" reads as -64 and "Off" as its position's number, the numbers that, typed into
// the edit, give the same position back.
double ValueNumber(ValueKind kind, int position);

// How much that number changes with one position of a spinner (a dB slider's taper changes it
// by at least this much).
double ValueNumberStep(ValueKind kind);

// The candidate value typed text stands for, or nothing when it holds no number. Decimal
// quantities are cut toward zero after adding 0.0001 in the direction of the sign, which absorbs
// the binary error of decimal input (10.05 is 100 tenths, not 100.4999...). `offValue` is what
// "off" means for the Off/Hz kind (the minimum high-pass frequency minus one).
std::optional<int> ParseValueText(ValueKind kind, std::string_view text, int offValue = 0);

// The position a typed value moves its companion to, or nothing when the value is dropped.
// Spinners accept only values inside their range and are never clamped; a dB slider accepts any
// code of the taper (-128..+48) and clamps its position into the slider's range.
std::optional<int> AcceptValue(ValueKind kind, int value, PositionRange companion);

// ParseValueText, then AcceptValue.
std::optional<int> CommitValue(ValueKind kind, std::string_view text, PositionRange companion,
                               int offValue = 0);

}  // namespace zell
