// SPDX-License-Identifier: GPL-3.0-or-later
// `zellctl diff`: configuration files compared setting by setting, and with the amplifier.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "CliTestSupport.h"
#include "SimProcess.h"

namespace zell::cli {
namespace {

using testproc::TempDir;
using Change = std::function<void(sim::AmpState&)>;

// Runs the diff command on saved configuration files and checks its text, JSON and exit code: 0
// for equal, 1 for different, 2 when no comparison could be made. Files come from simulated
// amplifiers whose state a test alters before saving, or are written byte by byte as records of
// report id, payload length and payload. The first fixture compares two files with no amplifier
// plugged in. The second keeps one amplifier through save, change and diff, and uses its trace to
// see what the comparison sent.
constexpr std::uint16_t WITH_USB = 0x10C2;
constexpr std::uint16_t WITHOUT_USB = 0x10C1;

// Configuration files saved by zellctl from simulated amplifiers whose settings a test changed.
class SavedFiles : public ::testing::Test {
protected:
    // Each call builds its own amplifier at the simulator's defaults, so two saved files differ
    // only by the change and the model passed in. What is captured depends on the factory flag and
    // not on the file name: the table below saves factory files under .ampcfg names as well.
    std::string Save(const std::string& name, const Change& change, bool factory = false,
                     std::uint16_t productId = WITH_USB) {
        sim::SimulatedAmplifier amp(Model(productId));
        sim::InProcessHidPlatform platform;
        platform.Plug(amp, "hid-1");
        // The state is altered directly, before the save, so that a test can also produce values
        // for which zellctl has no setting name.
        change(amp.State());
        std::string path = dir.Path() + '/' + name;
        std::vector<std::string> args{"save", path};
        if (factory) {
            args.emplace_back("--factory");
        }
        // A fatal assertion needs a function that returns void, so a failed save is only recorded
        // here and the test goes on with the path.
        EXPECT_EQ(Zellctl(platform, args).code, 0);
        return path;
    }

    Outcome Diff(const std::vector<std::string>& args) { return Zellctl(nobody, args); }

