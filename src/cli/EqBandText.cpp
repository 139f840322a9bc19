// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/EqBandText.h"

#include <cmath>

#include "protocol/ChoiceScales.h"
#include "protocol/NumberText.h"
#include "protocol/ValueText.h"

namespace zell::cli {
namespace {

// Turns band records and fit errors into the text and JSON pieces the equaliser verbs print.
// Numbers go through FormatScaled or FormatValueText, and both band forms share TypeName, which
// falls back to the bare type number when the type has no entry in EQ_TYPE_NAMES.
std::string TypeName(const EqBandRecord& band) {
    return band.type < EQ_TYPE_NAMES.size() ? std::string(EQ_TYPE_NAMES[band.type])
                                            : std::to_string(band.type);
}

// Rounds to whole hundredths first, halves away from zero: 1.804 becomes 180 and prints as 1.80.
std::string Hundredths(double value) {
    return FormatScaled(std::llround(value * 100.0), 2, false);
}

}  // namespace

std::string BandLine(int number, const EqBandRecord& band) {
    return "Band " + std::to_string(number) + ": " + TypeName(band) + ", " +
           FormatValueText(ValueKind::Hz, band.frequency) + ", Q " +
           FormatValueText(ValueKind::Q, band.q) + ", " + FormatValueText(ValueKind::dB, band.gain);
}

std::string BandJson(int number, const EqBandRecord& band) {
    // Gain is stored in half decibels, so times 5 gives tenths: 12 becomes 60 and prints as 6.0. Q
    // is already in tenths.
    return R"({"band": )" + std::to_string(number) + R"(, "type": ")" + TypeName(band) +
           R"(", "frequency": )" + std::to_string(band.frequency) + R"(, "q": )" +
           FormatScaled(band.q, 1, false) + R"(, "gain": )" +
           FormatScaled(static_cast<long long>(band.gain) * 5, 1, false) + '}';
}

std::string ErrorText(const eq::FitError& error) {
    return Hundredths(error.rmsDb) + " dB RMS, " + Hundredths(error.maxDb) + " dB max";
}

std::string ErrorJson(const eq::FitError& error) {
    return R"({"rms": )" + Hundredths(error.rmsDb) + R"(, "max": )" + Hundredths(error.maxDb) + '}';
}

}  // namespace zell::cli
