// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ShownSettings.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "cli/WindowControls.h"
#include "protocol/ChoiceScales.h"
#include "protocol/TextEscapes.h"
#include "protocol/ValueText.h"

namespace zell::cli {
namespace {

// Turns the records read from the amplifier into the flat list of name, code and text that `show`
// prints. The public Add functions each append one group of rows, and small helpers pick the text
// by kind of control: flag, spinner, level, choice or address. The code keeps the value as it was
// read, even where the text is brought into a control's range. Rows are only appended, so the
// order of calls is the order of output. IsReportedFact works on the names alone and has to stay
// in step with the names built here.
constexpr std::array<std::string_view, 5> INPUT_NAMES{"input12", "analog", "digital", "dante",
                                                      "usb"};

// Makes the code a bare JSON number. Rows whose code is an array, a string or null are pushed
// directly instead.
void Add(ShownSettings& shown, std::string name, long long code, std::string text) {
    shown.push_back({std::move(name), std::to_string(code), std::move(text)});
}

void AddFlag(ShownSettings& shown, std::string name, bool on) {
    Add(shown, std::move(name), on ? 1 : 0, on ? "on" : "off");
}

// A spinner's value as the window shows it: brought into the spinner's range first.
void AddSpinner(ShownSettings& shown, std::string name, int code, ValueKind kind,
                PositionRange range) {
    // Only the text is brought into range; the code stays raw, so the two can differ for an
    // out-of-range reading. The lower bound is passed on because the OffHz kind shows its lowest
    // position as "Off".
    Add(shown, std::move(name), code,
        FormatValueText(kind, SpinnerPosition(code, range), range.lower));
}

void AddLevel(ShownSettings& shown, std::string name, std::int8_t code, PositionRange slider) {
    Add(shown, std::move(name), code, FormatLevelText(LevelAsShown(code, slider)));
}

// The bounds test guards the index into `choices`. With three names, code 2 gives the last name
// and code 3 gives "unknown (3)", while the code column holds the number either way.
void AddChoice(ShownSettings& shown, std::string name, int code,
               std::span<const std::string_view> choices) {
    const bool known = code >= 0 && static_cast<std::size_t>(code) < choices.size();
    Add(shown, std::move(name), code,
        known ? std::string(choices[code]) : "unknown (" + std::to_string(code) + ")");
}

// Bands are numbered from 1 in the names: index 0 with the prefix "eq " gives "eq 1 type". The
// prefix has to bring its own trailing blank.
void AddBands(ShownSettings& shown, const std::string& prefix,
              const std::array<EqBandRecord, 5>& bands) {
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const std::string name = prefix + std::to_string(i + 1) + ' ';
        const EqBandRecord& band = bands[i];
        AddChoice(shown, name + "type", band.type, EQ_TYPE_NAMES);
        AddSpinner(shown, name + "frequency", band.frequency, ValueKind::Hz, EQ_FREQUENCY_RANGE);
        AddSpinner(shown, name + "q", band.q, ValueKind::Q, EQ_Q_RANGE);
        AddSpinner(shown, name + "gain", band.gain, ValueKind::dB, EQ_GAIN_RANGE);
    }
}

// std::to_string takes each byte as a number, not a character, so the bytes 10 and 0 become "[10,
// 0]".
template <std::size_t N>
std::string ByteArray(const std::array<std::uint8_t, N>& bytes) {
    std::string json = "[";
    for (std::size_t i = 0; i < N; ++i) {
        json += (i == 0 ? "" : ", ") + std::to_string(bytes[i]);
    }
    return json + "]";
}

void AddAddress(ShownSettings& shown, std::string name, const Ipv4Address& address) {
    shown.push_back({std::move(name), ByteArray(address), FormatIpv4Address(address)});
}

// The words added after the prefix hold no blank, which IsReportedFact relies on to recognise
// these rows.
void AddInterface(ShownSettings& shown, const std::string& prefix,
                  const NetworkInterfaceStatus& status) {
    AddAddress(shown, prefix + "address", status.address);
    AddAddress(shown, prefix + "subnet-mask", status.subnetMask);
    AddAddress(shown, prefix + "gateway", status.gateway);
    shown.push_back({prefix + "mac", ByteArray(status.mac), FormatMacAddress(status.mac)});
}

// The "factory " prefix keeps these rows apart from the user's own, such as "factory eq 1 type"
// beside "eq 1 type".
void AddFactoryColumn(ShownSettings& shown, const AmplifierSettings& s) {
    AddBands(shown, "factory eq ", s.factoryEq);
    const CrossoverRecord& crossover = s.crossover;
    AddChoice(shown, "factory crossover-type", crossover.crossoverType, CROSSOVER_TYPE_NAMES);
    AddSpinner(shown, "factory stereo-hpf", crossover.stereoHighPass, ValueKind::Hz,
               CROSSOVER_FREQUENCY_RANGE);
    AddSpinner(shown, "factory lr-hpf", crossover.leftRightHighPass, ValueKind::Hz,
               CROSSOVER_FREQUENCY_RANGE);
    AddSpinner(shown, "factory sub-lpf", crossover.subwooferLowPass, ValueKind::Hz,
               CROSSOVER_FREQUENCY_RANGE);
    AddSpinner(shown, "factory 2.1-hpf", crossover.twoPointOneHighPass, ValueKind::Hz,
               CROSSOVER_FREQUENCY_RANGE);
    AddFlag(shown, "factory invert-sub-phase", crossover.invertSubwooferPhase);
    AddFlag(shown, "factory mute lr", s.leftRightMuted);
    AddFlag(shown, "factory mute sub", s.subwooferMuted);
    AddSpinner(shown, "factory limiter lr", s.frontLimiter, ValueKind::dB, LIMITER_RANGE);
    AddSpinner(shown, "factory limiter sub", s.subwooferLimiter, ValueKind::dB, LIMITER_RANGE);
}

// The facts of AddConnection and AddNetworkStatus: whole names, and the prefixes of the two
// network interfaces.
constexpr std::array<std::string_view, 3> REPORTED_FACTS{"firmware-version", "model",
                                                         "network-option"};
// These must equal the prefixes AddNetworkStatus passes, trailing blank included, or its rows stop
// counting as reported facts.
constexpr std::array<std::string_view, 2> REPORTED_PREFIXES{"network control ", "network dante "};

}  // namespace

