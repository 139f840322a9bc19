// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The pieces of a line of text that other programs write (measurements, filter sets): fields
// between separators, and plain decimal numbers.
namespace zell::eq {

// The fields of `line`, split at any run of the characters in `separators`; empty fields are
// dropped, so leading, trailing and repeated separators count as one.
std::vector<std::string_view> SplitFields(std::string_view line, std::string_view separators);

// A plain decimal number with an optional sign; no INF, NAN or hexadecimal forms, which no
// measurement or equaliser program writes.
std::optional<double> DecimalNumber(std::string_view text);

}  // namespace zell::eq
