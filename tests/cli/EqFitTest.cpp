// SPDX-License-Identifier: GPL-3.0-or-later
// `zellctl eq fit` and `eq-response --measurement`: bands fitted to a measurement file, written as
// the band controls would, and the predicted curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "SimProcess.h"
#include "eq/BandFit.h"
#include "eq/Measurement.h"
#include "eq/MeasurementCurve.h"

namespace zell::cli {
namespace {

using testproc::TempDir;

// Runs `eq fit` and `eq-response --measurement` on measurement files and compares the results with
// what the core library computes from the same input. `FittedTo` repeats the fit without the
// command line, and `Bands` converts the simulated amplifier's state to the same record type, so
// printed and written bands can be compared exactly. A parameterised group checks that bad input
// is refused before the amplifier is asked anything. The last two tests check predicted curves,
// for a measurement combined with the speaker bands and for the microphone with its high pass.
const std::string ROOM_MODE = std::string(ZELL_MEASUREMENT_DIR) + "/room-mode.txt";
const std::string BASS_SHELF = std::string(ZELL_MEASUREMENT_DIR) + "/bass-shelf.txt";

// What the fit makes of a file, from the core directly.
eq::FittedBands FittedTo(const std::string& path, const eq::FitSettings& settings) {
    // A path that cannot be opened leaves the text empty. The levels are brought to the response
    // points first and then normalised in place, over the same range the fit uses; the command's
    // bands must match this sequence exactly.
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<double> levels = eq::LevelsAtResponsePoints(eq::ReadMeasurement(text.str()).points);
    eq::NormaliseOver(levels, settings.range);
    return eq::FitBands(levels, settings).bands;
}

std::vector<EqBandRecord> Bands(const std::array<sim::EqBand, 5>& state) {
    std::vector<EqBandRecord> bands;
    bands.reserve(state.size());
    for (const sim::EqBand& band : state) {
        // Filled by position, so the order type, gain, Q, frequency must stay that of the fields
        // of EqBandRecord.
        bands.push_back({band.type, band.gain, band.q, band.frequency});
    }
    return bands;
}

class EqFit : public ConnectedAmplifier {
protected:
    // Takes a file name, unlike a fixed path, so one test can hold several files side by side in
    // the temporary directory.
    std::string Write(const std::string& name, const std::string& text) const {
        std::string path = dir.Path() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    TempDir dir;
};

TEST_F(EqFit, PrintsTheBandsAndTheErrorFromTheFileAlone) {
    const Outcome o = Run({"eq", "fit", ROOM_MODE});
    ASSERT_EQ(o.code, 0) << o.err;
    // Empty settings mean the defaults, as the command is run without --range or --max-boost.
    const eq::FittedBands expected = FittedTo(ROOM_MODE, {});
    std::istringstream lines(o.out);
    std::string line;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const EqBandRecord& band = expected[i];
        // Indexed by the band's type number, 0 to 3, so the order of the names is part of the
        // check.
        const char* const types[] = {"Low Shelf", "Peak/Dip", "High Shelf", "Notch"};
        char text[96];
        // Turns stored steps back into units: Q 14 prints as 1.4 and gain -6 as -3.0. The plus
        // flag also gives a flat band its "+0.0".
        std::snprintf(text, sizeof text, "Band %zu: %s, %d Hz, Q %.1f, %+.1f dB", i + 1,
                      types[band.type], band.frequency, band.q / 10.0, band.gain / 2.0);
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line, text);
    }
    ASSERT_TRUE(std::getline(lines, line));
    // The range is the default one. The error before the fit depends on the file alone and is
    // pinned; the figures after it are left open.
    EXPECT_EQ(line.rfind("Error over 40-16000 Hz: before 1.80 dB RMS, 9.33 dB max, after ", 0), 0U)
        << line;
    EXPECT_TRUE(amp.Trace().empty());  // nothing asked of the amplifier
}

TEST_F(EqFit, ApplyWritesEachBandAsItsControlsWould) {
    // Must say the same as the options on the command line below, since the expected bands are
    // computed from it: 30 to 300 Hz and at most 3 dB of boost.
    const eq::FitSettings settings{{30.0, 300.0}, 3.0};
    const Outcome o =
        Run({"eq", "fit", ROOM_MODE, "--range", "30-300", "--max-boost", "3", "--apply"});
    ASSERT_EQ(o.code, 0) << o.err;
    const eq::FittedBands expected = FittedTo(ROOM_MODE, settings);
    // Without --mic the fit goes to both speaker outputs. The expected bands are copied into a
    // vector so that both sides have one type.
    EXPECT_EQ(Bands(amp.State().outputs[0].speakerEq),
              std::vector<EqBandRecord>(expected.begin(), expected.end()));
    EXPECT_EQ(Bands(amp.State().outputs[1].speakerEq),
              std::vector<EqBandRecord>(expected.begin(), expected.end()));

    // Runs on the same amplifier with another file and default settings, so the microphone's bands
    // cannot match merely because the speaker fit was written there too.
    const Outcome mic = Run({"eq", "fit", BASS_SHELF, "--mic", "--apply"});
    ASSERT_EQ(mic.code, 0) << mic.err;
    const eq::FittedBands micExpected = FittedTo(BASS_SHELF, {});
    EXPECT_EQ(Bands(amp.State().micEq),
              std::vector<EqBandRecord>(micExpected.begin(), micExpected.end()));
}

TEST_F(EqFit, ATargetFileIsWhatTheMeasurementIsBroughtTo) {
    // The measurement as its own target: nothing to correct.
    const Outcome o = Run({"eq", "fit", ROOM_MODE, "--target", ROOM_MODE, "--json"});
    ASSERT_EQ(o.code, 0) << o.err;
    // Measurement minus target is 0 dB at each point, so the error is zero before the fit and has
    // to stay zero after it.
    EXPECT_NE(o.out.find("\"before\": {\"rms\": 0.00, \"max\": 0.00}"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\"after\": {\"rms\": 0.00, \"max\": 0.00}"), std::string::npos) << o.out;
    // Pins the layout of the JSON by its number of lines.
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 16);
    // With nothing to correct, the last band is flat: a peak at 1000 Hz with Q 1.0 and no gain.
    EXPECT_NE(o.out.find("{\"band\": 5, \"type\": \"Peak/Dip\", \"frequency\": 1000, \"q\": 1.0, "
                         "\"gain\": 0.0}"),
              std::string::npos)
        << o.out;
}

