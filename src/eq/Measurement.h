// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// A measured frequency response, as a room measurement program exports it: REW's text export
// (comment lines starting with '*', then frequency, SPL and optionally phase on each line) or a
// plain table of frequency and level, its columns split by commas, semicolons, tabs or blanks,
// with at most one heading line above the numbers. Lines starting with '#' are comments too.
namespace zell::eq {

struct MeasuredPoint {
    double frequency;  // Hz
    double levelDb;
};

enum class MeasurementProblem {
    None,
    NotANumber,          // a column that does not read as a finite number
    TooFewColumns,       // a line with only one number
    TooManyColumns,      // more than frequency, level and phase
    FrequencyNotAbove0,  // 0 Hz or below
    FrequencyNotRising,  // not above the line before it
    LevelOutOfRange,     // beyond MEASUREMENT_LEVEL_LIMIT_DB
    LineTooLong,
    TooManyPoints,
    TooFewPoints,  // fewer than two: nothing to draw a curve through
};

// Bounds that keep a hostile or broken file from costing memory or time.
inline constexpr std::size_t MEASUREMENT_MAX_POINTS = 200000;
inline constexpr std::size_t MEASUREMENT_MAX_LINE_LENGTH = 4096;
inline constexpr double MEASUREMENT_LEVEL_LIMIT_DB = 1000.0;

struct MeasurementRead {
    std::vector<MeasuredPoint> points;  // rising in frequency; empty unless problem is None
    MeasurementProblem problem = MeasurementProblem::None;
    std::size_t line = 0;  // 1-based line of the problem; 0 for one of the whole file
};

MeasurementRead ReadMeasurement(std::string_view text);

}  // namespace zell::eq
