// SPDX-License-Identifier: GPL-3.0-or-later
// `zellctl set NAME VALUE`: what goes over the wire, reads of what the window's controls would
// already hold included, compared as whole trace sequences.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

#include "CliTestSupport.h"
#include "cli/ShownSettings.h"
#include "device/FindHidDevice.h"

namespace zell::cli {
namespace {

using Trace = std::vector<std::string>;

// A trace line is a direction, a report number in decimal and the payload in hex. Here the first
// byte 01 says that the network option is there. Setting an input level or muting Dante starts
// with this read.
constexpr const char* OPTIONS = "get 21 0100";
// With the first byte 00, a level write keeps Dante at 80 on both buses, and a Dante mute is
// refused.
constexpr const char* NO_OPTIONS = "get 21 0000";
// The eleven level bytes read for bus 0, where 00 is 0 dB and 80 is minus infinity. The model
// without USB answers with nine, so its case spells the reply out.
constexpr const char* DEFAULT_MIX = "get 65 0080008080008000800080";

// A bus must be selected before its levels are written, hence two pairs. Just bus 0 is read
// beforehand; bus 1 is built from the same sliders, with 80 and the level trading places within a
// stereo pair: analog at -6 dB is f4 80 in bus 0 and 80 f4 in bus 1.
Trace MixWrites(const std::string& bus0, const std::string& bus1) {
    return {"set 64 00", "set 65 " + bus0, "set 64 01", "set 65 " + bus1};
}

Trace Concat(Trace head, const Trace& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Speaker EQ and delay are held per output, so one change is the same write twice, each after its
// own selector. An EQ case reads the band from output 0 alone, and that reading decides what
// output 1 gets too.
Trace BothOutputs(const std::string& write) {
    return {"set 80 00", write, "set 80 01", write};
}

struct SetCase {
    const char* name;
    std::vector<std::string> args;  // after "set"
    Trace trace;
    sim::AmpVariant variant = {};
    // Edits the simulated state before the command runs. It is a plain function pointer, so a
    // lambda given here cannot capture.
    void (*prepare)(sim::AmpState& state) = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of SetCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const SetCase& c, std::ostream* os) {
    *os << c.name;
}

class NamedSet : public ::testing::TestWithParam<SetCase> {};

// Runs one row against a fresh simulated amplifier. The trace is compared whole and in order, so a
// superfluous read or a swapped selector fails just as a wrong byte does.
TEST_P(NamedSet, SendsWhatTheWindowSends) {
    const SetCase& c = GetParam();
    sim::SimulatedAmplifier amp(c.variant);
    if (c.prepare != nullptr) {
        c.prepare(amp.State());
    }
    sim::InProcessHidPlatform platform;
    platform.Plug(amp, "hid-1");
    std::vector<std::string> args{"set"};
    args.insert(args.end(), c.args.begin(), c.args.end());

    const Outcome o = Zellctl(platform, args);

    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out + o.err, "");
    EXPECT_EQ(amp.TraceSummary(), c.trace);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, NamedSet,
    ::testing::Values(
        SetCase{"MasterVolume", {"master-volume", "-10.5"}, {"set 32 eb"}},
        SetCase{"MasterVolumeAboveItsSliderIsZeroDb", {"master-volume", "+3"}, {"set 32 00"}},
        SetCase{"MasterVolumeMinusInf", {"master-volume", "-Inf"}, {"set 32 80"}},
        SetCase{"MasterVolumeTruncates", {"master-volume", "-64.4"}, {"set 32 80"}},
        SetCase{"MasterMute", {"mute", "master", "on"}, {"set 33 01"}},
        SetCase{"InputLevelWritesTheWholeMix",
                {"input", "analog", "-6"},
                Concat({OPTIONS, "set 64 00", DEFAULT_MIX},
                       MixWrites("0080f48080008000800080", "800080f480800080008000"))},
        SetCase{"InputLevelAboveItsSliderIsItsTop",
                {"input", "input12", "+24"},
                Concat({OPTIONS, "set 64 00", DEFAULT_MIX},
                       MixWrites("0c80008080008000800080", "800c800080800080008000"))},
        SetCase{"OtherInputsKeepWhatTheirSlidersShow",
                {"input", "analog", "-6.3"},
                Concat({OPTIONS, "set 64 00", "get 65 6480008080008000800080"},
                       MixWrites("0c80f48080008000800080", "800c80f480800080008000")),
                {},
                [](sim::AmpState& s) { s.mixLevels[0][0] = 100; }},
        SetCase{"DanteStaysSilentWithoutTheNetworkOption",
                {"input", "analog", "-6"},
                Concat({NO_OPTIONS, "set 64 00", DEFAULT_MIX},
                       MixWrites("0080f48080008080800080", "800080f480800080808000")),
                Model(0x10C2, false)},
        SetCase{"NineChannelsOnTheModelWithoutUsb",
                {"input", "analog", "-6"},
                Concat({OPTIONS, "set 64 00", "get 65 008000808000800080"},
                       MixWrites("0080f4808000800080", "800080f48080008000")),
                Model(0x10C1)},
        SetCase{"InputMuteBothChannels",
                {"mute", "dante", "on"},
                {OPTIONS, "set 48 07", "set 49 01", "set 48 08", "set 49 01"}},
        SetCase{"UsbMute",
                {"mute", "usb", "off"},
                {"set 48 09", "set 49 00", "set 48 0a", "set 49 00"}},
        SetCase{"EqFrequency",
                {"eq", "3", "frequency", "2500"},
                Concat({"set 80 00", "get 85 01000a037e"}, BothOutputs("set 85 01000a09c4"))},
        SetCase{"EqShelfTypeSetsQ07",
                {"eq", "2", "type", "High", "Shelf"},
                Concat({"set 80 00", "get 84 01000a012b"}, BothOutputs("set 84 020007012b"))},
        SetCase{"EqGainTruncates",
                {"eq", "4", "gain", "12.3"},
                Concat({"set 80 00", "get 86 01000a0a73"}, BothOutputs("set 86 01180a0a73"))},
        SetCase{"EqBandReadOutOfRangeIsWrittenAsTheControlsHoldIt",
                {"eq", "3", "gain", "0"},
                Concat({"set 80 00", "get 85 011e000005"}, BothOutputs("set 85 0100010014")),
                {},
                [](sim::AmpState& s) {
                    // Type 1, gain 30, Q 0 and 5 Hz, read as 01 1e 00 0005. Setting the gain sends
                    // the whole band, so the other fields go out clamped: Q becomes 1, which is
                    // 0.1, and the frequency 20 Hz, or 0014.
                    s.outputs[0].speakerEq[2] = {1, 30, 0, 5};
                }},
        SetCase{"EqUnknownTypeByteIsKept",
                {"eq", "3", "frequency", "1000"},
                Concat({"set 80 00", "get 85 09000a037e"}, BothOutputs("set 85 09000a03e8")),
                {},
                [](sim::AmpState& s) { s.outputs[0].speakerEq[2].type = 9; }},
        SetCase{"Delay", {"delay", "42.5"}, BothOutputs("set 88 109a")},
        SetCase{"SpeakerConfig", {"speaker-config", "2.1"}, {"set 128 01"}},
        SetCase{"SubwooferLevelKeepsTheSecondByte",
                {"subwoofer-level", "-3"},
                {"get 128 01", "set 80 02", "get 90 00a5", "set 90 faa5"},
                {},
                [](sim::AmpState& s) {
                    // Configuration 1 is 2.1; in stereo the command stops after reading report
                    // 128.
                    s.speakerConfig = 1;
                    // Setting -3 dB changes just the first byte, to fa. The second is not the
                    // command's to alter, so a5 has to be read first and sent back.
                    s.subOffset = {0, 0xa5};
                }},
        SetCase{"MicGainByItsDecibels", {"mic", "gain", "+14"}, {"set 34 02"}},
        SetCase{"MicMute", {"mic", "mute", "on"}, {"set 48 04", "set 49 01"}},
        SetCase{"MicHpfOff",
                {"mic", "hpf", "OFF"},
                {"set 48 04", "get 56 0014", "set 48 04", "set 50 0000"}},
        SetCase{"MicHpfOneBelowTheMinimumIsOff",
                {"mic", "hpf", "99"},
                {"set 48 04", "get 56 0064", "set 48 04", "set 50 0000"},
                {},
                [](sim::AmpState& s) { s.micMinHpf = 100; }},
        SetCase{"MicHpf",
                {"mic", "hpf", "150", "Hz"},
                {"set 48 04", "get 56 0014", "set 48 04", "set 50 0096"}},
        SetCase{"MicEqGain",
                {"mic", "eq", "1", "gain", "-3"},
                {"set 48 04", "get 51 0000070064", "set 48 04", "set 51 00fa070064"}}),
    [](const auto& row) { return std::string(row.param.name); });

struct RefusalCase {
    const char* name;
    std::vector<std::string> args;  // after "set"
    std::string reason;             // the first line on standard error
    // A selector such as "set 80 00" can stand here, because it picks what the following get
    // reads. What must not appear is a set of the value itself.
    Trace trace = {};               // reads made before the refusal; never a write
    sim::AmpVariant variant = {};
    void (*prepare)(sim::AmpState& state) = nullptr;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// Exit code 2 is for a command that is refused, as against 1 for an exchange that fails. The usage
// text follows the reason on standard error, so just the first line is compared with it.
TEST_P(Refusal, ExitsWith2AndWritesNothing) {
    const RefusalCase& c = GetParam();
    sim::SimulatedAmplifier amp(c.variant);
    if (c.prepare != nullptr) {
        c.prepare(amp.State());
    }
    sim::InProcessHidPlatform platform;
    platform.Plug(amp, "hid-1");
    std::vector<std::string> args{"set"};
    args.insert(args.end(), c.args.begin(), c.args.end());

    const Outcome o = Zellctl(platform, args);

    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), "zellctl: " + c.reason);
    EXPECT_NE(o.err.find("Usage: zellctl"), std::string::npos);
    EXPECT_EQ(amp.TraceSummary(), c.trace);
}

// Several rows sit right at a limit. -64.5 dB is -129 half steps, one below what a signed byte
// holds, while -64.4 passes in the table above. 42.51 ms is 4251 hundredths, one more than 4250,
// and a Q of 0.05 gives no whole tenth. The mic HPF is checked twice: 18 fails before any traffic,
// but 50 fails only once the amplifier has reported its minimum of 100 Hz, or 0064. 99, one below
// that minimum, counts as Off and is accepted above.
INSTANTIATE_TEST_SUITE_P(
    Settings, Refusal,
    ::testing::Values(
        RefusalCase{"BelowTheTaper",
                    {"master-volume", "-64.5"},
                    "master-volume: -64.5 is outside -INF dB..+24.0 dB"},
        RefusalCase{"AboveTheTaper",
                    {"input", "analog", "+24.5"},
                    "input analog: +24.5 is outside -INF dB..+24.0 dB"},
        RefusalCase{"ShownTextIsNoNumber",
                    {"master-volume", "-INF", "dB"},
                    "master-volume: '-INF dB' is not a value of the form DB"},
        RefusalCase{"FrequencyBelowTheSpinner",
                    {"eq", "1", "frequency", "19"},
                    "eq 1 frequency: 19 is outside 20 Hz..20000 Hz"},
        RefusalCase{"QRoundsToZero", {"eq", "2", "q", "0.05"}, "eq 2 q: 0.05 is outside 0.1..10.0"},
        RefusalCase{"EqGainMinusInf",
                    {"eq", "2", "gain", "-inf"},
                    "eq 2 gain: -inf is outside -12.0 dB..+12.0 dB"},
        RefusalCase{
            "DelayOneTooMany", {"delay", "42.51"}, "delay: 42.51 is outside 0.00 ms..42.50 ms"},
        RefusalCase{"NoSuchBand", {"eq", "6", "gain", "1"}, "unknown setting eq 6 gain 1"},
        RefusalCase{"NoSuchSetting", {"volume", "1"}, "unknown setting volume 1"},
        RefusalCase{"NoValue", {"mute", "master"}, "mute master needs a value"},
        RefusalCase{
            "NotAFlag", {"mute", "master", "yes"}, "mute master: 'yes' is neither on nor off"},
        RefusalCase{"NotAListEntry", {"mic", "gain", "+9"}, "mic gain: '+9' is not one of GAIN"},
        RefusalCase{"NotASpeakerConfig",
                    {"speaker-config", "2"},
                    "speaker-config: '2' is not one of stereo|2.1"},
        RefusalCase{"ShelfBandQ",
                    {"eq", "1", "q", "2"},
                    "eq 1 q: a shelf band's Q is fixed",
                    {"set 80 00", "get 83 0000070064"}},
        RefusalCase{"SubwooferLevelInStereo",
                    {"subwoofer-level", "-3"},
                    "subwoofer-level: the speaker configuration is Stereo; set speaker-config "
                    "2.1 first",
                    {"get 128 00"}},
        RefusalCase{"DanteWithoutTheNetworkOption",
                    {"mute", "dante", "on"},
                    "mute dante: the Dante input needs the network option, which is not "
                    "installed",
                    {NO_OPTIONS},
                    Model(0x10C2, false)},
        RefusalCase{"UsbOnTheModelWithoutIt",
                    {"input", "usb", "-6"},
                    "input usb: this amplifier has no USB input",
                    {},
                    Model(0x10C1)},
        RefusalCase{"MicHpfBelowItsLowestPosition",
                    {"mic", "hpf", "18"},
                    "mic hpf: 18 is outside Off..20000 Hz"},
        RefusalCase{"MicHpfBelowTheAmplifiersMinimum",
                    {"mic", "hpf", "50"},
                    "mic hpf: 50 is outside Off..20000 Hz (the minimum is 100 Hz)",
                    {"set 48 04", "get 56 0064"},
                    {},
                    [](sim::AmpState& s) { s.micMinHpf = 100; }}),
    [](const auto& row) { return std::string(row.param.name); });

struct FailureCase {
    const char* name;
    std::vector<std::string> args;  // after "set"
    // Selectors and reads count too. For the delay, 1 is "set 80 00", 2 the write to output 0 and
    // 3 the selector of output 1.
    int failAt;                     // the exchange that fails, from 1
    std::string line;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// ConnectedAmplifier already brings the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class FailedSet : public ConnectedAmplifier, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedSet, PrintsTheFailureLineOfTheStepAndStops) {
    amp.FailAt(GetParam().failAt);
    const Outcome o = Run([&] {
        std::vector<std::string> args{"set"};
        args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
        return args;
    }());
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, GetParam().line +
                         " failed: The request could not be performed because of an I/O device "
                         "error. (1117)\n");
    // The failing exchange is recorded as well, so exactly failAt entries mean that nothing was
    // sent after it, neither a retry nor the second output.
    EXPECT_EQ(amp.Trace().size(), static_cast<std::size_t>(GetParam().failAt));
}