    TempDir dir;
    sim::InProcessHidPlatform nobody;  // comparing two files needs no amplifier
};

// Serves as the A side of the table and as the row that must give no output.
void Unchanged(sim::AmpState& /*state*/) {}

// Outputs 0 and 1 are the front pair and have to change alike to be shown under one setting name.
// A change to just one of them comes out as a raw record, as in the row OnlyTheRightOutputsEq.
void BothFronts(sim::AmpState& s, const std::function<void(sim::OutputState&)>& change) {
    change(s.outputs[0]);
    change(s.outputs[1]);
}

struct DiffCase {
    const char* name;
    bool factory;
    Change change;  // of the amplifier that B is saved from
    // The expected text reads from A, the unchanged side, to B; empty means equal. Levels are
    // stored in half decibels and delays in hundredths of a millisecond, so -20 reads -10.0 dB and
    // 4250 reads 42.50 ms. Raw records show bytes in hexadecimal, where a gain of -6 is fa.
    std::string out;
};

// Lets GoogleTest name the row in a failure message instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const DiffCase& c) {
    return os << c.name;
}

// clang-format off
const DiffCase CASES[]{
    {"Identical", false, Unchanged, ""},
    {"MasterVolume", false, [](sim::AmpState& s) { s.masterVolume = -20; },
     "master-volume: -12.0 dB \u2192 -10.0 dB\n"},
    {"InputMuteOfBothChannels", false, [](sim::AmpState& s) { s.inputMute[2] = s.inputMute[3] = 1; },
     "mute analog: off \u2192 on\n"},
    {"InputLevelOnBothBuses", false,
     [](sim::AmpState& s) { s.mixLevels[0][5] = s.mixLevels[1][6] = -12; },
     "input digital: +0.0 dB \u2192 -6.0 dB\n"},
    {"SpeakerEqOfBothOutputs", false,
     [](sim::AmpState& s) { BothFronts(s, [](auto& o) { o.speakerEq[2].frequency = 1000; }); },
     "eq 3 frequency: 894 Hz \u2192 1000 Hz\n"},
    {"Delay", false, [](sim::AmpState& s) { BothFronts(s, [](auto& o) { o.delay = 4250; }); },
     "delay: 0.00 ms \u2192 42.50 ms\n"},
    {"SpeakerConfig", false, [](sim::AmpState& s) { s.speakerConfig = 1; },
     "speaker-config: Stereo \u2192 2.1\n"},
    {"SubwooferLevel", false, [](sim::AmpState& s) { s.subOffset[0] = 6; },
     "subwoofer-level: +0.0 dB \u2192 +3.0 dB\n"},
    {"MicGain", false, [](sim::AmpState& s) { s.micGain = 2; }, "mic gain: +8 dB \u2192 +14 dB\n"},
    {"MicHpf", false, [](sim::AmpState& s) { s.micHpf = 120; }, "mic hpf: Off \u2192 120 Hz\n"},
    {"MicEqType", false, [](sim::AmpState& s) { s.micEq[1].type = 3; },
     "mic eq 2 type: Peak/Dip \u2192 Notch\n"},
    {"TelnetPort", false, [](sim::AmpState& s) { s.telnetPort = 2323; },
     "network telnet-port: 23 \u2192 2323\n"},
    {"TwoSettings", false,
     [](sim::AmpState& s) { s.masterMute = 1; s.staticIpEnable = 1; },
     "mute master: off \u2192 on\nnetwork static-ip: off \u2192 on\n"},
    // What no name expresses shows as report and bytes.
    {"OnlyTheRightOutputsEq", false, [](sim::AmpState& s) { s.outputs[1].speakerEq[0].gain = 6; },
     "SpeakerEqBand1 (output 1): 0000070064 \u2192 0006070064\n"},
    {"SubOffsetSecondByte", false, [](sim::AmpState& s) { s.subOffset[1] = 0x11; },
     "SubOffset (output 2): 0000 \u2192 0011\n"},
    {"MicrophoneOnBusZero", false, [](sim::AmpState& s) { s.mixLevels[0][4] = 0; },
     "MixInputLevels (bus 0): 0080008080008000800080 \u2192 0080008000008000800080\n"},
    {"FactoryCrossoverType", true, [](sim::AmpState& s) { s.crossover[2] = 1; },
     "factory crossover-type: Butterworth \u2192 Linkwitz/Riley\n"},
    {"FactoryModelName", true, [](sim::AmpState& s) { s.modelName = {'S', 'T', 'A', 'G', 'E'}; },
     "model-name: ZELL-A2100 \u2192 STAGE\n"},
    {"FactoryFrontLimiter", true,
     [](sim::AmpState& s) { BothFronts(s, [](auto& o) { o.limiter = -12; }); },
     "factory limiter lr: +0.0 dB \u2192 -6.0 dB\n"},
    {"FactorySubwooferEq", true, [](sim::AmpState& s) { s.outputs[2].factoryEq[1].gain = -6; },
     "FactoryEqBand2 (output 2): 01000a012b \u2192 01fa0a012b\n"},
    {"FactoryMinimumMicHpf", true, [](sim::AmpState& s) { s.micMinHpf = 80; },
     "mic minimum-hpf: 20 Hz \u2192 80 Hz\n"},
};
// clang-format on

class FilePairs : public SavedFiles, public ::testing::WithParamInterface<DiffCase> {};

TEST_P(FilePairs, ShowOneLinePerDifferingSetting) {
    const DiffCase& c = GetParam();
    const std::string a = Save("a.ampcfg", Unchanged, c.factory);
    const std::string b = Save("b.ampcfg", c.change, c.factory);
    const Outcome o = Diff({"diff", a, b});
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.err, "");
    // A difference is an ordinary result with code 1, as with the usual diff tools; code 2 is kept
    // for trouble.
    EXPECT_EQ(o.code, c.out.empty() ? 0 : 1);
    // The other way round, the sides change places.
    const Outcome back = Diff({"diff", b, a});
    EXPECT_EQ(back.code, o.code);
    // Only the number of lines is compared, because the values on each line have swapped sides and
    // the text is no longer that of the table.
    EXPECT_EQ(std::count(back.out.begin(), back.out.end(), '\n'),
              std::count(o.out.begin(), o.out.end(), '\n'));
}

INSTANTIATE_TEST_SUITE_P(Families, FilePairs, ::testing::ValuesIn(CASES),
                         [](const auto& row) { return std::string(row.param.name); });

