// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "eq/BandFit.h"
#include "eq/Biquad.h"
#include "eq/FilterSetText.h"

// A filter set brought onto the amplifier's five bands: exactly, after rounding to the bands'
// steps, when the amplifier has a band for every filter; otherwise fitted as a curve.
namespace zell::eq {

// One value the bands hold rounded: "Q" 1.41 held as 1.4.
struct Rounding {
    std::string filter;  // the filter's number as the file wrote it
    std::string value;   // "Fc", "Gain" or "Q"
    double written;
    double held;
};

// Why a set could not be held exactly.
enum class NotHeld {
    Held,
    TooManyFilters,  // more than five
    TypeLacking,     // a first-order shelf, pass filter, or a shelf of another Q
    RangeLacking,    // a frequency, Q or gain beyond the bands' ranges
};

struct HeldFilterSet {
    FittedBands bands{};
    NotHeld notHeld = NotHeld::Held;
    std::string firstFilterNotHeld;   // for TypeLacking and RangeLacking
    std::vector<Rounding> roundings;  // when held
    FitError error;                   // when fitted: the bands against the set's curve
};

HeldFilterSet HoldFilterSet(std::span<const TextFilter> filters);

// The section a filter would run as (second-order shapes, first-order shelves, pass filters).
Biquad FilterSection(const TextFilter& filter);

}  // namespace zell::eq
