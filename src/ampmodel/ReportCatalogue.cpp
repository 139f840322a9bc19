// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampmodel/ReportCatalogue.h"

#include <algorithm>
#include <array>

namespace zell::sim {
namespace {

// Maps each report id to its name, payload length, access, required selection and a function that
// finds its storage. A caller looks up the row, checks that the needed selection is in place, then
// calls the row's function to get a field that points into the state or carries a fixed answer.
// The three selectors kept in the state decide which channel, bus or output a field refers to, so
// a selector has to be written before the reports that depend on it. The table itself is constant;
// what changes is the state passed in.
constexpr std::uint8_t MIC_CHANNEL = 4;
// Output indexes count from 0, so this is the third and last of the OUTPUTS.
constexpr std::uint8_t SUB_OUTPUT = 2;
constexpr int MIX_BUSES = 2;
constexpr int OUTPUTS = 3;

using A = Access;
using C = Context;
using S = AmpState;
using V = AmpVariant;

// Indexes without a range check, so outputSelect must be below 3. The selector field of report 80
// keeps it there by refusing larger values, and ContextSelected tests the same bound.
OutputState& Selected(S& s) {
    return s.outputs[s.outputSelect];
}

// The band index is a template argument because a row stores a plain function pointer, which
// cannot carry a captured value. Indexes count from 0 while report names count from 1: report 51,
// MicEqBand1, uses MicBand<0>.
template <int k>
ReportField MicBand(S& s, const V& /*variant*/) {
    return &s.micEq[k];
}
// The output is picked when the field is resolved, not when it is used: with outputSelect 1,
// report 84 yields band 1 of outputs[1]. A field obtained before a selector write keeps pointing
// at the earlier output.
template <int k>
ReportField SpeakerBand(S& s, const V& /*variant*/) {
    return &Selected(s).speakerEq[k];
}
// Works like SpeakerBand but on the separate factory equaliser, so writing reports 112 to 116
// leaves the bands of 83 to 87 alone.
template <int k>
ReportField FactoryBand(S& s, const V& /*variant*/) {
    return &Selected(s).factoryEq[k];
}

// The two bytes are copied from the variant, major first, so the default variant answers 1, 5.
// Being a constant field, it refuses to be decoded into.
ReportField Firmware(S& /*state*/, const V& v) {
    return ConstantField{{v.firmwareMajor, v.firmwareMinor}};
}
// The first byte is 1 with the network option and 0 without it; the second is 0 in both cases.
ReportField Options(S& /*state*/, const V& v) {
    return ConstantField{{static_cast<std::uint8_t>(v.networkOption ? 1 : 0), 0}};
}
// The limit follows the model: with 11 channels the values 0 to 10 are accepted, with 9 channels
// only 0 to 8. Both stay inside the 11 entries of inputMute, which report 49 indexes with this
// selector.
ReportField InputChannel(S& s, const V& v) {
    return SelectorField{&s.inputSelect, v.ChannelCount()};
}
// Covers the levels of the selected bus only, and mixSelect must be below 2 because the index is
// not checked.
ReportField MixLevels(S& s, const V& v) {
    // Storage has 11 levels per bus on either model, but the span stops at the model's channel
    // count. On a 9-channel model the last two levels are neither read nor written through this
    // report.
    return std::span<std::int8_t>(s.mixLevels[s.mixSelect].data(),
                                  static_cast<std::size_t>(v.ChannelCount()));
}

// Reading a selector answers the current selection; the configuration tool never reads one,
// but it lets a person at the command line see what the amplifier has selected.
// The array takes its length from the rows, so no row can be missing or padded.
constexpr auto
    CATALOGUE =
        std::
            to_array<ReportRow>(
                {
                    {1, "FirmwareVersion", 2, A::Read, C::None, Firmware},
                    {15, "Command", 4, A::Write, C::None,
                     [](S&, const V&) -> ReportField { return CommandField{}; }},
                    {21, "InstalledOptions", 2, A::Read, C::None, Options},
                    {32, "MasterVolume", 1, A::ReadWrite, C::None,
                     [](S& s, const V&) -> ReportField { return &s.masterVolume; }},
                    {33, "MasterMute", 1, A::ReadWrite, C::None,
                     [](S& s, const V&) -> ReportField { return &s.masterMute; }},
                    {34, "MicGain", 1, A::ReadWrite, C::None,
                     [](S& s, const V&) -> ReportField { return &s.micGain; }},
                    {35, "FactoryMute", 2, A::ReadWrite, C::None,
                     [](S& s, const V&) -> ReportField { return std::span(s.factoryMute); }},
                    {48, "InputSelect", 1, A::ReadWrite, C::None, InputChannel},
                    {49, "InputMute", 1, A::ReadWrite, C::Input,
                     [](S& s, const V&) -> ReportField { return &s.inputMute[s.inputSelect]; }},
                    {50, "MicHpf", 2, A::ReadWrite, C::MicInput,
                     [](S& s, const V&) -> ReportField { return &s.micHpf; }},
                    {51, "MicEqBand1", 5, A::ReadWrite, C::MicInput, MicBand<0>},
                    {52, "MicEqBand2", 5, A::ReadWrite, C::MicInput, MicBand<1>},
                    {53, "MicEqBand3", 5, A::ReadWrite, C::MicInput, MicBand<2>},
                    {54, "MicEqBand4", 5, A::ReadWrite, C::MicInput, MicBand<3>},
                    {55, "MicEqBand5", 5, A::ReadWrite, C::MicInput, MicBand<4>},
                    {56, "MicMinHpf", 2, A::ReadWrite, C::MicInput,
                     [](S& s, const V&) -> ReportField { return &s.micMinHpf; }},
                    {64, "MixSelect", 1, A::ReadWrite, C::None,
                     [](S& s, const V&)
                         -> ReportField { return SelectorField{&s.mixSelect, MIX_BUSES}; }},
                    {65, "MixInputLevels", LENGTH_PER_CHANNEL, A::ReadWrite, C::MixBus, MixLevels},
                    {80, "OutputSelect", 1, A::ReadWrite, C::None,
                     [](S& s, const V&) -> ReportField {
                         // Accepts 0, 1 and 2, which is what keeps the index used by Selected()
                         // within the outputs array.
                         return SelectorField{&s.outputSelect, OUTPUTS};
                     }},
                    {83, "SpeakerEqBand1", 5, A::ReadWrite, C::Output, SpeakerBand<0>},
                    {84, "SpeakerEqBand2", 5, A::ReadWrite, C::Output, SpeakerBand<1>},
                    {85, "SpeakerEqBand3", 5, A::ReadWrite, C::Output, SpeakerBand<2>},
                    {86, "SpeakerEqBand4", 5, A::ReadWrite, C::Output, SpeakerBand<3>},
                    {87, "SpeakerEqBand5", 5, A::ReadWrite, C::Output, SpeakerBand<4>},
                    {88, "OutputDelay", 2, A::ReadWrite, C::Output,
                     [](S& s, const V&) -> ReportField { return &Selected(s).delay; }},
                    {90, "SubOffset", 2, A::ReadWrite, C::SubOutput,
                     [](S& s, const V&) -> ReportField { return std::span(s.subOffset); }},
                    {91, "Limiter", 1, A::ReadWrite, C::Output,
                     [](S& s, const V&) -> ReportField { return &Selected(s).limiter; }},
                    {96, "StaticIpEnable", 1, A::ReadWrite, C::None,
                     [](S& s, const V&) -> ReportField { return &s.staticIpEnable; }},
                    {97, "StaticIpAddress", 4, A::ReadWrite, C::None,
                     [](S& s, const V&) -> ReportField { return std::span(s.staticIpAddress); }},
                    {98, "StaticIpPrefix", 1, A::ReadWrite, C::None,
                     [](S& s, const V&) -> ReportField { return &s.staticIpPrefix; }},
                    {99, "StaticGateway", 4, A::ReadWrite, C::None,
                     [](S& s, const V&) -> ReportField { return std::span(s.staticGateway); }},
                    {101, "TelnetPort", 2, A::ReadWrite, C::None,
                     [](S& s, const V&) -> ReportField { return &s.telnetPort; }},
                    {102, "ControlIpAddress", 4, A::Read, C::None,
                     [](S& s, const V&) -> ReportField { return std::span(s.control.address); }},
                    {103, "ControlSubnetMask", 4, A::Read, C::None,
                     [](S& s, const V&) -> ReportField { return std::span(s.control.mask); }},
                    {104, "ControlGateway", 4, A::Read, C::None,
                     [](S& s, const V&) -> ReportField { return std::span(s.control.gateway); }},
                    {106, "ControlMacAddress", 6, A::Read, C::None,
                     [](S& s, const V&) -> ReportField { return std::span(s.control.mac); }},
                    {107, "DanteIpAddress", 4, A::Read, C::None,
                     [](S& s, const V&) -> ReportField { return std::span(s.dante.address); }},
                    {108, "DanteSubnetMask", 4, A::Read, C::None,
                     [](S& s, const V&) -> ReportField { return std::span(s.dante.mask); }},
                    {109, "DanteGateway", 4, A::Read, C::None,
                     [](S& s, const V&) -> ReportField { return std::span(s.dante.gateway); }},
                    {110, "DanteMacAddress", 6, A::Read, C::None,
                     [](S& s, const V&) -> ReportField { return std::span(s.dante.mac); }},
                    {112, "FactoryEqBand1", 5, A::ReadWrite, C::Output, FactoryBand<0>},
                    {113, "FactoryEqBand2", 5, A::ReadWrite, C::Output, FactoryBand<1>},
                    {114, "FactoryEqBand3", 5, A::ReadWrite, C::Output, FactoryBand<2>},
                    {115, "FactoryEqBand4", 5, A::ReadWrite, C::Output, FactoryBand<3>},
                    {116, "FactoryEqBand5", 5, A::ReadWrite, C::Output, FactoryBand<4>},
                    {128, "SpeakerConfig", 1, A::ReadWrite, C::None,
                     [](S& s, const V&) -> ReportField { return &s.speakerConfig; }},
                    {129, "CrossoverParameters", 10, A::ReadWrite, C::None,
                     [](S& s, const V&) -> ReportField { return std::span(s.crossover); }},
                    {130, "ModelName", 12, A::ReadWrite, C::None,
                     [](S& s, const V&) -> ReportField { return std::span(s.modelName); }},
                });

}  // namespace

// The span views a table with static lifetime, so callers may keep it. Rows are in ascending order
// of id.
std::span<const ReportRow> ReportCatalogue() {
    return CATALOGUE;
}

// A linear search over the table. The pointer refers to the static row itself, so it stays valid
// and must not be freed.
const ReportRow* FindReport(std::uint8_t id) {
    const auto* row = std::find_if(CATALOGUE.begin(), CATALOGUE.end(),
                                   [id](const ReportRow& r) { return r.id == id; });
    return row != CATALOGUE.end() ? row : nullptr;
}

std::size_t PayloadLength(const ReportRow& row, const AmpVariant& variant) {
    // The marker is 0, so it has to be replaced before the length is used: MixInputLevels gives 11
    // bytes with product id 0x10C2 and 9 otherwise.
    if (row.length == LENGTH_PER_CHANNEL) {
        return static_cast<std::size_t>(variant.ChannelCount());
    }
    return row.length;
}

std::size_t PayloadLength(std::uint8_t id, const AmpVariant& variant) {
    const ReportRow* row = FindReport(id);
    // 0 is unambiguous as the unknown answer, since no row ends up with a zero length once the
    // per-channel marker is resolved.
    return row != nullptr ? PayloadLength(*row, variant) : 0;
}

// Several contexts share a selector: the microphone is one value of the input selector, the
// subwoofer one value of the output selector. The 0 returned for None cannot be mistaken for a
// report, as no row has that id.
std::uint8_t SelectorReportOf(Context context) {
    switch (context) {
        case Context::None:
            return 0;
        case Context::Input:
        case Context::MicInput:
            return 48;
        case Context::MixBus:
            return 64;
        case Context::Output:
        case Context::SubOutput:
            return 80;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new context is not handled.
    return 0;
}

// Judges only the selection, not whether the report may be read or written. It belongs before the
// call to a row's field function, because those functions index by the selectors unchecked.
bool ContextSelected(Context context, const AmpState& state, const AmpVariant& variant) {
    switch (context) {
        case Context::None:
            return true;
        case Context::Input:
            // Any channel of the model will do here, whereas MicInput needs exactly channel 4:
            // with inputSelect 3, report 49 applies but report 51 does not.
            return state.inputSelect < variant.ChannelCount();
        case Context::MicInput:
            return state.inputSelect == MIC_CHANNEL;
        case Context::MixBus:
            return state.mixSelect < MIX_BUSES;
        case Context::Output:
            return state.outputSelect < OUTPUTS;
        case Context::SubOutput:
            // Narrower than Output: with outputSelect 1 the delay report 88 applies, but report 90
            // needs outputSelect 2.
            return state.outputSelect == SUB_OUTPUT;
    }
    // A value outside the enumeration counts as not selected, so the report is held back rather
    // than served.
    return false;
}

}  // namespace zell::sim
