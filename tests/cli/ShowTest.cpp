// SPDX-License-Identifier: GPL-3.0-or-later
// `zellctl show`: the connection reads and the bulk read of the window, printed as the window's
// controls would show the values.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sstream>

#include "CliTestSupport.h"

namespace zell::cli {
namespace {

// Splits at newlines without keeping them. The newline that ends the output adds no empty entry,
// and empty text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Compares whole lines, so a row with the right name but a longer or different value does not
// match. Where in the output the row stands is not checked.
bool HasLine(const std::string& text, const std::string& line) {
    const auto lines = Lines(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// An amplifier whose settings lie partly outside what the window's controls can hold.
class UnusualAmplifier : public ConnectedAmplifier {
protected:
    // Writes the raw codes straight into the simulated amplifier's state, before a test runs
    // `show`. Levels are in half-dB steps: -12 prints as -6.0 dB.
    UnusualAmplifier() {
        sim::AmpState& s = amp.State();
        s.masterVolume = 20;  // +10 dB, above the master slider
        s.mixLevels[0][2] = -12;
        // One muted channel is enough for the whole `digital` row to read "on".
        s.inputMute[5] = 1;
        // Array index 1 is printed as eq 2. The codes are type, gain, Q and frequency: 3 is Notch,
        // -6 half-dB steps are -3.0 dB, 25 tenths are a Q of 2.5, and 20000 is in Hz.
        s.outputs[0].speakerEq[1] = {3, -6, 25, 20000};
        // Below the lowest frequency shown: the text says 20 Hz while the JSON code stays 5.
        s.outputs[0].speakerEq[2].frequency = 5;
        // Counted in hundredths of a millisecond, so 4250 prints as 42.50 ms.
        s.outputs[0].delay = 4250;
        s.speakerConfig = 1;
        // The level is a signed byte: 0xfa is -6, which is -3.0 dB in half-dB steps.
        s.subOffset = {0xfa, 0x11};
        // The lowest value of a signed byte has a text of its own, -INF dB, instead of -64.0 dB.
        s.outputs[0].limiter = -128;
        // Holds an escape character and a byte above ASCII. Printed as it is, the first would
        // start a terminal control sequence, so the text must spell it \x1B; 0xe9 is Latin-1 and
        // must come out as the two UTF-8 bytes c3 a9.
        s.modelName = {'Z', 0x1b, '[', '2', 'J', 0xe9};
    }
};

// The order is checked for the first four rows alone; the rows after them are looked up wherever
// they stand. Master volume code 20 would be +10.0 dB and is held at the slider's top, +0.0 dB.
TEST_F(UnusualAmplifier, ShowPrintsWhatTheWindowsControlsWouldShow) {
    const Outcome o = Run({"show"});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.err, "");
    const auto lines = Lines(o.out);
    // Stops the test here if the output is too short, because begin() + 4 below would then run
    // past the end.
    ASSERT_GE(lines.size(), 4U);
    EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"firmware-version: 1.05", "model: with USB input",
                                        "network-option: installed", "master-volume: +0.0 dB"}));
    for (const char* line :
         {"input analog: -6.0 dB", "mute digital: on", "eq 2 type: Notch",
          "eq 2 frequency: 20000 Hz", "eq 2 q: 2.5", "eq 2 gain: -3.0 dB", "eq 3 frequency: 20 Hz",
          "delay: 42.50 ms", "speaker-config: 2.1", "subwoofer-level: -3.0 dB",
          "input usb: +0.0 dB", "model-name: Z\\x1B[2J\xc3\xa9", "factory limiter lr: -INF dB"}) {
        EXPECT_TRUE(HasLine(o.out, line)) << line;
    }
}

// Two exchanges belong to the connection and 38 to the bulk read. The failure cases further down
// count on these numbers: exchange 3 is the first of the bulk read and 40 the last. A read added
// or moved in `show` shifts them too.
TEST_F(UnusualAmplifier, ShowConnectsThenReadsEverythingOnce) {
    ASSERT_EQ(Run({"show"}).code, 0);
    const auto trace = amp.TraceSummary();
    ASSERT_EQ(trace.size(), 2U + 38U);
    EXPECT_EQ(std::vector(trace.begin(), trace.begin() + 4),
              (std::vector<std::string>{"get 1 0105", "get 21 0100", "get 32 14", "get 33 00"}));
}