// A setting that only one file holds is a difference even at its default value, and the side
// without it reads (none). The model without the USB input is A here, so (none) stands on the
// left.
TEST_F(SavedFiles, ModelsWithAndWithoutTheUsbInputDifferByItsRow) {
    const std::string nine = Save("nine.ampcfg", Unchanged, false, WITHOUT_USB);
    const std::string eleven = Save("eleven.ampcfg", Unchanged, false, WITH_USB);
    const Outcome o = Diff({"diff", nine, eleven});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, "input usb: (none) \u2192 +0.0 dB\nmute usb: (none) \u2192 off\n");
}

// The names are those of show: a factory file against one that holds only the model name
// differs in every setting show prints, except what no file holds, in show's order.
TEST_F(SavedFiles, EverySettingOfShowThatAFileHoldsIsComparedByItsName) {
    sim::SimulatedAmplifier amp(Model(WITH_USB));
    sim::InProcessHidPlatform platform;
    platform.Plug(amp, "hid-1");
    const Outcome show = Zellctl(platform, {"show", "--mic", "--network"});
    // The expected text is built from this output, so a failed show has to end the test here.
    ASSERT_EQ(show.code, 0);
    const std::string full = Save("full.amfcfg", Unchanged, true);
    const std::string named = dir.Path() + "/named.amfcfg";
    // One record: report 130, length 12, then the ten characters of the name and two zero bytes of
    // padding. It equals the name in the full file, so the name itself gives no difference.
    WriteBytes(named, {130, 12, 'Z', 'E', 'L', 'L', '-', 'A', '2', '1', '0', '0', 0, 0});
    const Outcome o = Diff({"diff", full, named});
    EXPECT_EQ(o.code, 1);
    std::string expected;
    std::istringstream lines(show.out);
    for (std::string line; std::getline(lines, line);) {
        // The setting name ends at the first colon followed by a space; the value after it stays
        // in the line for the expected text.
        const std::string name = line.substr(0, line.find(": "));
        // These lines of show must not appear in the diff. The model name is among them for a
        // reason of its own: both files hold it, with the same bytes.
        const bool inNoFile =
            name == "firmware-version" || name == "model" || name == "network-option" ||
            name == "model-name" || name.starts_with("factory mute ") ||
            name.starts_with("network control ") || name.starts_with("network dante ");
        if (!inNoFile) {
            // The other file has no such record, so show's line becomes the left side as it
            // stands.
            expected += line + " \u2192 (none)\n";
        }
    }
    // show has no names for the subwoofer's factory equaliser: its bands follow as records.
    const char* const factoryBands[] = {"0000070064", "01000a012b", "01000a037e", "01000a0a73",
                                        "0200071f40"};
    // Bands are numbered from 1 in the record names, while the array starts at 0.
    for (int band = 1; band <= 5; ++band) {
        expected += "FactoryEqBand" + std::to_string(band) +
                    " (output 2): " + factoryBands[band - 1] + " \u2192 (none)\n";
    }
    // Comparing the whole text checks the order and the absence of extra lines as well as the
    // values.
    EXPECT_EQ(o.out, expected);
}

TEST_F(SavedFiles, JsonGivesTheSameAsData) {
    const std::string a = Save("a.ampcfg", Unchanged);
    // One change has a setting name and the other has none, so the first must land under settings
    // with code and text, and the second under records with plain numbers, where 0x11 reads 17.
    const std::string b = Save("b.ampcfg", [](sim::AmpState& s) {
        s.masterVolume = -20;
        s.subOffset[1] = 0x11;
    });
    const Outcome o = Diff({"diff", "--json", a, b});
    EXPECT_EQ(o.code, 1);
    // The paths are put in unescaped, which holds as long as the temporary directory's path has no
    // character that JSON must escape.
    EXPECT_EQ(o.out, "{\n  \"a\": \"" + a + "\",\n  \"b\": \"" + b +
                         "\",\n  \"equal\": false,\n  \"model\": null,\n  \"settings\": [\n"
                         "    {\"name\": \"master-volume\", "
                         "\"a\": {\"code\": -24, \"text\": \"-12.0 dB\"}, "
                         "\"b\": {\"code\": -20, \"text\": \"-10.0 dB\"}}\n  ],\n"
                         "  \"records\": [\n"
                         "    {\"report\": 90, \"selector\": 80, \"selected\": 2, "
                         "\"a\": [0, 0], \"b\": [0, 17]}\n  ]\n}\n");
    // The option is accepted after the file names too, and a file compared with itself leaves both
    // lists empty.
    const Outcome equal = Diff({"diff", a, a, "--json"});
    EXPECT_EQ(equal.code, 0);
    EXPECT_NE(equal.out.find(
                  "\"equal\": true,\n  \"model\": null,\n  \"settings\": [],\n  \"records\": []\n"),
              std::string::npos)
        << equal.out;
}

