// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FileSettings.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "cli/PairedRecords.h"
#include "protocol/AmplifierSettings.h"
#include "protocol/Channels.h"
#include "protocol/NetworkSettings.h"
#include "protocol/Records.h"
#include "protocol/Reports.h"

namespace zell::cli {
namespace {

using Payload = std::span<const std::uint8_t>;

// What a file's records say, gathered as `show` gathers what the amplifier says, and which
// names they give a value.
struct Gathered {
    // These start at their defaults, which look no different from values a file holds. Only
    // `named` tells the two apart.
    AmplifierSettings settings;
    MicValues mic;
    NetworkConfiguration network;
    // Names must be spelled exactly as the Add functions of ShownSettings spell them, or
    // FileSettings() drops the value. A repeated name does no harm, as the list is only searched.
    std::vector<std::string> named;

    void Name(std::string name) { named.push_back(std::move(name)); }
    // The prefix brings its own trailing space: "mic eq " with band 3 gives "mic eq 3 type", "mic
    // eq 3 frequency", "mic eq 3 q" and "mic eq 3 gain".
    void NameBand(std::string_view prefix, int band) {
        for (const char* field : {"type", "frequency", "q", "gain"}) {
            Name(std::string(prefix) + std::to_string(band) + ' ' + field);
        }
    }
    InputSetting& Input(InputPair pair) {
        auto& input = settings.inputs.at(static_cast<std::size_t>(pair));
        // An input's mute and level come from different records, in either order. The first to
        // arrive creates the entry and the second finds it, so neither wipes out the other.
        if (!input) {
            input = InputSetting{};
        }
        return *input;
    }
};

// The names `show` gives the inputs, in the order of INPUT_PAIRS.
constexpr std::array<std::string_view, 5> INPUT_NAMES{"input12", "analog", "digital", "dante",
                                                      "usb"};

// The enum value is the index, so INPUT_NAMES must follow the values of InputPair.
std::string InputName(InputPair pair) {
    return std::string(INPUT_NAMES[static_cast<std::size_t>(pair)]);
}

// Levels are signed bytes: 0xF6 reads as -10. As in the functions below, the payload is read
// without a length check, because MeaningOf() has already matched its length to the report.
std::int8_t Level(Payload p) {
    return static_cast<std::int8_t>(p[0]);
}

// One kind of record that names show: the report, the selection it must be written under, and
// what it sets. `which` is the band (1..5) or the input pair of the row.
struct Meaning {
    std::uint8_t report;
    std::uint8_t selector;  // 0: none
    // Ignored when the selector is NONE.
    int index;              // the selection, with a selector
    int which;
    // Called with the row's own `which`, so one function can serve several bands or inputs. It
    // must both store the value and name it.
    void (*gather)(Gathered& g, int which, Payload p);
};

// Must stay equal to the default selector of SelectionInForce, which is what a report without a
// selector carries.
constexpr std::uint8_t NONE = 0;
constexpr std::uint8_t INPUT = report::InputSelect;
constexpr std::uint8_t BUS = report::MixSelect;
constexpr std::uint8_t OUTPUT = report::OutputSelect;

void MasterVolume(Gathered& g, int /*which*/, Payload p) {
    g.settings.masterVolume = Level(p);
    g.Name("master-volume");
}
void MasterMute(Gathered& g, int /*which*/, Payload p) {
    g.settings.masterMute = p[0] != 0;
    g.Name("mute master");
}
void MicGain(Gathered& g, int /*which*/, Payload p) {
    g.mic.gain = p[0];
    g.Name("mic gain");
}
void StaticIp(Gathered& g, int /*which*/, Payload p) {
    g.network.staticIp = p[0] != 0;
    g.Name("network static-ip");
}
void StaticAddress(Gathered& g, int /*which*/, Payload p) {
    std::copy_n(p.begin(), 4, g.network.address.begin());
    g.Name("network static-address");
}
// The record holds a prefix length in one byte, though the name speaks of a subnet mask.
void StaticPrefix(Gathered& g, int /*which*/, Payload p) {
    g.network.prefixLength = p[0];
    g.Name("network static-subnet-mask");
}
void StaticGateway(Gathered& g, int /*which*/, Payload p) {
    std::copy_n(p.begin(), 4, g.network.gateway.begin());
    g.Name("network static-gateway");
}
void TelnetPort(Gathered& g, int /*which*/, Payload p) {
    g.network.telnetPort = ReadBigEndian16(p.data());
    // The high byte comes first: 0x17 0x70 is port 6000.
    g.Name("network telnet-port");
}
void SpeakerConfig(Gathered& g, int /*which*/, Payload p) {
    g.settings.twoPointOne = p[0] != 0;
    g.Name("speaker-config");
}
void Crossover(Gathered& g, int /*which*/, Payload p) {
    g.settings.crossover = DecodeCrossover(p.data());
    // One record sets the whole crossover, so all six names appear together or not at all.
    for (const char* name : {"factory crossover-type", "factory stereo-hpf", "factory lr-hpf",
                             "factory sub-lpf", "factory 2.1-hpf", "factory invert-sub-phase"}) {
        g.Name(name);
    }
}
void ModelName(Gathered& g, int /*which*/, Payload p) {
    g.settings.modelName = DecodeModelName(p.data());
    g.Name("model-name");
}
// `pair` is the InputPair of the table row, not the selected channel: the row for channel 5 passes
// Digital. The microphone's mute is the same report under channel 4 and goes to MicMute().
void InputMute(Gathered& g, int pair, Payload p) {
    g.Input(static_cast<InputPair>(pair)).muted = p[0] != 0;
    g.Name("mute " + InputName(static_cast<InputPair>(pair)));
}
void MicMute(Gathered& g, int /*which*/, Payload p) {
    g.mic.muted = p[0] != 0;
    g.Name("mic mute");
}
void MicHpf(Gathered& g, int /*which*/, Payload p) {
    g.mic.hpf = ReadBigEndian16(p.data());
    g.Name("mic hpf");
}
void MicMinHpf(Gathered& g, int /*which*/, Payload p) {
    g.mic.minimumHpf = ReadBigEndian16(p.data());
    g.Name("mic minimum-hpf");
}
void MicBand(Gathered& g, int band, Payload p) {
    // Bands count from 1 and the array from 0, so band 1 lands in element 0.
    g.mic.eq.at(band - 1) = DecodeEqBand(p.data());
    g.NameBand("mic eq ", band);
}
// Each input's slider shows its first channel's level on bus 0.
void MixLevels(Gathered& g, int /*which*/, Payload p) {
    for (const InputPairInfo& input : INPUT_PAIRS) {
        // The payload has 9 or 11 bytes depending on the model. An input whose first channel lies
        // past the end gets neither a level nor a name, so it is left out rather than shown with a
        // default.
        if (input.firstChannel < p.size()) {
            g.Input(input.pair).level = static_cast<std::int8_t>(p[input.firstChannel]);
            g.Name("input " + InputName(input.pair));
        }
    }
}
void SpeakerBand(Gathered& g, int band, Payload p) {
    g.settings.speakerEq.at(band - 1) = DecodeEqBand(p.data());
    g.NameBand("eq ", band);
}
void Delay(Gathered& g, int /*which*/, Payload p) {
    g.settings.delay = ReadBigEndian16(p.data());
    g.Name("delay");
}
void SubwooferLevel(Gathered& g, int /*which*/, Payload p) {
    g.settings.subwooferLevel = Level(p);
    g.Name("subwoofer-level");
}
// The same report serves both limiters: under output 0 it comes here, under output 2 it goes to
// SubLimiter().
void FrontLimiter(Gathered& g, int /*which*/, Payload p) {
    g.settings.frontLimiter = Level(p);
    g.Name("factory limiter lr");
}
void SubLimiter(Gathered& g, int /*which*/, Payload p) {
    g.settings.subwooferLimiter = Level(p);
    g.Name("factory limiter sub");
}
void FactoryBand(Gathered& g, int band, Payload p) {
    g.settings.factoryEq.at(band - 1) = DecodeEqBand(p.data());
    g.NameBand("factory eq ", band);
}

// Lets the table hold an input pair in the same int field that other rows use for a band.
constexpr int Pair(InputPair pair) {
    return static_cast<int>(pair);
}

// clang-format off
constexpr std::array MEANINGS{
    Meaning{report::MasterVolume,       NONE,   0, 0,                        MasterVolume},
    Meaning{report::MasterMute,         NONE,   0, 0,                        MasterMute},
    Meaning{report::MicGain,            NONE,   0, 0,                        MicGain},
    Meaning{report::StaticIpEnable,     NONE,   0, 0,                        StaticIp},
    Meaning{report::StaticIpAddress,    NONE,   0, 0,                        StaticAddress},
    Meaning{report::StaticIpPrefix,     NONE,   0, 0,                        StaticPrefix},
    Meaning{report::StaticGateway,      NONE,   0, 0,                        StaticGateway},
    Meaning{report::TelnetPort,         NONE,   0, 0,                        TelnetPort},
    Meaning{report::SpeakerConfig,      NONE,   0, 0,                        SpeakerConfig},
    Meaning{report::CrossoverParameters, NONE,   0, 0,                        Crossover},
    Meaning{report::ModelName,          NONE,   0, 0,                        ModelName},
    Meaning{report::InputMute,          INPUT,  0, Pair(InputPair::Input12), InputMute},
    Meaning{report::InputMute,          INPUT,  2, Pair(InputPair::Analog),  InputMute},
    Meaning{report::InputMute,          INPUT,  4, 0,                        MicMute},
    Meaning{report::InputMute,          INPUT,  5, Pair(InputPair::Digital), InputMute},
    Meaning{report::InputMute,          INPUT,  7, Pair(InputPair::Dante),   InputMute},
    Meaning{report::InputMute,          INPUT,  9, Pair(InputPair::Usb),     InputMute},
    Meaning{report::MicHpf,             INPUT,  4, 0,                        MicHpf},
    Meaning{report::MicEqBand(1),       INPUT,  4, 1,                        MicBand},
    Meaning{report::MicEqBand(2),       INPUT,  4, 2,                        MicBand},
    Meaning{report::MicEqBand(3),       INPUT,  4, 3,                        MicBand},
    Meaning{report::MicEqBand(4),       INPUT,  4, 4,                        MicBand},
    Meaning{report::MicEqBand(5),       INPUT,  4, 5,                        MicBand},
    Meaning{report::MicMinHpf,          INPUT,  4, 0,                        MicMinHpf},
    Meaning{report::MixInputLevels,     BUS,    0, 0,                        MixLevels},
    Meaning{report::SpeakerEqBand(1),   OUTPUT, 0, 1,                        SpeakerBand},
    Meaning{report::SpeakerEqBand(2),   OUTPUT, 0, 2,                        SpeakerBand},
    Meaning{report::SpeakerEqBand(3),   OUTPUT, 0, 3,                        SpeakerBand},
    Meaning{report::SpeakerEqBand(4),   OUTPUT, 0, 4,                        SpeakerBand},
    Meaning{report::SpeakerEqBand(5),   OUTPUT, 0, 5,                        SpeakerBand},
    Meaning{report::OutputDelay,        OUTPUT, 0, 0,                        Delay},
    Meaning{report::SubOffset,          OUTPUT, 2, 0,                        SubwooferLevel},
    Meaning{report::Limiter,            OUTPUT, 0, 0,                        FrontLimiter},
    Meaning{report::Limiter,            OUTPUT, 2, 0,                        SubLimiter},
    Meaning{report::FactoryEqBand(1),   OUTPUT, 0, 1,                        FactoryBand},
    Meaning{report::FactoryEqBand(2),   OUTPUT, 0, 2,                        FactoryBand},
    Meaning{report::FactoryEqBand(3),   OUTPUT, 0, 3,                        FactoryBand},
    Meaning{report::FactoryEqBand(4),   OUTPUT, 0, 4,                        FactoryBand},
    Meaning{report::FactoryEqBand(5),   OUTPUT, 0, 5,                        FactoryBand},
};
// clang-format on

bool SelectedAs(const RecordKey& key, std::uint8_t selector, int index) {
    // Without a selector the row's index means nothing and is not compared.
    if (selector == NONE) {
        return key.selection.selector == NONE;
    }
    // An index that was never selected equals no number, so a record that comes before its
    // selection matches no row. A limiter under output 1 matches none either, as the rows name
    // outputs 0 and 2.
    return key.selection.selector == selector && key.selection.index == index;
}

// Finds the table row for a record, or null when no name shows it. The report, the selection and
// the payload length must all fit; the length test is what lets the gather functions read their
// bytes directly. The pointer is into the constant table and stays valid.
const Meaning* MeaningOf(const RecordKey& key, std::size_t payloadLength) {
    for (const Meaning& m : MEANINGS) {
        if (m.report == key.reportId && SelectedAs(key, m.selector, m.index) &&
            PayloadFitsReport(key.reportId, payloadLength)) {
            return &m;
        }
    }
    return nullptr;
}

}  // namespace

// Works in two passes: the records fill `g`, then the complete list of settings is built from it
// and cut down to the names that were gathered. A file with just a master volume record yields the
// single entry "master-volume", although every other setting has a default in `g`.
ShownSettings FileSettings(const ConfigurationState& state) {
    Gathered g;
    for (const HeldRecord& record : state.Records()) {
        // Records without a row, such as second members of a pair, add nothing here; CoverageOf()
        // reports on them.
        if (const Meaning* meaning = MeaningOf(record.key, record.payload.size())) {
            meaning->gather(g, meaning->which, record.payload);
        }
    }
    // A file holds the Dante input whether or not the amplifier has the network option.
    Connection connection;
    connection.networkOption = true;
    ShownSettings all;
    // The order of these three calls sets the order of the result; the order of records in the
    // file has no effect on it.
    AddAmplifierSettings(all, g.settings, connection);
    AddMicSettings(all, g.mic);
    AddNetworkConfiguration(all, g.network);
    ShownSettings held;
    for (ShownValue& value : all) {
        if (std::find(g.named.begin(), g.named.end(), value.name) != g.named.end()) {
            // Moving is fine because the name has been compared already and `all` is not used
            // again.
            held.push_back(std::move(value));
        }
    }
    return held;
}

// Looks for a name first and asks about pairs only when there is none. The payload length counts
// in both, so a record of the wrong length is not Named or Partly even if its report is known.
Coverage CoverageOf(const RecordKey& key, std::size_t payloadLength) {
    if (const Meaning* meaning = MeaningOf(key, payloadLength)) {
        // Mix levels show only the first channel of each input, and the subwoofer offset only its
        // first byte. Rows for other reports count as fully shown, so a new row that shows part of
        // its record must be added to this test.
        const bool partly =
            meaning->report == report::MixInputLevels || meaning->report == report::SubOffset;
        return partly ? Coverage::Partly : Coverage::Named;
    }
    return IsPairedRecord(key, payloadLength) ? Coverage::SecondMember : Coverage::Unnamed;
}

// The window writes silence to the channels of bus 0 that no slider shows; the second byte of
// the subwoofer offset it writes back as it read it, so no name shows it.
std::vector<std::uint8_t> UnnamedBytes(const RecordKey& key,
                                       std::span<const std::uint8_t> payload) {
    // Meant for records that CoverageOf() calls Partly: anything but the subwoofer offset is
    // treated as mix levels, and the offset needs at least one byte.
    std::vector<std::uint8_t> rest(payload.begin(), payload.end());
    if (key.reportId == report::SubOffset) {
        // Byte 0 is what "subwoofer-level" shows. With it cleared, two records that differ only in
        // the level give the same bytes.
        rest[0] = 0;
        return rest;
    }
    for (const InputPairInfo& input : INPUT_PAIRS) {
        if (input.firstChannel < rest.size()) {
            // Silences the channels that names do show, the same value the window writes to the
            // others. If those others are silent the result is silence throughout, so any other
            // value left marks a level that no name shows.
            rest[input.firstChannel] = static_cast<std::uint8_t>(LEVEL_CODE_MINUS_INF);
        }
    }
    return rest;
}

}  // namespace zell::cli