// The label follows the step, not just the setting: a failed read is reported as Get All Settings
// or Get Mic Settings although the command is a set. The mix read is exchange 3 because the
// options read and the bus selector precede it. The mic band write is 4, after a selector, the
// read and the selector again.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailedSet,
    ::testing::Values(
        FailureCase{"Write", {"master-volume", "-6"}, 1, "Set Master Volume: GenericSetReport"},
        FailureCase{"SecondMemberOfAPair", {"delay", "1"}, 3, "Set Delay: GenericSetReport"},
        FailureCase{"BandReadSelector",
                    {"eq", "1", "gain", "1"},
                    1,
                    "Get All Settings: GenericSetReport (output)"},
        FailureCase{"BandRead",
                    {"eq", "1", "gain", "1"},
                    2,
                    "Get All Settings: GenericGetReport (speaker eq)"},
        FailureCase{"MixRead",
                    {"input", "analog", "1"},
                    3,
                    "Get All Settings: GenericGetReport (input volumes)"},
        FailureCase{"MicMinimumRead",
                    {"mic", "hpf", "off"},
                    2,
                    "Get Mic Settings: GenericGetReport (mic min HPF)"},
        FailureCase{
            "MicBandWrite", {"mic", "eq", "2", "q", "3"}, 4, "Set Mic EQ: GenericSetReport"}),
    [](const auto& row) { return std::string(row.param.name); });

