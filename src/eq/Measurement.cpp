// SPDX-License-Identifier: GPL-3.0-or-later
#include "eq/Measurement.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace zell::eq {
namespace {

bool IsSeparator(char c) {
    return c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::vector<std::string_view> Columns(std::string_view line) {
    std::vector<std::string_view> columns;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSeparator(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsSeparator(line[i])) {
            ++i;
        }
        if (i > start) {
            columns.push_back(line.substr(start, i - start));
        }
    }
    return columns;
}

// A plain decimal number; no INF, NAN or hexadecimal forms, which no measurement program writes.
std::optional<double> Number(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool StartsLikeNumber(std::string_view column) {
    const char c = column.front();
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// One line of numbers onto the points; the problem with it, if any.
MeasurementProblem ReadPoint(const std::vector<std::string_view>& columns,
                             std::vector<MeasuredPoint>& points) {
    if (columns.size() < 2) {
        return Number(columns.front()) ? MeasurementProblem::TooFewColumns
                                       : MeasurementProblem::NotANumber;
    }
    if (columns.size() > 3) {
        return MeasurementProblem::TooManyColumns;
    }
    for (const std::string_view column : columns) {
        if (!Number(column)) {
            return MeasurementProblem::NotANumber;
        }
    }
    const double frequency = *Number(columns[0]);
    const double level = *Number(columns[1]);
    if (frequency <= 0.0) {
        return MeasurementProblem::FrequencyNotAbove0;
    }
    if (!points.empty() && frequency <= points.back().frequency) {
        return MeasurementProblem::FrequencyNotRising;
    }
    if (std::fabs(level) > MEASUREMENT_LEVEL_LIMIT_DB) {
        return MeasurementProblem::LevelOutOfRange;
    }
    if (points.size() == MEASUREMENT_MAX_POINTS) {
        return MeasurementProblem::TooManyPoints;
    }
    points.push_back({frequency, level});
    return MeasurementProblem::None;
}

bool IsComment(const std::vector<std::string_view>& columns) {
    return columns.empty() || columns.front().starts_with('*') || columns.front().starts_with('#');
}

}  // namespace

MeasurementRead ReadMeasurement(std::string_view text) {
    MeasurementRead read;
    bool headingAllowed = true;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.size() > MEASUREMENT_MAX_LINE_LENGTH) {
            return {{}, MeasurementProblem::LineTooLong, lineNumber};
        }
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) {  // a byte order mark
            line.remove_prefix(3);
        }
        const std::vector<std::string_view> columns = Columns(line);
        if (IsComment(columns)) {
            continue;
        }
        if (headingAllowed && !StartsLikeNumber(columns.front())) {
            headingAllowed = false;  // "Frequency,SPL" above the numbers
            continue;
        }
        headingAllowed = false;
        const MeasurementProblem problem = ReadPoint(columns, read.points);
        if (problem != MeasurementProblem::None) {
            return {{}, problem, lineNumber};
        }
    }
    if (read.points.size() < 2) {
        return {{}, MeasurementProblem::TooFewPoints, 0};
    }
    return read;
}

}  // namespace zell::eq
