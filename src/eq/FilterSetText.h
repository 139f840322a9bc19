// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Records.h"

// Filter sets in the text form room measurement and system-wide equaliser programs exchange:
//   Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41
// one filter per line (other lines, headings and "Preamp:" among them, are not filters), the
// types PK (also PEQ, Modal), LS/LSC and HS/HSC (with a Q, or "LS 6dB"/"LS 12dB" for a fixed
// slope), NO, LP/LPQ, HP/HPQ, BP and AP; "None" and OFF filters take no part.
namespace zell::eq {

enum class FilterShape {
    Peak,
    LowShelf,    // second order: Q given, or 0.707 for LS and "LS 12dB"
    HighShelf,   // second order, likewise
    LowShelf1,   // first order ("LS 6dB")
    HighShelf1,  // first order ("HS 6dB")
    Notch,
    LowPass,
    HighPass,
    BandPass,
    AllPass,
};

struct TextFilter {
    std::size_t line = 0;
    std::string number;  // as written after "Filter"
    FilterShape shape = FilterShape::Peak;
    double frequency = 1000.0;  // Hz
    double gainDb = 0.0;
    double q = 0.70710678118654752;
    bool qGiven = false;
};

enum class FilterSetProblem {
    None,
    UnknownType,   // a type this tool does not know
    MissingValue,  // Fc, Gain or Q without its number, or a number out of its sense
    NoFrequency,   // a filter that needs Fc has none
    Unreadable,    // a token that belongs nowhere in a filter line
    LineTooLong,
    TooManyFilters,
    NoFilters,
};

inline constexpr std::size_t FILTER_SET_MAX_FILTERS = 1000;

struct FilterSetRead {
    std::vector<TextFilter> filters;  // the ON filters that take part, in file order
    FilterSetProblem problem = FilterSetProblem::None;
    std::size_t line = 0;
    // A "Preamp: -3 dB" line: the bands have no overall level to hold it in.
    std::optional<double> preampDb;
};

FilterSetRead ReadFilterSet(std::string_view text);

// The amplifier's bands in the same form, one line each, numbered 1 to 5: a shelf as LSC/HSC
// with its Q, so that reading the text back gives the same bands.
std::string FilterSetText(const std::array<EqBandRecord, 5>& bands);

}  // namespace zell::eq
