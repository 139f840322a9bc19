// SPDX-License-Identifier: GPL-3.0-or-later
#include "eq/Measurement.h"

#include <cmath>
#include <optional>

#include "eq/TextFields.h"

namespace zell::eq {
namespace {

// Columns are separated by commas, semicolons or blanks, as spreadsheets and analysers write them.
std::vector<std::string_view> Columns(std::string_view line) {
    // Parses an exported frequency response into points that rise in frequency. ReadMeasurement
    // cuts the text into lines, skips comments and at most one heading, and hands the columns of
    // the others to ReadPoint, which checks them and appends a point. The first problem ends the
    // read with an empty point list and the line's number.
    return SplitFields(line, ",; \t\v\f");
}

// Needs a column that is not empty. Only the first character counts, so "1abc" is reported as a
// bad number, not skipped as a heading.
bool StartsLikeNumber(std::string_view column) {
    const char c = column.front();
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// One line of numbers onto the points; the problem with it, if any.
MeasurementProblem ReadPoint(const std::vector<std::string_view>& columns,
                             std::vector<MeasuredPoint>& points) {
    if (columns.size() < 2) {
        return DecimalNumber(columns.front()) ? MeasurementProblem::TooFewColumns
                                              : MeasurementProblem::NotANumber;
    }
    if (columns.size() > 3) {
        return MeasurementProblem::TooManyColumns;
    }
    // The third column is checked too, though its value is not kept. The dereferences below rely
    // on this loop.
    for (const std::string_view column : columns) {
        if (!DecimalNumber(column)) {
            return MeasurementProblem::NotANumber;
        }
    }
    const double frequency = *DecimalNumber(columns[0]);
    const double level = *DecimalNumber(columns[1]);
    if (frequency <= 0.0) {
        return MeasurementProblem::FrequencyNotAbove0;
    }
    // Equal frequencies are refused as well, so neighbouring points have a span to interpolate
    // over.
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
    // The test for empty must come first, since front() needs a column.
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
        // Left in place, the mark would make a first line of numbers look like a heading, and its
        // point would be lost without a word.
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
        // Once a line of numbers has been met, later text is a problem, not a heading.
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
