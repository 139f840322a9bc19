// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/Reports.h"

#include <algorithm>

namespace zell::report {

// Looks up a catalogue row by number or by name with a linear scan, returning a pointer into the
// static CATALOGUE that callers must not free.
const ReportInfo* FindReport(std::uint8_t id) {
    const auto* found = std::find_if(CATALOGUE.begin(), CATALOGUE.end(),
                                     [id](const ReportInfo& r) { return r.id == id; });
    return found != CATALOGUE.end() ? found : nullptr;
}

// The match is exact and case-sensitive.
const ReportInfo* FindReport(std::string_view name) {
    const auto* found = std::find_if(CATALOGUE.begin(), CATALOGUE.end(),
                                     [name](const ReportInfo& r) { return r.name == name; });
    return found != CATALOGUE.end() ? found : nullptr;
}

}  // namespace zell::report