// The arguments are valid, so a missing device gives code 1 and not the 2 of a refusal. The line
// still names the action, Set EQ, although nothing was sent.
TEST(NamedSetWithoutAmplifier, NamesTheActionThatFoundNone) {
    sim::InProcessHidPlatform empty;
    const Outcome o = Zellctl(empty, {"set", "eq", "2", "gain", "3"});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err,
              "Set EQ: FindHidDevice failed: The system cannot find the device specified. (20)\n");
}

// The words of a name as set takes them, with the value last.
std::vector<std::string> SetArgs(const std::string& name, const std::string& value) {
    std::vector<std::string> args{"set"};
    std::istringstream words(name);
    for (std::string word; words >> word;) {
        args.push_back(word);
    }
    // Stays one argument even if it holds spaces, unlike the table above, which passes High and
    // Shelf as two words.
    args.push_back(value);
    return args;
}

// The name as --help lists it: a band number is N.
std::string HelpName(const std::string& name) {
    std::istringstream words(name);
    std::string help;
    for (std::string word; words >> word;) {
        // Turns "eq 3 gain" into "eq N gain". The length check is needed because strings compare
        // character by character, so "20" also lies between "1" and "5".
        help += (help.empty() ? "" : " ") +
                (word.size() == 1 && word >= "1" && word <= "5" ? "N" : word);
    }
    return help;
}