// The arguments follow "eq" on the command line. BAD, HIGH and ROOM are placeholders that the test
// body replaces with paths, because the temporary directory does not exist yet when the cases are
// listed. The message is a part of standard error, not the whole of it.
struct Wrong {
    const char* name;
    std::vector<std::string> args;
    int code;
    const char* message;
};

// Makes GoogleTest name a failing case instead of printing the bytes of the struct.
void PrintTo(const Wrong& row, std::ostream* out) {
    *out << row.name;
}

class EqFitRefuses : public EqFit, public testing::WithParamInterface<Wrong> {};

TEST_P(EqFitRefuses, SayingWhyAndAskingNothingOfTheAmplifier) {
    std::vector<std::string> args{"eq"};
    for (const std::string& arg : GetParam().args) {
        if (arg == "BAD") {
            args.push_back(Write("bad.txt", "* REW\n20 80\n25 eighty\n"));
        } else if (arg == "HIGH") {
            // Starts at 5000 Hz, well above the range of 40-1000 Hz asked for, so no part of the
            // measurement can be used.
            args.push_back(Write("high.txt", "5000 80\n20000 80\n"));
        } else {
            args.push_back(arg == "ROOM" ? ROOM_MODE : arg);
        }
    }
    const Outcome o = Run(args);
    EXPECT_EQ(o.code, GetParam().code);
    EXPECT_NE(o.err.find(GetParam().message), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
    // Holds for file faults and option faults alike: both are found before the first report is
    // exchanged, even with --apply.
    EXPECT_TRUE(amp.Trace().empty());
}

// The numeric cases lie just past a limit: a boost of 13 against 12, or of -1 against 0. A range
// from 10 Hz is refused, while another test here uses one from 20 Hz.
INSTANTIATE_TEST_SUITE_P(
    Faults, EqFitRefuses,
    testing::Values(Wrong{"NoAction", {}, 2, "eq takes fit, import or export, not "},
                    Wrong{"NoMeasurement", {"fit"}, 2, "eq fit needs a measurement file"},
                    Wrong{"Missing",
                          {"fit", "/nonexistent/room.txt"},
                          2,
                          "/nonexistent/room.txt: cannot be read: No such file or directory"},
                    Wrong{"NotAFile", {"fit", "/dev/null"}, 2, "/dev/null: not a measurement file"},
                    Wrong{"Malformed", {"fit", "BAD"}, 2, "bad.txt, line 3: expected numbers"},
                    Wrong{"OutsideTheRange",
                          {"fit", "HIGH", "--range", "40-1000"},
                          2,
                          "high.txt: the measurement does not reach into 40-1000 Hz"},
                    Wrong{"ApplyAndJson",
                          {"fit", "ROOM", "--apply", "--json"},
                          2,
                          "eq fit takes --apply or --json, not both"},
                    Wrong{"RangeBackwards",
                          {"fit", "ROOM", "--range", "300-30"},
                          2,
                          "--range takes LOW-HIGH in Hz"},
                    Wrong{"RangeBelowTheBands",
                          {"fit", "ROOM", "--range", "10-300"},
                          2,
                          "--range takes LOW-HIGH in Hz"},
                    Wrong{"BoostTooHigh",
                          {"fit", "ROOM", "--max-boost", "13"},
                          2,
                          "--max-boost takes a level from 0 to 12 dB"},
                    Wrong{"BoostNegative",
                          {"fit", "ROOM", "--max-boost", "-1"},
                          2,
                          "--max-boost takes a level from 0 to 12 dB"},
                    Wrong{"TwoMeasurements", {"fit", "ROOM", "ROOM"}, 2, "eq fit does not take"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(EqFit, ResponseWithAMeasurementPrintsThePredictedCurve) {
    // A measurement flat but for +6 dB from 1 kHz up, and a band cutting 6 dB at 4 kHz.
    const std::string measured = Write("step.txt", "* REW\n20 70\n999 70\n1000 76\n20000 76\n");
    // A peak band of -12 half decibels, so -6 dB, with Q 1.0 at 4000 Hz. Both outputs get it, so
    // the curve is the same for either.
    amp.State().outputs[0].speakerEq[1] = {1, -12, 10, 4000};
    amp.State().outputs[1].speakerEq[1] = {1, -12, 10, 4000};
    const Outcome o = Run({"eq-response", "--measurement", measured, "--range", "20-20000"});
    ASSERT_EQ(o.code, 0) << o.err;
    std::istringstream lines(o.out);
    std::string line;
    std::vector<std::pair<double, double>> points;
    while (std::getline(lines, line)) {
        double f = 0.0;
        double g = 0.0;
        // Stops at a line of another form, since the points below would then be incomplete or
        // wrong.
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf Hz: %lf dB", &f, &g), 2) << line;
        points.emplace_back(f, g);
    }
    ASSERT_EQ(points.size(), 481U);
    // Normalised: the mean over 20..20000 Hz of the log spaced points is 0 dB.
    const double low = points.front().second;
    // Picks the point with the smallest frequency ratio to 4000 Hz, because the points are spaced
    // by ratio and need not hit 4000 exactly.
    const auto at4k = std::min_element(points.begin(), points.end(), [](auto a, auto b) {
        return std::fabs(std::log(a.first / 4000.0)) < std::fabs(std::log(b.first / 4000.0));
    });
    // Taking the difference from the 20 Hz point removes the unknown offset of the normalising. At
    // 4 kHz the step of +6 dB and the cut of 6 dB cancel; at 20 kHz the cut has faded and the step
    // remains.
    EXPECT_NEAR(at4k->second - low, 6.0 - 6.0, 0.05);
    EXPECT_NEAR(points.back().second - low, 6.0, 0.1);
    // Leaves out --range, so the JSON reports the default of 40 to 16000 Hz.
    const Outcome json = Run({"eq-response", "--measurement", measured, "--json"});
    EXPECT_NE(json.out.find("\"measurement\": \"" + measured +
                            "\",\n  \"normalised-over\": "
                            "[40, 16000],\n"),
              std::string::npos)
        << json.out;
}

TEST_F(EqFit, MicrophoneResponseIncludesItsHighPass) {
    amp.State().micEq[0] = {0, 12, 7, 100};  // +6 dB low shelf
    // Runs the command anew at each call, so it sees the state changed in between. The scan reads
    // just the start of the output, which is the 20 Hz point. EXPECT is used because ASSERT cannot
    // stand in a lambda that returns a value.
    const auto at20 = [this] {
        const Outcome o = Run({"eq-response", "--mic"});
        double f = 0.0;
        double g = 0.0;
        EXPECT_EQ(std::sscanf(o.out.c_str(), "%lf Hz: %lf dB", &f, &g), 2);
        return g;
    };
    EXPECT_NEAR(at20(), 6.0, 0.3);  // filter off
    // The high pass at 500 Hz must pull the 20 Hz point from about +6 dB to below -45 dB, more
    // than 50 dB down. It stays set at 500 when the minimum is raised to 600 below, yet the curve
    // returns to +6 dB.
    amp.State().micHpf = 500;
    EXPECT_LT(at20(), -45.0);
    amp.State().micMinHpf = 600;  // below the lowest choice: shown as off, and off
    EXPECT_NEAR(at20(), 6.0, 0.3);
}

}  // namespace
}  // namespace zell::cli
