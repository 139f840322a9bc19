// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Reading and writing the values that verbs take and print.
namespace zell::cli {

// A whole number from `low` to `high`, decimal or with a 0x prefix hexadecimal.
std::optional<std::uint32_t> ParseNumber(std::string_view text, std::uint32_t low,
                                         std::uint32_t high);

// Bytes written as pairs of hexadecimal digits ("0c00"); nothing for an odd count, a
// character that is no hexadecimal digit, or an empty text.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text);

// Lower-case hexadecimal digits, two per byte, no separators.
std::string HexBytes(std::span<const std::uint8_t> bytes);

}  // namespace zell::cli