// Every name show prints is one set takes and --help lists: each setting, set to the text show
// gives it, leaves show's answer as it was; a fact the amplifier reports is refused as such.
TEST(EveryShownName, IsSetToTheValueItHasAndShowsItBack) {
    sim::SimulatedAmplifier amp(Model(PRODUCT_ID_WITH_USB_INPUT));
    amp.State().speakerConfig = 1;  // 2.1, so that the subwoofer level's control is enabled
    sim::InProcessHidPlatform platform;
    platform.Plug(amp, "hid-1");
    const std::vector<std::string> showAll{"show", "--json", "--mic", "--network"};
    const Outcome before = Zellctl(platform, showAll);
    ASSERT_EQ(before.code, 0) << before.err;
    const QJsonObject settings = QJsonDocument::fromJson(QByteArray::fromStdString(before.out))
                                     .object()["settings"]
                                     .toObject();
    // An answer that cannot be parsed gives an empty object, and the loop below would then pass
    // without testing anything.
    ASSERT_GT(settings.size(), 100);
    const std::string help = Zellctl(platform, {"--help"}).out;

    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const std::string name = it.key().toStdString();
        const std::string text = it.value().toObject()["text"].toString().toStdString();
        SCOPED_TRACE(testing::Message() << name << ' ' << text);
        const Outcome set = Zellctl(platform, SetArgs(name, text));
        // A reported fact must be refused under its full name; the check against --help is skipped
        // for it.
        if (IsReportedFact(name)) {
            EXPECT_EQ(set.code, 2);
            EXPECT_NE(set.err.find(name + " is what the amplifier reports, not a setting"),
                      std::string::npos)
                << set.err;
            continue;
        }
        EXPECT_EQ(set.code, 0) << set.err;
        // The two spaces before and the one after pin the match to a whole entry, so a longer name
        // that merely begins or ends with this one does not count.
        EXPECT_NE(help.find("  " + HelpName(name) + " "), std::string::npos);
    }
    const Outcome after = Zellctl(platform, showAll);
    // The output is compared as text, so a value that drifted by rounding on its way through set,
    // or a lasting side effect on another setting, shows up here.
    EXPECT_EQ(after.out, before.out);
}

