// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RecordText.h"

#include <array>
#include <string_view>

#include "cli/CliArgs.h"
#include "protocol/ChoiceScales.h"
#include "protocol/NetworkSettings.h"
#include "protocol/NumberText.h"
#include "protocol/Records.h"
#include "protocol/Reports.h"
#include "protocol/TextEscapes.h"
#include "protocol/ValueText.h"

namespace zell::cli {
namespace {

using Payload = std::span<const std::uint8_t>;

// Turns the raw bytes of a record into one line of readable text. PayloadText finds the report's
// row in PAYLOAD_FORMS, compares the payload's length with it and only then calls the row's
// formatter. The formatters index the payload without looking at its size, so they depend on that
// check: a row's length must cover every byte its formatter reads. Payloads that are empty, of an
// unlisted report or of the wrong length are answered before a formatter is chosen. A choice index
// past the end of its names is printed as a number.
std::string Choice(std::span<const std::string_view> names, unsigned index) {
    return index < names.size() ? std::string(names[index])
                                : "unknown (" + std::to_string(index) + ")";
}

std::string FlagText(std::uint8_t byte) {
    // Any non-zero byte counts as on, not just 1.
    return byte != 0 ? "on" : "off";
}

std::string HzText(unsigned frequency) {
    return std::to_string(frequency) + " Hz";
}

std::string Level(Payload p) {
    // The byte is a signed code: without the cast 0xF4 would reach the formatter as 244 instead of
    // -12.
    return FormatLevelText(static_cast<std::int8_t>(p[0]));
}

std::string Flag(Payload p) {
    return FlagText(p[0]);
}

std::string MicGain(Payload p) {
    return Choice(MIC_GAIN_NAMES, p[0]);
}

std::string FactoryMute(Payload p) {
    // The two speakers have a byte each, so 1, 0 reads "L/R on, sub off".
    return "L/R " + FlagText(p[0]) + ", sub " + FlagText(p[1]);
}

std::string Input(Payload p) {
    return "input " + std::to_string(p[0]);
}

std::string Bus(Payload p) {
    return "bus " + std::to_string(p[0]);
}

std::string Output(Payload p) {
    return "output " + std::to_string(p[0]);
}

std::string Frequency(Payload p) {
    return HzText(ReadBigEndian16(p.data()));
}

std::string MicHpf(Payload p) {
    const unsigned frequency = ReadBigEndian16(p.data());
    // Zero stands for a filter that is switched off, so it is not shown as a frequency. The bytes
    // 0x00 0x50 give 80 and read "80 Hz".
    return frequency == 0 ? "Off" : HzText(frequency);
}

std::string EqBand(Payload p) {
    // The decoder gets a bare pointer and cannot check the length itself; the 5 in the table rows
    // ensures that the whole band is there.
    const EqBandRecord band = DecodeEqBand(p.data());
    return Choice(EQ_TYPE_NAMES, band.type) + ", " + HzText(band.frequency) + ", Q " +
           FormatScaled(band.q, 1, false) + ", " + FormatLevelText(band.gain);
}

std::string MixLevels(Payload p) {
    std::string text;
    for (const std::uint8_t level : p) {
        // The separator goes in front of each level after the first, so the list has no trailing
        // comma.
        text += (text.empty() ? "" : ", ") + FormatLevelText(static_cast<std::int8_t>(level));
    }
    return text;
}

std::string Delay(Payload p) {
    // The two bytes form one big-endian number before scaling: 0x01 0x2C is 300.
    return FormatScaled(ReadBigEndian16(p.data()), 2, false) + " ms";
}

std::string SubOffset(Payload p) {
    // Only the first byte is read as a level. The second is printed raw, so that the text still
    // shows the whole record.
    return Level(p) + ", second byte " + HexBytes(p.subspan(1));
}

std::string Address(Payload p) {
    return FormatIpv4Address({p[0], p[1], p[2], p[3]});
}

std::string Prefix(Payload p) {
    return std::to_string(p[0]) + " (" +
           FormatIpv4Address(NumberToAddress(PrefixLengthToMask(p[0]))) + ")";
}

std::string Port(Payload p) {
    return std::to_string(ReadBigEndian16(p.data()));
}

std::string Mac(Payload p) {
    return FormatMacAddress({p[0], p[1], p[2], p[3], p[4], p[5]});
}

std::string SpeakerConfig(Payload p) {
    return p[0] != 0 ? "2.1" : "Stereo";
}

std::string Crossover(Payload p) {
    // As with the EQ bands, only the table's length of 10 ensures that the decoder has a complete
    // record behind the pointer.
    const CrossoverRecord c = DecodeCrossover(p.data());
    return Choice(CROSSOVER_TYPE_NAMES, c.crossoverType) + ", stereo HPF " +
           HzText(c.stereoHighPass) + ", L/R HPF " + HzText(c.leftRightHighPass) + ", sub LPF " +
           HzText(c.subwooferLowPass) + ", 2.1 HPF " + HzText(c.twoPointOneHighPass) +
           ", sub phase " + (c.invertSubwooferPhase ? "inverted" : "normal");
}

std::string ModelName(Payload p) {
    // A record of zero bytes holds no name; a dump still says what the record is.
    const std::string name = DisplayText(DecodeModelName(p.data()));
    return name.empty() ? "(no name)" : name;
}

// The mix record has one byte per input channel: 9 or 11.
constexpr std::uint8_t MIX_LENGTH = 0;

// A row covers an inclusive range of report ids, which lets one row serve five EQ bands or a run
// of address reports. This needs the ids in the range to be consecutive and to share one layout.
struct PayloadForm {
    std::uint8_t first;  // the reports from `first` to `last` share the form
    std::uint8_t last;
    // The exact number of bytes, or MIX_LENGTH as a marker for the record with two possible
    // lengths. Zero is free for this because PayloadText answers empty payloads before it looks
    // for a row.
    std::uint8_t length;
    // Must be called only with a payload that Fits has accepted for this row.
    std::string (*text)(Payload payload);
};

// clang-format off
constexpr std::array PAYLOAD_FORMS{
    PayloadForm{report::MasterVolume,        report::MasterVolume,       1,  Level},
    PayloadForm{report::MasterMute,          report::MasterMute,         1,  Flag},
    PayloadForm{report::MicGain,             report::MicGain,            1,  MicGain},
    PayloadForm{report::FactoryMute,         report::FactoryMute,        2,  FactoryMute},
    PayloadForm{report::InputSelect,         report::InputSelect,        1,  Input},
    PayloadForm{report::InputMute,           report::InputMute,          1,  Flag},
    PayloadForm{report::MicHpf,              report::MicHpf,             2,  MicHpf},
    PayloadForm{report::MicEqBand1,          report::MicEqBand5,         5,  EqBand},
    PayloadForm{report::MicMinHpf,           report::MicMinHpf,          2,  Frequency},
    PayloadForm{report::MixSelect,           report::MixSelect,          1,  Bus},
    PayloadForm{report::MixInputLevels,      report::MixInputLevels,     MIX_LENGTH, MixLevels},
    PayloadForm{report::OutputSelect,        report::OutputSelect,       1,  Output},
    PayloadForm{report::SpeakerEqBand1,      report::SpeakerEqBand5,     5,  EqBand},
    PayloadForm{report::OutputDelay,         report::OutputDelay,        2,  Delay},
    PayloadForm{report::SubOffset,           report::SubOffset,          2,  SubOffset},
    PayloadForm{report::Limiter,             report::Limiter,            1,  Level},
    PayloadForm{report::StaticIpEnable,      report::StaticIpEnable,     1,  Flag},
    PayloadForm{report::StaticIpAddress,     report::StaticIpAddress,    4,  Address},
    PayloadForm{report::StaticIpPrefix,      report::StaticIpPrefix,     1,  Prefix},
    PayloadForm{report::StaticGateway,       report::StaticGateway,      4,  Address},
    PayloadForm{report::TelnetPort,          report::TelnetPort,         2,  Port},
    PayloadForm{report::ControlIpAddress,    report::ControlGateway,     4,  Address},
    PayloadForm{report::ControlMacAddress,   report::ControlMacAddress,  6,  Mac},
    PayloadForm{report::DanteIpAddress,      report::DanteGateway,       4,  Address},
    PayloadForm{report::DanteMacAddress,     report::DanteMacAddress,    6,  Mac},
    PayloadForm{report::FactoryEqBand1,      report::FactoryEqBand5,     5,  EqBand},
    PayloadForm{report::SpeakerConfig,       report::SpeakerConfig,      1,  SpeakerConfig},
    PayloadForm{report::CrossoverParameters, report::CrossoverParameters, 10, Crossover},
    PayloadForm{report::ModelName,           report::ModelName,          12, ModelName},
};
// clang-format on

const PayloadForm* FindForm(std::uint8_t reportId) {
    for (const PayloadForm& form : PAYLOAD_FORMS) {
        // The first matching row wins, so ranges must not overlap: a later row for the same id
        // would not be reached.
        if (reportId >= form.first && reportId <= form.last) {
            return &form;
        }
    }
    return nullptr;
}

bool Fits(const PayloadForm& form, std::size_t length) {
    if (form.length == MIX_LENGTH) {
        return length == 9 || length == 11;
    }
    return length == form.length;
}

std::string Expected(const PayloadForm& form) {
    // Has to name the same lengths that Fits accepts, or the message would contradict the check.
    return form.length == MIX_LENGTH ? "9 or 11" : std::to_string(form.length);
}

}  // namespace

std::string PayloadText(std::uint8_t reportId, std::span<const std::uint8_t> payload) {
    // Tested ahead of the lookup, so an empty record reads the same whether or not its report is
    // listed.
    if (payload.empty()) {
        return "(no payload)";
    }
    const PayloadForm* form = FindForm(reportId);
    if (form == nullptr) {
        // An unlisted report has no length to compare with, so its bytes stand alone.
        return HexBytes(payload);
    }
    // A MicHpf record of one byte, for example, is shown in hexadecimal followed by "(1 bytes,
    // expected 2)" and is not decoded.
    if (!Fits(*form, payload.size())) {
        return HexBytes(payload) + " (" + std::to_string(payload.size()) + " bytes, expected " +
               Expected(*form) + ")";
    }
    return form->text(payload);
}

}  // namespace zell::cli
