// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/MeasurementInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtGlobal>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "config/FileHandle.h"
#include "eq/Measurement.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {
namespace {

using eq::MeasurementProblem;

struct ProblemText {
    MeasurementProblem problem;
    const char* text;  // %1 the file, %2 the line
};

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

// The whole of a regular file; a FIFO or a device named by mistake is refused, not waited on.
bool ReadSmallFile(const Catalogue& texts, const std::string& path, std::string& content,
                   std::string& reason) {
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!file.IsOpen() || ::fstat(file.Get(), &status) != 0) {
        reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1: cannot be read: %2"),
                          WithoutControls(path), std::strerror(errno));
        return false;
    }
    if (!S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) > MEASUREMENT_FILE_LIMIT) {
        reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl",
                                            "%1: not a measurement file (a regular "
                                            "file of at most 16 MB)"),
                          WithoutControls(path));
        return false;
    }
    content.resize(MEASUREMENT_FILE_LIMIT + 1);
    std::size_t length = 0;
    while (length < content.size()) {
        const ssize_t got = ::read(file.Get(), content.data() + length, content.size() - length);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1: cannot be read: %2"),
                              WithoutControls(path), std::strerror(errno));
            return false;
        }
        if (got == 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
    }
    if (length > MEASUREMENT_FILE_LIMIT) {  // it grew while being read
        reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl",
                                            "%1: not a measurement file (a regular "
                                            "file of at most 16 MB)"),
                          WithoutControls(path));
        return false;
    }
    content.resize(length);
    return true;
}

namespace {

std::optional<double> Hertz(std::string_view text) {
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string HertzText(double frequency) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), frequency);
    return {text.data(), result.ptr};
}

std::optional<std::vector<double>> ReadMeasurementLevels(const Catalogue& texts,
                                                         const std::string& path,
                                                         eq::FrequencyRange range,
                                                         std::string& reason) {
    std::string content;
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
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto lowest = Hertz(text.substr(0, dash));
    const auto highest = Hertz(text.substr(dash + 1));
    if (!lowest || !highest || *lowest < 20.0 || *highest > 20000.0 || *lowest >= *highest) {
        return std::nullopt;
    }
    return eq::FrequencyRange{*lowest, *highest};
}

}  // namespace zell::cli