// The value forms of the settings that are no control's spinner: refused with the reason, and
// nothing written.
TEST(NamedSetForms, RefuseWhatTheFieldWouldNotTake) {
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"set", "network", "static-address", "192.168.1"},
         "network static-address: '192.168.1' is not an IPv4 address like 192.168.1.20"},
        {{"set", "network", "static-gateway", "192.168.01.1"},
         "network static-gateway: '192.168.01.1' is not an IPv4 address like 192.168.1.20"},
        {{"set", "network", "static-subnet-mask", "255.0.255.0"},
         "network static-subnet-mask: 255.0.255.0 is no subnet mask (ones, then zeros)"},
        {{"set", "network", "telnet-port", "70000"},
         "network telnet-port: '70000' is not a number from 1 to 65535"},
        {{"set", "model-name", "a name far too long"},
         "model-name: 'a name far too long' is not a text of at most 12 Latin-1 characters"},
        {{"set", "model-name", "\u2603"},
         "model-name: '\u2603' is not a text of at most 12 Latin-1 characters"},
        {{"set", "firmware-version", "1.0"},
         "firmware-version is what the amplifier reports, not a setting"},
        {{"set", "network", "control", "address", "10.0.0.1"},
         "network control address is what the amplifier reports, not a setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // A new amplifier for each row keeps the trace checked below free of what earlier rows
        // exchanged.
        sim::SimulatedAmplifier amp(Model(PRODUCT_ID_WITH_USB_INPUT));
        sim::InProcessHidPlatform platform;
        platform.Plug(amp, "hid-1");
        const Outcome o = Zellctl(platform, c.args);
        EXPECT_EQ(o.code, 2);
        EXPECT_EQ(o.err.substr(0, o.err.find('\n')), std::string("zellctl: ") + c.reason);
        for (const std::string& line : amp.TraceSummary()) {
            // Searching backwards from position 0 makes rfind a prefix test. Reads pass, and so do
            // reports 48, 64 and 80, which select the channel, bus or output for the next report;
            // another set would be a write.
            EXPECT_TRUE(line.rfind("get ", 0) == 0 || line.rfind("set 48 ", 0) == 0 ||
                        line.rfind("set 64 ", 0) == 0 || line.rfind("set 80 ", 0) == 0)
                << line;
        }
    }
}

// A model name is stored in Latin-1, as the amplifier shows it.
TEST(NamedSetForms, ModelNameIsWrittenInLatin1) {
    sim::SimulatedAmplifier amp(Model(PRODUCT_ID_WITH_USB_INPUT));
    sim::InProcessHidPlatform platform;
    platform.Plug(amp, "hid-1");

    const Outcome o = Zellctl(platform, {"set", "model-name", "Salle \u00e9t\u00e9"});

    EXPECT_EQ(o.code, 0) << o.err;
    // The three elements not listed are zero, so the rest of the field must be zero after the nine
    // characters. Each accented letter is the single byte E9, where UTF-8 would have stored two.
    const std::array<std::uint8_t, 12> expected{'S', 'a', 'l', 'l', 'e', ' ', 0xE9, 't', 0xE9};
    EXPECT_EQ(amp.State().modelName, expected);
}

}  // namespace
}  // namespace zell::cli
