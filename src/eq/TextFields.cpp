// SPDX-License-Identifier: GPL-3.0-or-later
#include "eq/TextFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace zell::eq {

// Neither function copies text or consults the locale: one cuts a line into views, the other turns
// a whole field into a finite double. The views point into the caller's text, which must outlive
// them.
std::vector<std::string_view> SplitFields(std::string_view line, std::string_view separators) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        i = line.find_first_not_of(separators, i);
        if (i == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find_first_of(separators, i), line.size());
        fields.push_back(line.substr(i, end - i));
        i = end;
    }
    return fields;
}

std::optional<double> DecimalNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The number must use up the whole text: "12dB" stops at 'd' and gives nothing. from_chars
    // accepts "inf" and "nan", hence the finite check.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace zell::eq
