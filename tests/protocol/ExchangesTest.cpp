// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConnectedAmplifier.h"
#include "device/ErrorCodes.h"
#include "protocol/Exchanges.h"

namespace zell {
namespace {

using Lines = std::vector<std::string>;

// Runs each write exchange against a simulated amplifier and compares the transfers it made and
// the text it logged with a table row. The same rows feed two tests: one lets every transfer
// succeed, the other fails each transfer of the row in turn on a fresh amplifier. The single tests
// after them look at what the trace cannot show, such as the state left by a half-done paired
// write, and at a run without a session.
struct ExchangeCase {
    std::string name;
    Exchange exchange;
    std::string label;
    Lines trace;
    std::uint16_t productId = MODEL_WITH_USB;
};

void PrintTo(const ExchangeCase& c, std::ostream* os) {
    *os << c.label;
}

// The same band serves every equaliser row, so the band number shows only in the report number:
// SetMicEq band 2 goes to report 52, SetEq band 3 to 85, SetFactoryEq bands 1 and 5 to 112 and
// 116.
const EqBandRecord BAND{0, -3, 7, 20000};  // 00 fd 07 4e20
// Five different pair levels, sent as f6, ec, e2, d8 and ce, while 80 (-128) fills the other
// places. After selector 00 each level stands at the first channel of its pair, after selector 01
// at the second. The microphone's place, index 4, stays 80 in both. Without the USB input the last
// pair is left off: 9 bytes instead of 11.
const exchange::InputLevels LEVELS{-10, -20, -30, -40, -50};

// A trace line holds the direction, the report number in decimal and the payload in hexadecimal.
// Signed values are two's complement, so -12 is f4, and 16-bit values go high byte first, so a
// delay of 4250 is 109a. An exchange for two channels repeats selector and value for each of them:
// set 80 00, set 88 109a, set 80 01, set 88 109a.
std::vector<ExchangeCase> Cases() {
    using namespace exchange;
    // Becomes ten bytes: 0050 for 80, 01, 0078 for 120, 0064 for 100, 4e20 for 20000, and 01 for
    // true.
    const CrossoverRecord crossover{80, 1, 120, 100, 20000, true};
    // The port 10023 is 2727 in hexadecimal and is sent first. The prefix length goes out as the
    // single byte 18 (24), not as a four-byte mask.
    const NetworkConfiguration network{10023, true, {192, 168, 1, 20}, 24, {192, 168, 1, 1}};
    return {
        {"MasterVolume", SetMasterVolume(-12), "Set Master Volume", {"set 32 f4"}},
        {"MasterMute", SetMasterOutputMute(true), "Set Master Output Mute", {"set 33 01"}},
        {"MixerWithUsb",
         SetMixerInputLevels(LEVELS, true),
         "Set Mixer Input Levels",
         {"set 64 00", "set 65 f680ec8080e280d880ce80", "set 64 01",
          "set 65 80f680ec8080e280d880ce"}},
        {"MixerWithoutUsb",
         SetMixerInputLevels(LEVELS, false),
         "Set Mixer Input Levels",
         {"set 64 00", "set 65 f680ec8080e280d880", "set 64 01", "set 65 80f680ec8080e280d8"},
         MODEL_WITHOUT_USB},
        {"MixerAllSilent",
         SetMixerInputLevels({}, true),
         "Set Mixer Input Levels",
         {"set 64 00", "set 65 8080808080808080808080", "set 64 01",
          "set 65 8080808080808080808080"}},
        {"Input12Mute",
         SetInputMute(InputPair::Input12, true),
         "Set Input 1/2 Mute",
         {"set 48 00", "set 49 01", "set 48 01", "set 49 01"}},
        {"AnalogMute",
         SetInputMute(InputPair::Analog, false),
         "Set Analog Mute",
         {"set 48 02", "set 49 00", "set 48 03", "set 49 00"}},
        {"DigitalMute",
         SetInputMute(InputPair::Digital, true),
         "Set Digital Mute",
         {"set 48 05", "set 49 01", "set 48 06", "set 49 01"}},
        {"DanteMute",
         SetInputMute(InputPair::Dante, true),
         "Set Dante Mute",
         {"set 48 07", "set 49 01", "set 48 08", "set 49 01"}},
        {"UsbMute",
         SetInputMute(InputPair::Usb, true),
         "Set USB Mute",
         {"set 48 09", "set 49 01", "set 48 0a", "set 49 01"}},
        {"MicMute", SetMicrophoneMute(true), "Set Microphone Mute", {"set 48 04", "set 49 01"}},
        {"MicGain", SetMicGain(3), "Set Mic Gain", {"set 34 03"}},
        {"MicEq", SetMicEq(2, BAND), "Set Mic EQ", {"set 48 04", "set 52 00fd074e20"}},
        {"MicHpfOff", SetMicHpfFrequency(0), "Set Mic HPF frequency", {"set 48 04", "set 50 0000"}},
        {"MicMinHpf",
         SetMicMinimumHpfFrequency(80),
         "Set Mic minimum HPF frequency",
         {"set 48 04", "set 56 0050"}},
        {"SpeakerEq",
         SetEq(3, BAND),
         "Set EQ",
         {"set 80 00", "set 85 00fd074e20", "set 80 01", "set 85 00fd074e20"}},
        {"FactoryEqLeftRight",
         SetFactoryEq(FactorySpeaker::LeftRight, 1, BAND),
         "Set Factory EQ",
         {"set 80 00", "set 112 00fd074e20", "set 80 01", "set 112 00fd074e20"}},
        {"FactoryEqSubwoofer",
         SetFactoryEq(FactorySpeaker::Subwoofer, 5, BAND),
         "Set Factory EQ",
         {"set 80 02", "set 116 00fd074e20"}},
        {"Delay",
         SetDelay(4250),
         "Set Delay",
         {"set 80 00", "set 88 109a", "set 80 01", "set 88 109a"}},
        {"SubwooferLevelKeepsSecondByte",
         SetSubwooferLevel(-6),
         "Set Subwoofer Level",
         {"set 80 02", "get 90 0c5a", "set 90 fa5a"}},
        {"FrontLimiter",
         SetFrontLimiter(-20),
         "Set Front Limiter",
         {"set 80 00", "set 91 ec", "set 80 01", "set 91 ec"}},
        {"SubwooferLimiter",
         SetSubwooferLimiter(-128),
         "Set Subwoofer Limiter",
         {"set 80 02", "set 91 80"}},
        {"SpeakerStereo", SetSpeakerConfig(false), "Set Speaker Config Stereo", {"set 128 00"}},
        {"Speaker21", SetSpeakerConfig(true), "Set Speaker Config 2.1", {"set 128 01"}},
        {"Crossover",
         SetFactoryCrossoverParameters(crossover),
         "Set Factory Crossover Parameters",
         {"set 129 005001007800644e2001"}},
        {"FactoryMute", SetFactoryMute(true, false), "Set Factory Mute", {"set 35 0100"}},
        {"ModelNameOfTwelve",
         SetModelName("ABCDEFGHIJKL"),
         "Set Model Name",
         {"set 130 4142434445464748494a4b4c"}},
        {"ModelNameOfFive",
         SetModelName("ZELL5"),
         "Set Model Name",
         {"set 130 5a454c4c3500000000000000"}},
        {"FactoryResetUser",
         FactoryReset(false),
         "Factory Reset",
         {"set 15 49434e55", "set 15 424f4f54"}},
        {"FactoryResetFactory",
         FactoryReset(true),
         "Factory Reset",
         {"set 15 49434e46", "set 15 424f4f54"}},
        {"Network",
         SetNetworkConfiguration(network),
         "Set Network Configuration",
         {"set 101 2727", "set 96 01", "set 97 c0a80114", "set 98 18", "set 99 c0a80101"}},
    };
}

class WriteExchange : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(WriteExchange, SendsItsReportsInOrderAndLogsItsLabel) {
    const ExchangeCase& c = GetParam();
    ConnectedAmplifier connected(c.productId);
    // Matters only to the SubwooferLevel row, which reads report 90 before writing it: 0c5a comes
    // back, the first byte becomes fa (-6), and 5a is sent again unchanged.
    connected.amp.State().subOffset = {0x0C, 0x5A};

