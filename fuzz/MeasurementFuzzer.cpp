// SPDX-License-Identifier: GPL-3.0-or-later
// Any file may be opened as a measurement. What is accepted must be a curve the views and the fit
// can use (at least two points, frequencies above 0 and rising, levels finite and bounded); what
// is refused keeps nothing and names a line of the file; and the curve must survive being brought
// onto the response points and normalised.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "eq/Measurement.h"
#include "eq/MeasurementCurve.h"

using namespace zell;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eq::MeasurementRead read = eq::ReadMeasurement(text);
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (read.problem != eq::MeasurementProblem::None) {
        Require(read.points.empty(), "a refused file keeps no points");
        Require(read.line <= lines, "the line named is in the file");
        return 0;
    }
    Require(read.points.size() >= 2, "an accepted file has two points");
    for (std::size_t i = 0; i < read.points.size(); ++i) {
        const eq::MeasuredPoint& point = read.points[i];
        Require(std::isfinite(point.frequency) && point.frequency > 0.0, "frequency above 0");
        Require(i == 0 || point.frequency > read.points[i - 1].frequency, "frequencies rise");
        Require(std::fabs(point.levelDb) <= eq::MEASUREMENT_LEVEL_LIMIT_DB, "level bounded");
    }
    std::vector<double> levels = eq::LevelsAtResponsePoints(read.points);
    const bool normalised = eq::NormaliseOver(levels, {});
    for (const double level : levels) {
        Require(!eq::Covered(level) || std::isfinite(level), "levels finite where covered");
        Require(!normalised || !eq::Covered(level) ||
                    std::fabs(level) <= 2.0 * eq::MEASUREMENT_LEVEL_LIMIT_DB,
                "normalised levels stay within the measured span");
    }
    return 0;
}
