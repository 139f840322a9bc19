// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers in the texts of value edits. They are always written and read with '.' as the decimal
// point, whatever the user's locale, because the texts are the tool's own fixed forms ("+6.0 dB",
// "42.50 ms"); so nothing here goes through printf, scanf or strtod, which follow LC_NUMERIC.
//
// A number too large for its destination (an int, or a double for decimal numbers: "4294967396",
// "99999999999999999999" as an int, "1e400") is no number at all: it is rejected, never wrapped
// or saturated into a value that looks valid. Decimal numbers too small for a double ("1e-400")
// are rejected the same way.
namespace zell {

// Reads the start of `text` as C's "%d" conversion: optional leading blanks, an optional sign,
// decimal digits; whatever follows is ignored ("100 Hz" reads as 100).
std::optional<int> ReadLeadingInteger(std::string_view text);

// Reads the start of `text` as C's "%lf" conversion, decimal forms only: optional leading blanks,
// an optional sign, digits with an optional decimal point (at least one digit), an optional
// exponent; whatever follows is ignored. The words INF and NAN and hexadecimal forms are not
// numbers here ("0x10" reads as 0).
std::optional<double> ReadLeadingDecimal(std::string_view text);

// value / 10^decimals with exactly `decimals` digits after the point, like "%.*f" of that
// quotient; `plusSign` writes '+' before values that are not negative, like "%+.*f".
std::string FormatScaled(long long value, int decimals, bool plusSign);

// Whether `text` equals `word` without regard to ASCII case.
bool EqualsIgnoringCase(std::string_view text, std::string_view word);

}  // namespace zell
