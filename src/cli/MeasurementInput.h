// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliContext.h"
#include "eq/MeasurementCurve.h"

// The measurement files of the equaliser verbs: read, checked, brought onto the response points
// and normalised, with the reason in the user's language when that cannot be done.
namespace zell::cli {

// Measurement files larger than this are refused unread: the finest exports are a few MB.
inline constexpr std::size_t MEASUREMENT_FILE_LIMIT = std::size_t{16} * 1024 * 1024;

// The whole of a regular file of at most MEASUREMENT_FILE_LIMIT bytes; false with `reason` set.
bool ReadSmallFile(const Catalogue& texts, const std::string& path, std::string& content,
                   std::string& reason);

// The levels at the response points, normalised over `range`; nullopt with `reason` set.
std::optional<std::vector<double>> ReadMeasurementLevels(const Catalogue& texts,
                                                         const std::string& path,
                                                         eq::FrequencyRange range,
                                                         std::string& reason);

// A frequency in its shortest form: "40", "62.5".
std::string HertzText(double frequency);

// "40-16000": two whole or decimal frequencies in Hz, the first below the second, within
// 20..20000 Hz.
std::optional<eq::FrequencyRange> ParseFrequencyRange(std::string_view text);

}  // namespace zell::cli
