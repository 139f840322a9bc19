// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zell {
namespace {

// Parses and formats numbers by rules fixed in the code, independent of the locale. Both readers
// skip blanks, note the sign, find where the number ends with the Skip helpers, and give just that
// span to std::from_chars. FormatScaled goes the other way with integer arithmetic, so no rounding
// takes place. EqualsIgnoringCase folds ASCII letters through ToLower and leaves other characters
// as they are.
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr char ToLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsBlank(text[pos])) {
        ++pos;
    }
    return pos;
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

// The end of an exponent starting at `pos` ('e', optional sign, digits), or `pos` itself when
// no complete exponent stands there ("1e" and "1e+" read as 1).
std::size_t ExponentEnd(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || ToLower(text[pos]) != 'e') {
        return pos;
    }
    std::size_t digits = pos + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
        ++digits;
    }
    const std::size_t end = SkipDigits(text, digits);
    return end > digits ? end : pos;
}

}  // namespace

std::optional<int> ReadLeadingInteger(std::string_view text) {
    std::size_t pos = SkipBlanks(text, 0);
    const bool negative = pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    const std::size_t end = SkipDigits(text, pos);
    // No digit follows the blanks and sign, as in "", "-" or "+ 5".
    if (end == pos) {
        return std::nullopt;
    }
    // Read with the sign so that the most negative int still fits.
    std::string digits = negative ? "-" : "";
    // A '+' is left out because from_chars does not accept one.
    digits.append(text.substr(pos, end - pos));
    int value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ReadLeadingDecimal(std::string_view text) {
    std::size_t pos = SkipBlanks(text, 0);
    const bool negative = pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    const std::size_t integerEnd = SkipDigits(text, pos);
    std::size_t end = integerEnd;
    if (end < text.size() && text[end] == '.') {
        end = SkipDigits(text, end + 1);
    }
    // A digit on either side of the point is enough: "5." passes by the first test, ".5" by the
    // second because `end` is two past `integerEnd`. A lone "." fails both.
    const bool hasDigits = integerEnd > pos || end > integerEnd + 1;
    if (!hasDigits) {
        return std::nullopt;
    }
    end = ExponentEnd(text, end);
    double value = 0;
    // The span starts after the sign, which is applied on return. Since it was cut to digits,
    // point and exponent, from_chars never sees words such as "inf".
    const auto result = std::from_chars(text.data() + pos, text.data() + end, value);
    if (result.ec != std::errc{} || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::string FormatScaled(long long value, int decimals, bool plusSign) {
    long long divisor = 1;
    // `decimals` must not exceed 18, since 10^19 does not fit a long long. Zero leaves the divisor
    // at 1, and no point is written.
    for (int i = 0; i < decimals; ++i) {
        divisor *= 10;
    }
    // Negating in unsigned arithmetic also handles the most negative long long, whose magnitude
    // has no signed form.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    std::string text = value < 0 ? "-" : (plusSign ? "+" : "");
    text += std::to_string(magnitude / divisor);
    if (decimals > 0) {
        const std::string fraction = std::to_string(magnitude % divisor);
        text += '.';
        // The remainder loses its leading zeros as text and gets them back here: -405 with two
        // decimals splits into 4 and 5, padded to "-4.05". The separately written sign keeps the
        // minus in "-0.05".
        text.append(decimals - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ToLower(text[i]) != ToLower(word[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace zell