// Each checked setting has a `code`, the value as the amplifier holds it, and a `text`, the value
// as displayed. They differ where a value is out of range: master volume keeps code 20 beside the
// text "+0.0 dB".
TEST_F(UnusualAmplifier, JsonCarriesTheRawCodeAndTheText) {
    const Outcome o = Run({"show", "--json"});
    ASSERT_EQ(o.code, 0) << o.err;
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(o.out), &error);
    // QJsonDocument accepts one document and nothing after it but whitespace, so a stray line in
    // the output fails here as well.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << o.out;
    const QJsonObject root = document.object();
    EXPECT_EQ(root.value(u"device").toString(), u"hid-1");
    const QJsonObject settings = root.value(u"settings").toObject();
    const QJsonObject master = settings.value(u"master-volume").toObject();
    EXPECT_EQ(master.value(u"code").toInt(), 20);
    EXPECT_EQ(master.value(u"text").toString(), u"+0.0 dB");
    const QJsonObject name = settings.value(u"model-name").toObject();
    // The code keeps the control character unescaped and maps the Latin-1 byte 0xe9 to one
    // character, unlike the text below.
    EXPECT_EQ(name.value(u"code").toString(), QString::fromLatin1("Z\x1b[2J\xe9"));
    // The text is what plain `show` prints, character for character.
    EXPECT_EQ(name.value(u"text").toString(), QString::fromUtf8("Z\\x1B[2J\xc3\xa9"));
    // The version's code is an array of two numbers, matching the two bytes 01 05 that the text
    // shows as 1.05.
    EXPECT_EQ(settings.value(u"firmware-version").toObject().value(u"code").toArray().size(), 2);
    EXPECT_EQ(settings.value(u"eq 3 frequency").toObject().value(u"code").toInt(), 5);
}

// The added rows carry the prefix `mic` or `network`, which keeps names such as `mic eq 5 type`
// apart from the amplifier's own `eq` rows.
TEST_F(ConnectedAmplifier, MicAndNetworkAddTheDialogsReads) {
    const Outcome o = Run({"show", "--mic", "--network"});
    ASSERT_EQ(o.code, 0) << o.err;
    for (const char* line :
         {"mic gain: +8 dB", "mic hpf: Off", "mic minimum-hpf: 20 Hz", "mic eq 5 type: High Shelf",
          "network telnet-port: 23", "network static-subnet-mask: 255.255.255.0",
          "network control mac: 02:5A:45:00:10:C2", "network dante address: 169.254.23.17"}) {
        EXPECT_TRUE(HasLine(o.out, line)) << line;
    }
}