// A name matches as a whole, or as a prefix followed by exactly one word. "network control mac"
// matches; "network control " alone and "network telnet-port" do not.
bool IsReportedFact(std::string_view name) {
    return std::find(REPORTED_FACTS.begin(), REPORTED_FACTS.end(), name) != REPORTED_FACTS.end() ||
           std::any_of(REPORTED_PREFIXES.begin(), REPORTED_PREFIXES.end(),
                       [name](std::string_view prefix) {
                           // The search for a blank starts after the prefix, since the prefix
                           // itself contains blanks.
                           return name.starts_with(prefix) && name.size() > prefix.size() &&
                                  name.find(' ', prefix.size()) == std::string_view::npos;
                       });
}

void AddConnection(ShownSettings& shown, const Connection& connection) {
    if (connection.firmware) {
        const FirmwareVersionNumber& v = *connection.firmware;
        shown.push_back({"firmware-version", ByteArray(std::array{v.majorVersion, v.minorVersion}),
                         FormatFirmwareVersion(v)});
    } else {
        // A bare JSON null, not a quoted string, marks a version that was not read.
        shown.push_back({"firmware-version", "null", "unknown"});
    }
    const std::uint16_t product = connection.session->Attributes().productId;
    Add(shown, "model", product, connection.hasUsbInput ? "with USB input" : "without USB input");
    Add(shown, "network-option", connection.networkOption ? 1 : 0,
        connection.networkOption ? "installed" : "not installed");
}

void AddAmplifierSettings(ShownSettings& shown, const AmplifierSettings& s,
                          const Connection& connection) {
    AddLevel(shown, "master-volume", s.masterVolume, MASTER_VOLUME_SLIDER_RANGE);
    AddFlag(shown, "mute master", s.masterMute);
    for (std::size_t i = 0; i < s.inputs.size(); ++i) {
        // A Dante reading is left out without the network option even if one was delivered; the
        // other inputs are skipped only when they have no reading.
        const bool hidden =
            static_cast<InputPair>(i) == InputPair::Dante && !connection.networkOption;
        if (!s.inputs[i] || hidden) {
            continue;
        }
        // The same index selects the InputPair, the reading and the name, so INPUT_NAMES must keep
        // the order of InputPair and have an entry for every input.
        const std::string name(INPUT_NAMES[i]);
        AddLevel(shown, "input " + name, s.inputs[i]->level, INPUT_VOLUME_SLIDER_RANGE);
        AddFlag(shown, "mute " + name, s.inputs[i]->muted);
    }
    AddBands(shown, "eq ", s.speakerEq);
    AddSpinner(shown, "delay", s.delay, ValueKind::ms, DELAY_RANGE);
    // Code 1 stands for 2.1, the same position ApplySpeakerConfig takes for it.
    Add(shown, "speaker-config", s.twoPointOne ? 1 : 0, s.twoPointOne ? "2.1" : "Stereo");
    AddSpinner(shown, "subwoofer-level", s.subwooferLevel, ValueKind::dB, SUBWOOFER_LEVEL_RANGE);
    // The code must already be a JSON string here, because PrintJson writes it as it stands; the
    // text is quoted only at printing.
    shown.push_back({"model-name", JsonString(s.modelName), DisplayText(s.modelName)});
    AddFactoryColumn(shown, s);
}

void AddMicSettings(ShownSettings& shown, const MicValues& mic) {
    AddChoice(shown, "mic gain", mic.gain, MIC_GAIN_NAMES);
    AddFlag(shown, "mic mute", mic.muted);
    // The high-pass range starts one below the minimum, where it shows "Off".
    const int minimum = SpinnerPosition(mic.minimumHpf, MIC_MIN_HPF_RANGE);
    // With a minimum of 50 the range starts at 49, so a stored 0 is raised to 49 and shows "Off"
    // while its code stays 0. ApplyMicHpf writes that same 0 for off.
    AddSpinner(shown, "mic hpf", mic.hpf, ValueKind::OffHz, {minimum - 1, MIC_HPF_MAX});
    AddSpinner(shown, "mic minimum-hpf", mic.minimumHpf, ValueKind::Hz, MIC_MIN_HPF_RANGE);
    AddBands(shown, "mic eq ", mic.eq);
}

void AddNetworkConfiguration(ShownSettings& shown, const NetworkConfiguration& configuration) {
    Add(shown, "network telnet-port", configuration.telnetPort,
        std::to_string(configuration.telnetPort));
    AddFlag(shown, "network static-ip", configuration.staticIp);
    AddAddress(shown, "network static-address", configuration.address);
    // The code is the prefix length and the text is the mask it stands for: 24 shows as
    // 255.255.255.0.
    Add(shown, "network static-subnet-mask", configuration.prefixLength,
        FormatIpv4Address(NumberToAddress(PrefixLengthToMask(configuration.prefixLength))));
    AddAddress(shown, "network static-gateway", configuration.gateway);
}

void AddNetworkStatus(ShownSettings& shown, const NetworkStatus& status) {
    AddInterface(shown, "network control ", status.control);
    AddInterface(shown, "network dante ", status.dante);
}

}  // namespace zell::cli
