// SPDX-License-Identifier: GPL-3.0-or-later
// How long fitting the five bands takes, on measurement files of 481 points or more.
//
//   zell-bench-fit FILE...    (the project's own: tests/data/measurements/*)
//
// Each file is fitted against a flat target over 40..16000 Hz with a 6 dB boost limit, five
// times; the figures are the fastest and the slowest run in processor time (a shared machine
// stretches wall time, not this) and in wall time, and the error before and after.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eq/BandFit.h"
#include "eq/Measurement.h"
#include "eq/MeasurementCurve.h"

using namespace zell::eq;

namespace {

double ProcessorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const FitSettings settings{{40.0, 16000.0}, 6.0};
    for (int a = 1; a < argc; ++a) {
        std::ifstream file(argv[a], std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        const MeasurementRead read = ReadMeasurement(text.str());
        if (read.problem != MeasurementProblem::None) {
            std::fprintf(stderr, "%s: not a measurement (line %zu)\n", argv[a], read.line);
            return 1;
        }
        std::vector<double> levels = LevelsAtResponsePoints(read.points);
        NormaliseOver(levels, settings.range);
        std::vector<double> processor;
        std::vector<double> wall;
        BandFitResult fit;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const double startProcessor = ProcessorMilliseconds();
            fit = FitBands(levels, settings);
            processor.push_back(ProcessorMilliseconds() - startProcessor);
            wall.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        const auto [fastest, slowest] = std::minmax_element(processor.begin(), processor.end());
        const auto [fastestWall, slowestWall] = std::minmax_element(wall.begin(), wall.end());
        std::printf(
            "%-20s cpu %6.1f..%6.1f ms, wall %6.1f..%6.1f ms   "
            "%.2f -> %.2f dB RMS, %.2f -> %.2f dB max\n",
            argv[a], *fastest, *slowest, *fastestWall, *slowestWall, fit.before.rmsDb,
            fit.after.rmsDb, fit.before.maxDb, fit.after.maxDb);
    }
    return 0;
}
