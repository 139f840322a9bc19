// SPDX-License-Identifier: GPL-3.0-or-later
// `zellctl eq import` and `eq export`: filter sets in and out of the amplifier's bands.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "SimProcess.h"

namespace zell::cli {
namespace {

using testproc::TempDir;

// Sends filter sets as text through `eq import` and `eq export` and checks both the printed lines
// and the bands held by the simulated amplifier. The first test exports bands and imports them
// elsewhere, expecting identical values. The others cover rounding to the band steps, the fitted
// curve used for a filter type the bands lack, and refusals that must leave the amplifier without
// any traffic. Tests set up and inspect bands directly through `amp.State()`, while `Run` supplies
// the command's output.
class EqFilterSet : public ConnectedAmplifier {
protected:
    std::string Write(const std::string& text) const {
        std::string path = dir.Path() + "/filters.txt";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the command reads it. A second call replaces the file of the first.
        std::ofstream(path) << text;
        return path;
    }

    TempDir dir;
};

TEST_F(EqFilterSet, ExportedBandsImportBackExactly) {
    // Fields are type, gain in half decibels, Q in tenths and frequency in Hz: {0, 9, 7, 80} is a
    // low shelf of 4.5 dB, Q 0.70, at 80 Hz. The set covers the four types and gains of both +12
    // and -12 dB.
    const std::array<sim::EqBand, 5> bands{
        {{0, 9, 7, 80}, {1, -17, 57, 120}, {3, 0, 35, 60}, {1, 24, 1, 2500}, {2, -24, 7, 20000}}};
    amp.State().outputs[0].speakerEq = bands;
    amp.State().outputs[1].speakerEq = bands;
    const Outcome exported = Run({"eq", "export"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(exported.out,
              "Filter 1: ON LSC Fc 80 Hz Gain 4.5 dB Q 0.70\n"
              "Filter 2: ON PK Fc 120 Hz Gain -8.5 dB Q 5.70\n"
              "Filter 3: ON NO Fc 60 Hz Q 3.50\n"
              "Filter 4: ON PK Fc 2500 Hz Gain 12.0 dB Q 0.10\n"
              "Filter 5: ON HSC Fc 20000 Hz Gain -12.0 dB Q 0.70\n");

    // Into the microphone's bands, which start flat: nothing rounded, nothing fitted.
    const Outcome imported = Run({"eq", "import", Write(exported.out), "--mic"});
    ASSERT_EQ(imported.code, 0) << imported.err;
    // `rfind` with position 0 can match just at the start, so this tests for a prefix.
    EXPECT_EQ(imported.out.rfind("Band 1: Low Shelf, 80 Hz, Q 0.7, +4.5 dB\n", 0), 0U)
        << imported.out;
    EXPECT_EQ(amp.State().micEq, bands);
    EXPECT_EQ(Run({"eq", "export", "--mic"}).out, exported.out);
}

TEST_F(EqFilterSet, ImportRoundsToTheStepsAndSaysWhere) {
    const Outcome o = Run({"eq", "import",
                           Write("Filter Settings file\r\nPreamp: -3 dB\r\n"
                                 "Filter 1: ON PK Fc 100.4 Hz Gain -3.2 dB Q 1.41\r\n"
                                 "Filter 2: ON LS Fc 80 Hz Gain 5.0 dB\r\n")});
    ASSERT_EQ(o.code, 0) << o.err;
    // Gain -3.2 dB is -6.4 half decibels and is held as -6; Q 1.41 is 14.1 tenths and is held as
    // 14. Filter 2 gives no Q and gets 0.7 without a remark. Bands the set does not fill are flat.
    EXPECT_EQ(o.out,
              "Preamp -3 dB not held: the bands have no overall level\n"
              "Filter 1: Fc 100.4 held as 100\n"
              "Filter 1: Gain -3.2 held as -3\n"
              "Filter 1: Q 1.41 held as 1.4\n"
              "Band 1: Peak/Dip, 100 Hz, Q 1.4, -3.0 dB\n"
              "Band 2: Low Shelf, 80 Hz, Q 0.7, +5.0 dB\n"
              "Band 3: Peak/Dip, 1000 Hz, Q 1.0, +0.0 dB\n"
              "Band 4: Peak/Dip, 1000 Hz, Q 1.0, +0.0 dB\n"
              "Band 5: Peak/Dip, 1000 Hz, Q 1.0, +0.0 dB\n");
    const sim::EqBand expected{1, -6, 14, 100};
    EXPECT_EQ(amp.State().outputs[0].speakerEq[0], expected);
    EXPECT_EQ(amp.State().outputs[1].speakerEq[0], expected);
}

TEST_F(EqFilterSet, ASetTheBandsCannotHoldIsFittedAndTheErrorShown) {
    const Outcome o = Run({"eq", "import",
                           Write("Filter 1: ON PK Fc 1000 Hz Gain 3 dB Q 1\n"
                                 "Filter 2: ON LS 6dB Fc 200 Hz Gain -6 dB\n")});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out.rfind("Fitted as a curve (filter 2 is of a type the bands lack): ", 0), 0U)
        << o.out;
    // Checks just that the bands left their factory values; the fitted numbers themselves are not
    // pinned here.
    EXPECT_NE(amp.State().outputs[0].speakerEq, (sim::AmpState{}.outputs[0].speakerEq));
}

TEST_F(EqFilterSet, RefusalsNameTheLineAndWriteNothing) {
    const Outcome unknown = Run({"eq", "import",
                                 Write("Filter 1: ON PK Fc 1 kHz Gain 1 dB Q 1\n"
                                       "Filter 2: ON XO Fc 100 Hz\n")});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("filters.txt, line 2: a filter type zellctl does not know"),
              std::string::npos)
        << unknown.err;
    const Outcome none = Run({"eq", "import", Write("Preamp: -3 dB\n")});
    EXPECT_EQ(none.code, 2);
    EXPECT_NE(none.err.find("filters.txt: no filter that is on"), std::string::npos) << none.err;
    const Outcome wrong = Run({"eq", "export", "--factory"});
    EXPECT_EQ(wrong.code, 2);
    EXPECT_NE(wrong.err.find("eq export does not take --factory"), std::string::npos);
    EXPECT_EQ(Run({"eq", "import"}).code, 2);
    // The trace has collected since the start of the test, so this covers the five commands above,
    // reads as well as writes.
    EXPECT_TRUE(amp.Trace().empty());
}

}  // namespace
}  // namespace zell::cli