    EXPECT_TRUE(RunExchange(connected.session.get(), connected.log, c.exchange));

    EXPECT_EQ(connected.Trace(), c.trace);
    EXPECT_EQ(connected.log.Text(), c.label + " successful");
}

// Whichever transfer fails, nothing after it is sent, and the one log line names the label
// and GenericSetReport with the failure's code, also for a selector or the read of report 90.
TEST_P(WriteExchange, StopsAtEachFailingTransfer) {
    const ExchangeCase& c = GetParam();
    // Counts from 1, as FailAt does, so that every transfer of the row is the failing one once.
    for (std::size_t failing = 1; failing <= c.trace.size(); ++failing) {
        // A fresh amplifier per round keeps the trace, the state and the log of one failure out of
        // the next.
        ConnectedAmplifier connected(c.productId);
        connected.amp.State().subOffset = {0x0C, 0x5A};
        connected.amp.FailAt(static_cast<int>(failing), ERROR_GEN_FAILURE);

        EXPECT_FALSE(RunExchange(connected.session.get(), connected.log, c.exchange));

        // The transfers before the failing one are expected unchanged. With transfer 2 of the
        // Delay row failing, that is "set 80 00" alone, followed by the "set 88 109a" line with
        // the error added.
        Lines expected(c.trace.begin(), c.trace.begin() + static_cast<std::ptrdiff_t>(failing - 1));
        expected.push_back(FailedLine(c.trace[failing - 1], ERROR_GEN_FAILURE));
        EXPECT_EQ(connected.Trace(), expected) << "failing transfer " << failing;
        EXPECT_EQ(connected.log.Text(),
                  FormatFailureLine(c.label, "GenericSetReport", ERROR_GEN_FAILURE));
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, WriteExchange, ::testing::ValuesIn(Cases()),
                         [](const auto& row) { return row.param.name; });

TEST(PairedWrite, FailedSecondSelectorLeavesTheFirstChannelChanged) {
    ConnectedAmplifier connected;
    // Transfer 3 is the selector of the second channel, after "set 48 00" and "set 49 01" have
    // gone through. Nothing is rolled back: the first channel stays muted and the second keeps its
    // old value.
    connected.amp.FailAt(3);

    RunExchange(connected.session.get(), connected.log,
                exchange::SetInputMute(InputPair::Input12, true));

    EXPECT_EQ(connected.amp.State().inputMute[0], 1);
    EXPECT_EQ(connected.amp.State().inputMute[1], 0);
}

TEST(SubwooferLevel, KeepsTheSecondByteExactlyAsRead) {
    ConnectedAmplifier connected;
    // A second byte other than the one in the table's row shows that it comes from the read and is
    // not a constant.
    connected.amp.State().subOffset = {0x00, 0xA7};

    RunExchange(connected.session.get(), connected.log, exchange::SetSubwooferLevel(12));

    EXPECT_EQ(connected.amp.State().subOffset, (std::array<std::uint8_t, 2>{12, 0xA7}));
}

// A null session is reported like a failed transfer, with a false result and one log line, so
// callers need no check of their own before running an exchange.
TEST(WriteWithoutSession, FailsWithAnInvalidHandle) {
    OperationLog log;
    EXPECT_FALSE(RunExchange(nullptr, log, exchange::SetMasterVolume(0)));
    EXPECT_EQ(log.Text(),
              FormatFailureLine("Set Master Volume", "GenericSetReport", ERROR_INVALID_HANDLE));
}

}  // namespace
}  // namespace zell
