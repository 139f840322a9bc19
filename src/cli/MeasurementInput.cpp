// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/MeasurementInput.h"

#include <QtGlobal>
#include <array>
#include <charconv>

#include "eq/Measurement.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {
namespace {

using eq::MeasurementProblem;

// Ties one parse problem to its message. The text is the untranslated literal, marked for the
// catalogue here and looked up through Tr only when the message is needed.
struct ProblemText {
    MeasurementProblem problem;
    const char* text;  // %1 the file, %2 the line
};

// ReadMeasurementLevels searches this table by problem, not by position, so the rows may stand in
// any order. It leaves the reason untouched when no row fits, so a new problem needs a row here
// and a larger array size.
constexpr std::array<ProblemText, 9> PROBLEM_TEXTS{{
    {MeasurementProblem::NotANumber,
     QT_TRANSLATE_NOOP("zellctl",
                       "%1, line %2: expected numbers (frequency in Hz, level in dB, "
                       "optionally phase)")},
    {MeasurementProblem::TooFewColumns,
     QT_TRANSLATE_NOOP("zellctl", "%1, line %2: a frequency without a level")},
    {MeasurementProblem::TooManyColumns,
     QT_TRANSLATE_NOOP("zellctl", "%1, line %2: more columns than frequency, level and phase")},
    {MeasurementProblem::FrequencyNotAbove0,
     QT_TRANSLATE_NOOP("zellctl", "%1, line %2: the frequency must be above 0 Hz")},
    {MeasurementProblem::FrequencyNotRising,
     QT_TRANSLATE_NOOP("zellctl", "%1, line %2: the frequency must rise from line to line")},
    {MeasurementProblem::LevelOutOfRange,
     QT_TRANSLATE_NOOP("zellctl", "%1, line %2: the level is no measured level")},
    {MeasurementProblem::LineTooLong, QT_TRANSLATE_NOOP("zellctl", "%1, line %2: line too long")},
    {MeasurementProblem::TooManyPoints,
     QT_TRANSLATE_NOOP("zellctl", "%1, line %2: too many points")},
    {MeasurementProblem::TooFewPoints,
     QT_TRANSLATE_NOOP("zellctl", "%1: no measurement (fewer than two frequencies)")},
}};

}  // namespace

namespace {

// Reads the whole text as one plain decimal. The fixed format takes no exponent, so "1e3" stops at
// the "e" and is refused, and the result does not depend on the locale.
std::optional<double> Hertz(std::string_view text) {
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // Both tests are needed: an empty text gives an error, while "62.5x" converts without one but
    // leaves the "x" unread.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string HertzText(double frequency) {
    // The shortest form of a double takes at most 24 characters, so the conversion always fits.
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), frequency);
    // to_chars writes no terminating zero; the end of the text is known only from the returned
    // pointer.
    return {text.data(), result.ptr};
}

std::optional<std::vector<double>> ReadMeasurementLevels(const Catalogue& texts,
                                                         const std::string& path,
                                                         eq::FrequencyRange range,
                                                         std::string& reason) {
    std::string content;
    // ReadSmallFile has already set the reason when it fails, so it goes to the caller as it is.
    if (!ReadSmallFile(texts, path, content, reason)) {
        return std::nullopt;
    }
    const eq::MeasurementRead read = eq::ReadMeasurement(content);
    if (read.problem != MeasurementProblem::None) {
        for (const ProblemText& row : PROBLEM_TEXTS) {
            if (row.problem == read.problem) {
                // A problem of the whole file names no line, and its text has no place for one.
                reason = read.line == 0 ? texts.Tr(row.text, WithoutControls(path))
                                        : texts.Tr(row.text, WithoutControls(path), read.line);
            }
        }
        return std::nullopt;
    }
    std::vector<double> levels = eq::LevelsAtResponsePoints(read.points);
    // Normalises the levels in place, so they are returned only after this has succeeded.
    if (!eq::NormaliseOver(levels, range)) {
        reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl",
                                            "%1: the measurement does not reach into "
                                            "%2-%3 Hz"),
                          WithoutControls(path), HertzText(range.lowest), HertzText(range.highest));
        return std::nullopt;
    }
    return levels;
}

std::optional<eq::FrequencyRange> ParseFrequencyRange(std::string_view text) {
    // The first dash separates the bounds. "-40-100" therefore has an empty lower bound, and
    // "40-80-120" leaves "80-120" as the upper one; Hertz refuses both.
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto lowest = Hertz(text.substr(0, dash));
    const auto highest = Hertz(text.substr(dash + 1));
    // The limits themselves are allowed: "20-20000" passes, while "40-40" fails the last test
    // because the range would have no width.
    if (!lowest || !highest || *lowest < 20.0 || *highest > 20000.0 || *lowest >= *highest) {
        return std::nullopt;
    }
    return eq::FrequencyRange{*lowest, *highest};
}

}  // namespace zell::cli