// `present` holds complete lines. `absent` holds only the beginnings of rows, so that a row counts
// as shown whatever its value is.
struct ModelCase {
    const char* name;
    sim::AmpVariant variant;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

void PrintTo(const ModelCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowModel : public ::testing::TestWithParam<ModelCase> {};

// The amplifier is plugged in by hand because its variant comes from the parameter.
TEST_P(ShowModel, ShowsOnlyTheRowsTheWindowEnables) {
    sim::SimulatedAmplifier amp(GetParam().variant);
    sim::InProcessHidPlatform platform;
    platform.Plug(amp, "hid-1");
    const Outcome o = Zellctl(platform, {"show"});
    ASSERT_EQ(o.code, 0) << o.err;
    for (const std::string& line : GetParam().present) {
        EXPECT_TRUE(HasLine(o.out, line)) << line;
    }
    for (const std::string& prefix : GetParam().absent) {
        // The newline ties the prefix to the start of a row. The first row of the output has none
        // before it, but that is always the firmware version here, which no case lists as absent.
        EXPECT_EQ(o.out.find("\n" + prefix), std::string::npos) << prefix;
    }
}

// The two rows vary independently: a model without USB input still has its dante rows, and one
// without the network option still has its usb rows.
INSTANTIATE_TEST_SUITE_P(
    Models, ShowModel,
    ::testing::Values(ModelCase{"WithoutUsbInput",
                                Model(0x10C1),
                                {"model: without USB input", "input dante: +0.0 dB"},
                                {"input usb", "mute usb"}},
                      ModelCase{"WithoutNetworkOption",
                                Model(0x10C2, false),
                                {"network-option: not installed", "input usb: +0.0 dB"},
                                {"input dante", "mute dante"}}),
    [](const auto& row) { return std::string(row.param.name); });

// `failAt` counts exchanges from 1 and includes the two connection reads. `line` is the failure
// line up to the word "failed"; the test adds the rest, which is the same for these cases.
struct ShowFailureCase {
    const char* name;
    std::vector<std::string> args;
    int failAt;
    std::string line;
};

void PrintTo(const ShowFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowFailure : public ConnectedAmplifier,
                    public ::testing::WithParamInterface<ShowFailureCase> {};

// Standard output has to stay empty even when the last read of the bulk fails, so `show` may print
// nothing until it has read everything it was asked for.
TEST_P(ShowFailure, PrintsOnlyTheFailureLineOfTheStep) {
    amp.FailAt(GetParam().failAt);
    const Outcome o = Run(GetParam().args);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, GetParam().line +
                         " failed: The request could not be performed because of an I/O device "
                         "error. (1117)\n");
}

// Exchange 5 is a write: `show` has to select an output before it can read that output's settings.
// With --mic or --network the extra exchanges follow the 40 of plain `show`, so they start at 41.
INSTANTIATE_TEST_SUITE_P(
    Steps, ShowFailure,
    ::testing::Values(
        ShowFailureCase{
            "MasterVolume", {"show"}, 3, "Get All Settings: GenericGetReport (master volume)"},
        ShowFailureCase{
            "OutputSelector", {"show"}, 5, "Get All Settings: GenericSetReport (output)"},
        ShowFailureCase{"InputVolumes",
                        {"show", "--json"},
                        12,
                        "Get All Settings: GenericGetReport (input volumes)"},
        ShowFailureCase{
            "SubLimiter", {"show"}, 40, "Get All Settings: GenericGetReport (sub limiter)"},
        ShowFailureCase{
            "MicSelector", {"show", "--mic"}, 41, "Get Mic Settings: GenericSetReport (input)"},
        ShowFailureCase{
            "NetworkStatus", {"show", "--network"}, 46, "Get Network Status: GenericGetReport"}),
    [](const auto& row) { return std::string(row.param.name); });

// The two reads made on connecting may fail without ending the command. An unread firmware version
// is shown as unknown, and an unread option counts as not installed, which also takes the dante
// rows away.
TEST_F(ConnectedAmplifier, UnreadableConnectionReadsAreNoFailure) {
    amp.FailAt(1);
    const Outcome firmware = Run({"show"});
    EXPECT_EQ(firmware.code, 0);
    EXPECT_TRUE(HasLine(firmware.out, "firmware-version: unknown"));
    // This has to hit the second exchange of the next run, so the count must start again with the
    // call.
    amp.FailAt(2);
    const Outcome options = Run({"show"});
    EXPECT_EQ(options.code, 0);
    EXPECT_TRUE(HasLine(options.out, "network-option: not installed"));
    EXPECT_FALSE(HasLine(options.out, "input dante: +0.0 dB"));
}

// The refusal is a usage error, code 2, not a device failure, code 1. The option is known from the
// second connection read, whose first byte is 00 here and 01 where the option is installed, so the
// trace ends there.
TEST(ShowWithoutNetworkOption, NetworkIsRefusedBeforeTheBulkRead) {
    sim::SimulatedAmplifier amp(Model(0x10C2, false));
    sim::InProcessHidPlatform platform;
    platform.Plug(amp, "hid-1");
    const Outcome o = Zellctl(platform, {"show", "--network"});
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.out, "");
    // Checks the beginning only; further text may follow this line.
    EXPECT_EQ(o.err.rfind("zellctl: show --network: the network option is not installed\n", 0), 0U);
    EXPECT_EQ(amp.TraceSummary(), (std::vector<std::string>{"get 1 0105", "get 21 0000"}));
}

}  // namespace
}  // namespace zell::cli
