// SPDX-License-Identifier: GPL-3.0-or-later
// The fit against a slow, thorough search on the project's synthetic measurements: a room mode, a
// treble roll-off, a comb of reflections and a bass shelf.
#include <gtest/gtest.h>

#include <string>

#include "MeasurementFiles.h"
#include "ReferenceSearch.h"
#include "eq/BandFit.h"

namespace zell::eq {
namespace {

// Runs the band fit and the slower reference search on the same deviation curve, one test per
// measurement file. The fit must leave less RMS error than the untouched curve, and at most this
// much more than the reference leaves.
constexpr double ALLOWED_SHORTFALL_DB = 0.5;  // RMS

struct Measured {
    const char* name;
    const char* file;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const Measured& row, std::ostream* out) {
    *out << row.file;
}

class FitQuality : public testing::TestWithParam<Measured> {};

TEST_P(FitQuality, ComesCloseToTheThoroughSearch) {
    const FitSettings settings{{40.0, 16000.0}, 6.0};
    const std::vector<double> deviation = FlatTargetDeviation(GetParam().file, settings.range);
    const BandFitResult fit = FitBands(deviation, settings);
    const BandFitResult reference = ReferenceFit(deviation, settings);
    RecordProperty("fit_rms_db", std::to_string(fit.after.rmsDb));
    RecordProperty("reference_rms_db", std::to_string(reference.after.rmsDb));
    EXPECT_LT(fit.after.rmsDb, fit.before.rmsDb);
    // The allowance is one-sided: if the reference leaves 1.2 dB, the fit may leave up to 1.7 dB,
    // and a fit that beats the reference passes too.
    EXPECT_LE(fit.after.rmsDb, reference.after.rmsDb + ALLOWED_SHORTFALL_DB)
        << "before " << fit.before.rmsDb << " dB, reference " << reference.after.rmsDb << " dB";
}

INSTANTIATE_TEST_SUITE_P(Measurements, FitQuality,
                         testing::Values(Measured{"RoomMode", "room-mode.txt"},
                                         Measured{"TrebleRollOff", "treble-rolloff.txt"},
                                         Measured{"Reflections", "reflections.csv"},
                                         Measured{"BassShelf", "bass-shelf.txt"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zell::eq
