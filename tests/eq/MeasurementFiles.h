// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eq/Measurement.h"
#include "eq/MeasurementCurve.h"

// The project's synthetic measurements (tests/data/measurements), as the fit sees them.
namespace zell::eq {

inline std::vector<MeasuredPoint> MeasurementFile(const std::string& name) {
    std::ifstream file(std::string(ZELL_MEASUREMENT_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return ReadMeasurement(text.str()).points;
}

// Levels at the response points, normalised over `range`: against a flat target this is the
// deviation the fit works on.
inline std::vector<double> FlatTargetDeviation(const std::string& name, FrequencyRange range) {
    std::vector<double> levels = LevelsAtResponsePoints(MeasurementFile(name));
    NormaliseOver(levels, range);
    return levels;
}

}  // namespace zell::eq
