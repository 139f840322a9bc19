// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <variant>

#include "ampmodel/AmpState.h"

// Where a report's payload lives in the amplifier state and how its bytes map onto it.
namespace zell::sim {

// A selector: reads give the current selection, writes outside 0..count-1 are refused.
struct SelectorField {
    std::uint8_t* value;
    int count;
};

// A value the amplifier reports but the user cannot change (firmware version, options).
struct ConstantField {
    std::array<std::uint8_t, 2> bytes;
};

// The reset and reboot commands: handled by the amplifier itself, never stored.
struct CommandField {};

using ReportField =
    std::variant<std::uint8_t*, std::int8_t*, std::uint16_t*, EqBand*, std::span<std::uint8_t>,
                 std::span<std::int8_t>, SelectorField, ConstantField, CommandField>;

// Writes the field's value as payload bytes into `out` (the report's payload length; multi-byte
// integers big-endian).
void EncodeField(const ReportField& field, std::span<std::uint8_t> out);

// Stores payload bytes into the field; false when the amplifier refuses the value (a selection
// out of range, a command). `in` holds at least the report's payload length.
bool DecodeField(const ReportField& field, std::span<const std::uint8_t> in);

}  // namespace zell::sim
