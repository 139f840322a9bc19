// SPDX-License-Identifier: GPL-3.0-or-later
// Any text may be typed into a value edit. The input chooses the edit's kind and its companion's
// range, the rest is the text. What is accepted must lie in the range, the numbers must read as
// the C library reads them, and every text a control shows must read back as its own value.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "protocol/NumberText.h"
#include "protocol/ValueText.h"

using namespace zell;
using fuzz::Require;

namespace {

constexpr ValueKind KINDS[] = {ValueKind::Hz,       ValueKind::Q,  ValueKind::dB,
                               ValueKind::dBSlider, ValueKind::ms, ValueKind::OffHz};

std::int16_t Int16(const std::uint8_t* bytes) {
    return static_cast<std::int16_t>((bytes[0] << 8) | bytes[1]);
}

// The prefix strtod would read holds only what the tool's own forms can hold: digits, a point,
// an exponent and signs (no INF, NAN or hexadecimal forms).
bool PlainDecimalPrefix(const std::string& text, std::size_t length) {
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length),
                       [](char c) {
                           return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' ||
                                  c == '+' || c == '-' || c == ' ' || (c >= '\t' && c <= '\r');
                       });
}

// The readers against the C library in the "C" locale, wherever the C library gives a value
// without a range error.
void CompareWithCLibrary(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const long integer = std::strtol(text.c_str(), &end, 10);
    const bool integerRead = end != text.c_str();
    const std::optional<int> ours = ReadLeadingInteger(text);
    if (!integerRead) {
        Require(!ours, "no digits, no integer");
    } else if (errno == 0 && integer >= INT_MIN && integer <= INT_MAX) {
        Require(ours == static_cast<int>(integer), "integers read as strtol reads them");
    } else {
        Require(!ours, "an integer too large for an int is no number");
    }

    errno = 0;
    const double decimal = std::strtod(text.c_str(), &end);
    const auto consumed = static_cast<std::size_t>(end - text.c_str());
    if (errno == 0 && PlainDecimalPrefix(text, consumed)) {
        const std::optional<double> oursDecimal = ReadLeadingDecimal(text);
        Require(consumed == 0 ? !oursDecimal : oursDecimal == decimal,
                "decimals read as strtod reads them");
    }
}

// A position the control can hold, shown as text and typed back, ends where it was; a volume
// slider ends at a position that shows the same text. Silence on a dB spinner shows "-INF dB",
// which reads as no number, and delays below zero do not exist.
void CheckRoundTrip(ValueKind kind, int position, PositionRange range) {
    const std::string shown = FormatValueText(kind, position, range.lower);
    const std::optional<int> back = CommitValue(kind, shown, range, range.lower);
    if (kind == ValueKind::dBSlider) {
        Require(!back || FormatValueText(kind, *back, range.lower) == shown,
                "a slider's text typed back shows the same level");
        return;
    }
    if ((kind == ValueKind::dB && position == -128) || (kind == ValueKind::ms && position < 0)) {
        return;
    }
    Require(back == position, "a spinner's text typed back gives its position");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 7) {
        return 0;
    }
    const ValueKind kind = KINDS[data[0] % std::size(KINDS)];
    const std::int16_t a = Int16(data + 1);
    const std::int16_t b = Int16(data + 3);
    const PositionRange range{std::min(a, b), std::max(a, b)};
    const int position =
        range.lower + static_cast<std::uint16_t>(Int16(data + 5)) % (range.upper - range.lower + 1);
    const std::string text(reinterpret_cast<const char*>(data + 7), size - 7);

    const std::optional<int> parsed = ParseValueText(kind, text, range.lower);
    const std::optional<int> committed = CommitValue(kind, text, range, range.lower);
    Require(!committed || parsed, "only a parsed value is accepted");
    if (committed) {
        Require(*committed >= range.lower && *committed <= range.upper,
                "an accepted value lies in the companion's range");
        Require(kind == ValueKind::dBSlider || *committed == *parsed,
                "a spinner takes the value as typed, never clamped");
    }
    if (text.find('\0') == std::string::npos) {
        CompareWithCLibrary(text);
    }
    CheckRoundTrip(kind, position, range);
    return 0;
}