TEST_F(SavedFiles, RecordsOutsideThePlanShowByReportAndBytes) {
    const std::string a = dir.Path() + "/hand.ampcfg";
    const std::string b = dir.Path() + "/other.ampcfg";
    // A factory mute, a mute before any input is selected, a limiter on the subwoofer output of a
    // user file... every one of them outside what the names cover.
    WriteBytes(a, {35, 2, 0, 1, 49, 1, 0, 32, 1, 0xE8});
    // Report 32 has the same byte in both files and gives no line. The record 80, 1, 1 selects
    // output 1 for the equaliser band after it and shows only as the text in brackets. Report 49
    // has no selector before it in either file, hence "no input selected".
    WriteBytes(b, {49, 1, 1, 32, 1, 0xE8, 80, 1, 1, 83, 4, 1, 2, 3, 4});
    const Outcome o = Diff({"diff", a, b});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out,
              "FactoryMute: 0001 \u2192 (none)\n"
              "InputMute (no input selected): 00 \u2192 01\n"
              "SpeakerEqBand1 (output 1): (none) \u2192 01020304\n");
}

struct TroubleCase {
    const char* name;
    Bytes second;  // the content of file B
    // Follows the path of the bad file in the error line, which is why it begins with a space.
    std::string message;
};

TEST_F(SavedFiles, FilesThatCannotBeComparedAnswerTwoAndSendNothing) {
    const std::string user = Save("user.ampcfg", Unchanged);
    const std::string factory = Save("factory.amfcfg", Unchanged, true);
    // Without its last byte the final record claims more payload than is left. The offset 258
    // expected below is where that record starts, so it moves if a save writes other records or
    // another order.
    Bytes truncated = ReadBytes(user);
    truncated.pop_back();
    // clang-format off
    const TroubleCase cases[]{
        {"truncated", truncated,
         " is no configuration file a load would take: the record at offset 258 is malformed: the "
         "record runs past the end of the file\n"},
        {"bad report", {32, 1, 0, 7, 1, 0},
         " is no configuration file a load would take: the record at offset 3 is malformed: report "
         "id 7 is outside 32..130\n"},
        {"too long", {32, 65},
         " is no configuration file a load would take: the record at offset 0 is malformed: "
         "payload length 65 is above 64\n"},
    };
    // clang-format on
    for (const TroubleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bad = dir.Path() + "/bad.ampcfg";
        // Writing truncates the file, so nothing of a longer earlier case remains. In the two-byte
        // case the length 65 is reported as too large, although its payload is missing as well.
        WriteBytes(bad, c.second);
        const Outcome two = Diff({"diff", user, bad});
        EXPECT_EQ(two.code, 2);
        EXPECT_EQ(two.out, "");
        EXPECT_EQ(two.err, "zellctl: " + bad + c.message);
        // Against the amplifier, the file is refused before the amplifier is opened.
        sim::SimulatedAmplifier amp;
        sim::InProcessHidPlatform platform;
        platform.Plug(amp, "hid-1");
        const Outcome one = Zellctl(platform, {"diff", bad});
        EXPECT_EQ(one.code, 2);
        // The same file must be refused in the same words whether it is compared with another file
        // or with an amplifier.
        EXPECT_EQ(one.err, two.err);
        EXPECT_TRUE(amp.Trace().empty());
    }
    // Both files are valid by themselves; only the pairing is refused, and with code 2, since no
    // comparison took place.
    const Outcome kinds = Diff({"diff", user, factory});
    EXPECT_EQ(kinds.code, 2);
    EXPECT_EQ(kinds.err, "zellctl: " + user + " is an amplifier configuration file and " + factory +
                             " is a factory configuration file; only files of one kind "
                             "can be compared\n");
    const Outcome missing = Diff({"diff", user, dir.Path() + "/none.ampcfg"});
    EXPECT_EQ(missing.code, 2);
    // A search with rfind from position 0 tests for a prefix; the rest of the message is left
    // open.
    EXPECT_EQ(missing.err.rfind("Compare Configuration: Open failed", 0), 0U) << missing.err;
}

