// SPDX-License-Identifier: GPL-3.0-or-later
// The write exchanges of the report catalogue, each with values the amplifier does not hold yet.
#include "SweepCaseRows.h"
#include "log/OperationLog.h"
#include "protocol/Exchange.h"
#include "protocol/Exchanges.h"

namespace zell::faults {
namespace {

// Lists the write actions as rows, each pairing the reports it should send with the Exchange that
// sends them. Write stores the exchange in the row's closure, and RunExchange performs and logs it
// when the sweep runs the row. One step name covers a whole exchange, so a failure line does not
// tell which of its transfers failed. Adding a row needs the report order exactly as the exchange
// sends it, selector writes included.
constexpr const char* SET = "GenericSetReport";

SweepCase Write(std::string name, std::string label, std::vector<ExpectedTransfer> transfers,
                Exchange exchange) {
    SweepCase row{std::move(name), std::move(label), std::move(transfers), nullptr, nullptr};
    // The closure owns the exchange and passes it on as const, so the same row can be run again
    // and again with the same values.
    row.run = [exchange = std::move(exchange)](SweepScene& scene) {
        RunExchange(scene.session, *scene.log, exchange);
    };
    return row;
}

SweepCase Write(std::string label, std::vector<ExpectedTransfer> transfers, Exchange exchange) {
    // The copy is made before the label is moved. Passing the label and its move in one call would
    // leave it open which is evaluated first, and the name could end up empty.
    std::string name = label;
    return Write(std::move(name), std::move(label), std::move(transfers), std::move(exchange));
}

const EqBandRecord PEAK_BAND{1, -9, 33, 1500};
const EqBandRecord NOTCH_BAND{3, 4, 80, 12345};
const CrossoverRecord CROSSOVER{60, 2, 110, 85, 30, true};

}  // namespace

void AddWriteCases(std::vector<SweepCase>& cases, const sim::AmpVariant& variant) {
    using namespace exchange;
    const bool usb = variant.ChannelCount() == 11;
    // Muting a pair takes a select and a write for each of its two channels, four transfers in
    // all.
    const auto pair = Uniform(SET, {"set 48", "set 49", "set 48", "set 49"});
    // Builds the sequence for settings kept on two outputs: each output is selected and then
    // written with the same data report. Actions on the subwoofer alone select and write once.
    const auto bothOutputs = [](const char* data) {
        return Uniform(SET, {"set 80", data, "set 80", data});
    };

    cases.push_back(Write("Set Master Volume", Uniform(SET, {"set 32"}), SetMasterVolume(-7)));
    cases.push_back(
        Write("Set Master Output Mute", Uniform(SET, {"set 33"}), SetMasterOutputMute(false)));
    // Five levels are passed for both models, with the flag telling whether the USB input exists.
    // The number of transfers is the same either way.
    cases.push_back(Write("Set Mixer Input Levels",
                          Uniform(SET, {"set 64", "set 65", "set 64", "set 65"}),
                          SetMixerInputLevels({-2, -4, -6, -8, -10}, usb)));
    cases.push_back(Write("Set Input 1/2 Mute", pair, SetInputMute(InputPair::Input12, true)));
    cases.push_back(Write("Set Analog Mute", pair, SetInputMute(InputPair::Analog, true)));
    cases.push_back(Write("Set Digital Mute", pair, SetInputMute(InputPair::Digital, true)));
    cases.push_back(Write("Set Dante Mute", pair, SetInputMute(InputPair::Dante, true)));
    if (usb) {
        cases.push_back(Write("Set USB Mute", pair, SetInputMute(InputPair::Usb, true)));
    }
    cases.push_back(
        Write("Set Microphone Mute", Uniform(SET, {"set 48", "set 49"}), SetMicrophoneMute(true)));
    cases.push_back(Write("Set Mic Gain", Uniform(SET, {"set 34"}), SetMicGain(5)));
    // Bands count from 1 and their reports start at 51, so band 3 is written with report 50 + 3 =
    // 53.
    cases.push_back(
        Write("Set Mic EQ", Uniform(SET, {"set 48", "set 53"}), SetMicEq(3, PEAK_BAND)));
    cases.push_back(Write("Set Mic HPF frequency", Uniform(SET, {"set 48", "set 50"}),
                          SetMicHpfFrequency(250)));
    cases.push_back(Write("Set Mic minimum HPF frequency", Uniform(SET, {"set 48", "set 56"}),
                          SetMicMinimumHpfFrequency(80)));
    // The same rule with another base: band 3 goes to report 82 + 3 = 85.
    cases.push_back(Write("Set EQ", bothOutputs("set 85"), SetEq(3, NOTCH_BAND)));
    // Factory bands start at report 112, so band 2 goes to 113 here and band 5 of the subwoofer
    // row to 116.
    cases.push_back(Write("Set Factory EQ (left/right)", "Set Factory EQ", bothOutputs("set 113"),
                          SetFactoryEq(FactorySpeaker::LeftRight, 2, PEAK_BAND)));
    cases.push_back(Write("Set Factory EQ (subwoofer)", "Set Factory EQ",
                          Uniform(SET, {"set 80", "set 116"}),
                          SetFactoryEq(FactorySpeaker::Subwoofer, 5, NOTCH_BAND)));
    cases.push_back(Write("Set Delay", bothOutputs("set 88"), SetDelay(4250)));
    // The read of the read-modify-write is logged under the write's step name too.
    cases.push_back(Write("Set Subwoofer Level", Uniform(SET, {"set 80", "get 90", "set 90"}),
                          SetSubwooferLevel(17)));
    cases.push_back(Write("Set Front Limiter", bothOutputs("set 91"), SetFrontLimiter(-40)));
    // -128 is the lowest value a signed byte can hold, so this row covers the end of the range.
    cases.push_back(Write("Set Subwoofer Limiter", Uniform(SET, {"set 80", "set 91"}),
                          SetSubwooferLimiter(-128)));
    cases.push_back(
        Write("Set Speaker Config Stereo", Uniform(SET, {"set 128"}), SetSpeakerConfig(false)));
    cases.push_back(
        Write("Set Speaker Config 2.1", Uniform(SET, {"set 128"}), SetSpeakerConfig(true)));
    cases.push_back(Write("Set Factory Crossover Parameters", Uniform(SET, {"set 129"}),
                          SetFactoryCrossoverParameters(CROSSOVER)));
    cases.push_back(
        Write("Set Factory Mute", Uniform(SET, {"set 35"}), SetFactoryMute(false, true)));
    cases.push_back(
        Write("Set Model Name", Uniform(SET, {"set 130"}), SetModelName("RENAMED-12CH")));
    // The two modes send the same reports under the same label, so the row name has to tell them
    // apart.
    for (const bool factoryMode : {false, true}) {
        SweepCase reset =
            Write(factoryMode ? "Factory Reset (factory mode)" : "Factory Reset (user)",
                  "Factory Reset", Uniform(SET, {"set 15", "set 15"}), FactoryReset(factoryMode));
        // Write leaves this flag false. It must be set here, before the row is moved into the
        // table, so that the sweep expects the amplifier to go away and come back.
        reset.restarts = true;
        cases.push_back(std::move(reset));
    }
    // Report 101 goes first and 96 to 99 follow, the same order in which the network configuration
    // is read.
    cases.push_back(
        Write("Set Network Configuration",
              Uniform(SET, {"set 101", "set 96", "set 97", "set 98", "set 99"}),
              SetNetworkConfiguration({20005, true, {172, 16, 9, 8}, 12, {172, 16, 0, 1}})));
}

}  // namespace zell::faults
