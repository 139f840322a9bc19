// SPDX-License-Identifier: GPL-3.0-or-later
// `zellctl save`, `load` and `reset` over the configuration file core, in-process.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "CliTestSupport.h"
#include "SimProcess.h"

namespace zell::cli {
namespace {

using testproc::TempDir;

// A connected amplifier and a private folder for its files.
class AmplifierWithFolder : public ConnectedAmplifier {
protected:
    // The default name serves tests that need a single file. The file itself is not created here.
    std::string File(const std::string& name = "settings.ampcfg") const {
        return dir.Path() + "/" + name;
    }

    TempDir dir;
};

TEST_F(AmplifierWithFolder, SaveThenLoadRestoresTheConfiguration) {
    // Sets a level, an equalizer entry and a mix level directly in the simulator, so the round
    // trip covers settings of different shapes.
    amp.State().masterVolume = -40;
    amp.State().outputs[1].speakerEq[3] = {3, -8, 45, 12000};
    amp.State().mixLevels[1][6] = -30;
    const Outcome save = Run({"save", File()});
    ASSERT_EQ(save.code, 0) << save.err;
    EXPECT_EQ(save.out, "Configuration was successfully saved.\n");
    EXPECT_EQ(save.err, "");
    // A copy of the whole state, taken before the set commands below alter the amplifier.
    const sim::AmpState saved = amp.State();

    ASSERT_EQ(Run({"set", "master-volume", "-3"}).code, 0);
    ASSERT_EQ(Run({"set", "eq", "4", "frequency", "100"}).code, 0);
    ASSERT_EQ(Run({"set", "input", "digital", "-inf"}).code, 0);
    // Without this check, set commands that had no effect would let the final comparison pass even
    // if the load did nothing.
    ASSERT_NE(amp.State(), saved);

    const Outcome load = Run({"load", File()});
    ASSERT_EQ(load.code, 0) << load.err;
    EXPECT_EQ(load.out, "Configuration was successfully loaded.\n");
    EXPECT_EQ(load.err, "");
    EXPECT_EQ(amp.State(), saved);
}

// One saved file: the amplifier to read, options added to the save, and the exact size expected in
// bytes.
struct SizeCase {
    const char* name;
    sim::AmpVariant variant;
    std::vector<std::string> options;
    std::size_t bytes;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

// Does not use the connected amplifier's fixture, because each case builds an amplifier of its own
// variant.
class SavedFile : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SavedFile, HoldsThePlanOfTheModelAndVariant) {
    sim::SimulatedAmplifier amp(GetParam().variant);
    sim::InProcessHidPlatform platform;
    platform.Plug(amp, "hid-1");
    TempDir dir;
    std::vector<std::string> args{"save", dir.Path() + "/f"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    ASSERT_EQ(Zellctl(platform, args).code, 0);
    EXPECT_EQ(ReadBytes(dir.Path() + "/f").size(), GetParam().bytes);
}

// The sizes agree with each other: the USB input accounts for 16 bytes in both kinds of file (262
// - 246 and 406 - 390), and --factory adds 144 for both models (406 - 262 and 390 - 246).
INSTANTIATE_TEST_SUITE_P(
    Variants, SavedFile,
    ::testing::Values(SizeCase{"WithUsbInput", Model(0x10C2), {}, 262},
                      SizeCase{"WithoutUsbInput", Model(0x10C1), {}, 246},
                      SizeCase{"Factory", Model(0x10C2), {"--factory"}, 406},
                      SizeCase{"FactoryWithoutUsbInput", Model(0x10C1), {"--factory"}, 390}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AmplifierWithFolder, MalformedRecordStopsTheLoadAfterTheRecordsBeforeIt) {
    // Three records of report, length and value. The first is valid, the second, report 31, is
    // refused, and the third is valid again but comes too late.
    WriteBytes(File(), {32, 1, 0xd0, 31, 1, 0, 33, 1, 1});
    const Outcome o = Run({"load", File()});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err,
              "Load Configuration: GenericSetReport failed: The configuration data is corrupt. "
              "(1610)\n");
    // Records are sent as they are read, so the first one has already reached the amplifier when
    // the load stops. A load onto a file target, by contrast, leaves the target as it was.
    EXPECT_EQ(amp.TraceSummary(), (std::vector<std::string>{"set 32 d0"}));
}

TEST_F(AmplifierWithFolder, MissingFileIsReportedWithItsDetailAndSendsNothing) {
    const Outcome o = Run({"load", File("none.ampcfg")});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err,
              "Load Configuration: Open failed: The system cannot find the file specified. "
              "(2)\n  Unable to open file: " +
                  File("none.ampcfg") + " was not found.\n");
    // The file is opened before anything is sent, so a wrong path costs the amplifier no traffic.
    EXPECT_TRUE(amp.Trace().empty());
}

TEST_F(AmplifierWithFolder, FailedSaveLeavesNoFileBehind) {
    // Makes the fourth request fail, so the save is interrupted after some records have been read.
    amp.FailAt(4);
    const Outcome o = Run({"save", File()});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err,
              "Save Configuration: GenericGetReport failed: The request could not be performed "
              "because of an I/O device error. (1117)\n");
    struct stat info {};
    // A partial file could be mistaken for a complete save, so there must be none. The struct
    // keyword above is needed because stat is also the name of a function.
    EXPECT_NE(::stat(File().c_str(), &info), 0);
}

TEST_F(AmplifierWithFolder, UncreatableFileGivesTheOpenFailureAndItsDetail) {
    // The folder "missing" does not exist, so the file cannot be created in it.
    const Outcome o = Run({"save", File("missing/settings.ampcfg")});
    EXPECT_EQ(o.code, 1);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the system's own error text open.
    EXPECT_EQ(o.err.rfind("Save Configuration: Open failed: ", 0), 0U) << o.err;
    EXPECT_NE(o.err.find("\n  Unable to create file: " + File("missing/settings.ampcfg")),
              std::string::npos)
        << o.err;
    EXPECT_TRUE(amp.Trace().empty());
}

TEST_F(AmplifierWithFolder, ProgressGoesToTheTerminalAndIsErasedAtTheEnd) {
    WriteBytes(File(), {32, 1, 0xd0, 33, 1, 1});
    std::ostringstream terminal;
    const Outcome o = Zellctl(platform, {"load", File()}, &terminal);
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, "Configuration was successfully loaded.\n");
    // Every redraw starts with a carriage return and overwrites the line before it. "Loading: 2/2
    // records" is 20 characters long, so 20 spaces erase it, and the last return puts the cursor
    // back at the start.
    EXPECT_EQ(terminal.str(),
              "\rLoading: 0/2 records\rLoading: 1/2 records\rLoading: 2/2 records\r" +
                  std::string(20, ' ') + '\r');
}