TEST_F(SavedFiles, WrongCommandLinesGetTheUsage) {
    // No file, too many files, and an option that diff does not take.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"diff"}, {"diff", "a", "b", "c"}, {"diff", "--mic", "a"}}) {
        const Outcome o = Diff(args);
        EXPECT_EQ(o.code, 2);
        EXPECT_NE(o.err.find("Usage: zellctl"), std::string::npos) << o.err;
    }
}

class AmplifierDiff : public ConnectedAmplifier {
protected:
    TempDir dir;
};

TEST_F(AmplifierDiff, ShowsWhatChangedSinceTheSaveAndWritesNothing) {
    const std::string saved = dir.Path() + "/before.ampcfg";
    ASSERT_EQ(Run({"save", saved}).code, 0);
    ASSERT_EQ(Run({"set", "master-volume", "-10"}).code, 0);
    ASSERT_EQ(Run({"set", "eq", "3", "frequency", "1000"}).code, 0);
    // Drops the exchanges of the save and the two settings, so that the trace counted below is
    // that of the diff alone.
    amp.ClearTrace();
    // With a single file, the file is side A and the amplifier side B, so the arrow points from
    // the saved value to the present one.
    const Outcome o = Run({"diff", saved});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out,
              "master-volume: -12.0 dB \u2192 -10.0 dB\neq 3 frequency: 894 Hz \u2192 1000 Hz\n");
    EXPECT_EQ(o.err, "");
    // A save's exchanges, and nothing but selections written.
    EXPECT_EQ(amp.Trace().size(), 57U);
    for (const std::string& line : amp.TraceSummary()) {
        // Reports 48, 64 and 80 choose the input, bus or output that later reads refer to. A write
        // to another report would mean that the comparison had altered a setting.
        if (line.starts_with("set ")) {
            EXPECT_TRUE(line.starts_with("set 48 ") || line.starts_with("set 64 ") ||
                        line.starts_with("set 80 "))
                << line;
        }
    }
    // The saved file is still the only entry, so the amplifier's side of the comparison left no
    // file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
    // Loading the file takes back both changes, after which the same comparison finds nothing.
    ASSERT_EQ(Run({"load", saved}).code, 0);
    EXPECT_EQ(Run({"diff", saved}).code, 0);
}

TEST_F(AmplifierDiff, AFactoryFileIsComparedWithTheFactoryCapture) {
    const std::string saved = dir.Path() + "/before.amfcfg";
    ASSERT_EQ(Run({"save", saved, "--factory"}).code, 0);
    // Output 2 is the subwoofer, whose limiter has a name of its own in a factory file.
    amp.State().outputs[2].limiter = -20;
    amp.ClearTrace();
    // No factory option is given: the kind of the file decides which settings are read from the
    // amplifier.
    const Outcome o = Run({"diff", saved, "--json"});
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.out.find("\"name\": \"factory limiter sub\""), std::string::npos) << o.out;
    // Reading the factory settings takes 78 exchanges, against 57 for an ordinary file.
    EXPECT_EQ(amp.Trace().size(), 78U);
}

TEST_F(AmplifierDiff, AnAmplifierThatFailsAnswersTwo) {
    const std::string saved = dir.Path() + "/before.ampcfg";
    ASSERT_EQ(Run({"save", saved}).code, 0);
    // The failure strikes while the amplifier is being read. Nothing may be printed then, since a
    // partial comparison could pass for a complete one.
    amp.FailAt(5);
    const Outcome o = Run({"diff", saved});
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.rfind("Compare Configuration: GenericGetReport failed", 0), 0U) << o.err;
    platform.Unplug("hid-1");
    // A missing amplifier also answers 2, so a script can tell it from a difference.
    EXPECT_EQ(Run({"diff", saved}).code, 2);
}

}  // namespace
}  // namespace zell::cli