TEST_F(AmplifierWithFolder, SaveProgressCountsEveryRecordOfThePlan) {
    std::ostringstream terminal;
    ASSERT_EQ(Zellctl(platform, {"save", File()}, &terminal).code, 0);
    const std::string shown = terminal.str();
    // The count starts at 0 before the first record and must reach the total of 57; the steps
    // between are not checked.
    EXPECT_EQ(shown.rfind("\rSaving: 0/57 records", 0), 0U);
    EXPECT_NE(shown.find("\rSaving: 57/57 records\r"), std::string::npos);
    EXPECT_EQ(shown.back(), '\r');
}

TEST_F(AmplifierWithFolder, LoadAndSaveGiveTheAmplifierItsPauses) {
    WriteBytes(File("in.ampcfg"), {32, 1, 0xd0, 33, 1, 1, 34, 1, 2});
    std::vector<std::chrono::milliseconds> pauses;
    CliEnvironment environment;
    // Records each pause instead of sleeping, so the test can check the lengths without taking
    // that time.
    environment.pause = [&](std::chrono::milliseconds pause) {
        pauses.push_back(pause);
        return true;
    };
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunZellctl(std::vector<std::string>{"load", File("in.ampcfg")}, platform, out, err,
                         environment),
              0);
    // One pause of 100 ms for each of the three records in the file.
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(3, std::chrono::milliseconds(100)));
    // Cleared so that the save's pauses are counted on their own.
    pauses.clear();
    ASSERT_EQ(RunZellctl(std::vector<std::string>{"save", File("out.ampcfg")}, platform, out, err,
                         environment),
              0);
    // A save pauses 10 ms for each of its 57 records, the same total that its progress shows.
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(57, std::chrono::milliseconds(10)));
}

// failAt is the number of the request that fails, counted from 1, with 0 for none. trace lists the
// requests expected at the amplifier, failed ones included.
struct ResetCase {
    const char* name;
    std::vector<std::string> args;
    int failAt;
    int code;
    std::vector<std::string> trace;
};

void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << c.name;
}

class Reset : public ConnectedAmplifier, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(Reset, SendsTheResetCodeThenTheRebootCode) {
    // Has to be set before the run, since the requests are counted as they arrive.
    amp.FailAt(GetParam().failAt);
    const Outcome o = Run(GetParam().args);
    EXPECT_EQ(o.code, GetParam().code);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(amp.TraceSummary(), GetParam().trace);
    // Code 1 stands for a failed request, and the message is the same for the reset and the
    // reboot. The case without --yes exits with 2 and is not checked for its text here.
    if (GetParam().code == 1) {
        EXPECT_EQ(o.err,
                  "Factory Reset: GenericSetReport failed: The request could not be performed "
                  "because of an I/O device error. (1117)\n");
    }
}

// User and factory resets differ in the first code sent, while the reboot code is the same. If the
// first request fails, the reboot is not sent; if the reboot fails, the run exits with 1 although
// the reset code was accepted.
INSTANTIATE_TEST_SUITE_P(
    Commands, Reset,
    ::testing::Values(
        ResetCase{"User", {"reset", "--yes"}, 0, 0, {"set 15 49434e55", "set 15 424f4f54"}},
        ResetCase{"Factory",
                  {"reset", "--factory", "--yes"},
                  0,
                  0,
                  {"set 15 49434e46", "set 15 424f4f54"}},
        ResetCase{"WithoutYesSendsNothing", {"reset"}, 0, 2, {}},
        ResetCase{"FailedResetCodeSendsNoReboot",
                  {"reset", "--yes"},
                  1,
                  1,
                  {"set 15 49434e55 error 1117"}},
        ResetCase{"FailedReboot",
                  {"reset", "--yes"},
                  2,
                  1,
                  {"set 15 49434e55", "set 15 424f4f54 error 1117"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zell::cli
