// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/NamedSettings.h"

#include <QtGlobal>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/FactorySettingWrites.h"
#include "cli/NetworkSettingWrites.h"
#include "cli/SettingWrites.h"
#include "cli/WindowControls.h"
#include "protocol/Channels.h"
#include "protocol/ChoiceScales.h"
#include "protocol/NumberText.h"
#include "protocol/Reports.h"

namespace zell::cli {
namespace {

// The two radio buttons of the speaker configuration, in the order of report 128's values.
constexpr std::array<std::string_view, 2> SPEAKER_CONFIG_NAMES{"Stereo", "2.1"};

// Builds a row whose value is read as text typed into a control. The initialisers are positional
// and must follow the field order of NamedSetting; the empty braces are the choices, which this
// form does not use.
constexpr NamedSetting Typed(std::string_view name, std::string_view valueHelp,
                             std::string_view summary, ValueKind kind, PositionRange range,
                             int which, int (*apply)(SettingWrite&)) {
    return {name, valueHelp, summary, ValueForm::Typed, kind, range, {}, which, apply};
}

// A Typed row for the volume sliders. It fixes the kind to dBSlider, so decibel settings of the
// plain dB kind, such as the subwoofer level and the limiters, call Typed themselves.
constexpr NamedSetting Level(std::string_view name, std::string_view summary, PositionRange slider,
                             int which, int (*apply)(SettingWrite&)) {
    return Typed(name, "DB", summary, ValueKind::dBSlider, slider, which, apply);
}

// An on/off row with positions 0 and 1. Kind has meaning for Typed rows only, so Hz merely fills
// the field.
constexpr NamedSetting Flag(std::string_view name, std::string_view summary, int which,
                            int (*apply)(SettingWrite&)) {
    return {name, "on|off", summary, ValueForm::Flag, ValueKind::Hz, {0, 1}, {}, which, apply};
}

// A row whose value is one entry of a list. The span does not own the names, so the array behind
// it must live as long as the table. The order of the names matters too, because FindChoice
// answers with an index into them.
constexpr NamedSetting Choice(std::string_view name, std::string_view valueHelp,
                              std::string_view summary, std::span<const std::string_view> choices,
                              int which, int (*apply)(SettingWrite&)) {
    return {name, valueHelp, summary, ValueForm::Choice, ValueKind::Hz, {}, choices, which, apply};
}

// The row keeps its selector as a plain int so that one struct serves every group of settings. The
// number has a meaning only together with the row's apply function, which must expect the same
// enumeration.
constexpr int Pair(InputPair pair) {
    return static_cast<int>(pair);
}

// The overloads of Field are chosen by the enumeration passed in. A row must therefore pair an
// EqField with one of the equaliser functions, as the compiler cannot notice a mismatch once the
// value is an int.
constexpr int Field(EqField field) {
    return static_cast<int>(field);
}

constexpr int Field(CrossoverField field) {
    return static_cast<int>(field);
}

constexpr int Output(FactoryOutputPair output) {
    return static_cast<int>(output);
}

// ApplyNetworkField casts this number back to NetworkField to choose the field it changes.
constexpr int Field(NetworkField field) {
    return static_cast<int>(field);
}

// The form is a parameter here because the network rows mix numbers, flags and addresses. All of
// them share ApplyNetworkField, which tells them apart by the field alone.
constexpr NamedSetting Network(std::string_view name, std::string_view valueHelp,
                               std::string_view summary, ValueForm form, PositionRange range,
                               NetworkField field) {
    return {name, valueHelp,    summary,          form, ValueKind::Hz, range,
            {},   Field(field), ApplyNetworkField};
}

// The largest 16-bit value. ApplyNetworkField narrows the port to 16 bits, so a higher bound here
// would let a port such as 65536 wrap to 0.
constexpr int TELNET_PORT_MAX = 65535;

// The summaries are marked for the catalogue; names and value forms are typed as they stand.
constexpr std::array NAMED_SETTINGS{
    Level("master-volume",
          QT_TRANSLATE_NOOP("zellctl", "master volume; above +0.0 dB sets +0.0 dB"),
          MASTER_VOLUME_SLIDER_RANGE, 0, ApplyMasterVolume),
    Flag("mute master", QT_TRANSLATE_NOOP("zellctl", "master volume mute"), 0, ApplyMasterMute),
    Level("input input12",
          QT_TRANSLATE_NOOP("zellctl", "Input 1/2 level; above +6.0 dB sets +6.0 dB"),
          INPUT_VOLUME_SLIDER_RANGE, Pair(InputPair::Input12), ApplyInputLevel),
    Level("input analog", QT_TRANSLATE_NOOP("zellctl", "Analog level"), INPUT_VOLUME_SLIDER_RANGE,
          Pair(InputPair::Analog), ApplyInputLevel),
    Level("input digital", QT_TRANSLATE_NOOP("zellctl", "Digital level"), INPUT_VOLUME_SLIDER_RANGE,
          Pair(InputPair::Digital), ApplyInputLevel),
    Level("input dante", QT_TRANSLATE_NOOP("zellctl", "Dante level (with the network option)"),
          INPUT_VOLUME_SLIDER_RANGE, Pair(InputPair::Dante), ApplyInputLevel),
    Level("input usb", QT_TRANSLATE_NOOP("zellctl", "USB level (on the model with the USB input)"),
          INPUT_VOLUME_SLIDER_RANGE, Pair(InputPair::Usb), ApplyInputLevel),
    Flag("mute input12", QT_TRANSLATE_NOOP("zellctl", "Input 1/2 mute"), Pair(InputPair::Input12),
         ApplyInputMute),
    Flag("mute analog", QT_TRANSLATE_NOOP("zellctl", "Analog mute"), Pair(InputPair::Analog),
         ApplyInputMute),
    Flag("mute digital", QT_TRANSLATE_NOOP("zellctl", "Digital mute"), Pair(InputPair::Digital),
         ApplyInputMute),
    Flag("mute dante", QT_TRANSLATE_NOOP("zellctl", "Dante mute (with the network option)"),
         Pair(InputPair::Dante), ApplyInputMute),
    Flag("mute usb", QT_TRANSLATE_NOOP("zellctl", "USB mute (on the model with the USB input)"),
         Pair(InputPair::Usb), ApplyInputMute),
    Choice("eq N type", "TYPE",
           QT_TRANSLATE_NOOP("zellctl", "speaker EQ band N type; a shelf sets Q 0.7"),
           EQ_TYPE_NAMES, Field(EqField::Type), ApplySpeakerEqField),
    Typed("eq N frequency", "HZ",
          QT_TRANSLATE_NOOP("zellctl", "speaker EQ band N frequency, 20 to 20000 Hz"),
          ValueKind::Hz, EQ_FREQUENCY_RANGE, Field(EqField::Frequency), ApplySpeakerEqField),
    Typed("eq N q", "Q",
          QT_TRANSLATE_NOOP("zellctl", "speaker EQ band N Q, 0.1 to 10.0 (not on shelves)"),
          ValueKind::Q, EQ_Q_RANGE, Field(EqField::Q), ApplySpeakerEqField),
    Typed("eq N gain", "DB",
          QT_TRANSLATE_NOOP("zellctl", "speaker EQ band N boost/cut, -12.0 to +12.0 dB"),
          ValueKind::dB, EQ_GAIN_RANGE, Field(EqField::Gain), ApplySpeakerEqField),
    Typed("delay", "MS", QT_TRANSLATE_NOOP("zellctl", "audio delay, 0.00 to 42.50 ms"),
          ValueKind::ms, DELAY_RANGE, 0, ApplyDelay),
    Choice("speaker-config", "stereo|2.1", QT_TRANSLATE_NOOP("zellctl", "speaker configuration"),
           SPEAKER_CONFIG_NAMES, 0, ApplySpeakerConfig),
    Typed("subwoofer-level", "DB",
          QT_TRANSLATE_NOOP("zellctl", "subwoofer level, -12.0 to +12.0 dB (in 2.1 only)"),
          ValueKind::dB, SUBWOOFER_LEVEL_RANGE, 0, ApplySubwooferLevel),
    NamedSetting{
        "model-name",
        "TEXT",
        QT_TRANSLATE_NOOP("zellctl", "the model name the amplifier reports, up to 12 characters"),
        ValueForm::Text,
        ValueKind::Hz,
        PositionRange{0, static_cast<int>(report::MODEL_NAME_LENGTH)},
        {},
        0,
        ApplyModelName},
    Choice("factory eq N type", "TYPE",
           QT_TRANSLATE_NOOP("zellctl", "factory EQ band N type (left/right), as for eq N type"),
           EQ_TYPE_NAMES, Field(EqField::Type), ApplyFactoryEqField),
    Typed("factory eq N frequency", "HZ",
          QT_TRANSLATE_NOOP("zellctl", "factory EQ band N frequency"), ValueKind::Hz,
          EQ_FREQUENCY_RANGE, Field(EqField::Frequency), ApplyFactoryEqField),
    Typed("factory eq N q", "Q", QT_TRANSLATE_NOOP("zellctl", "factory EQ band N Q"), ValueKind::Q,
          EQ_Q_RANGE, Field(EqField::Q), ApplyFactoryEqField),
    Typed("factory eq N gain", "DB", QT_TRANSLATE_NOOP("zellctl", "factory EQ band N boost/cut"),
          ValueKind::dB, EQ_GAIN_RANGE, Field(EqField::Gain), ApplyFactoryEqField),
    Choice("factory crossover-type", "TYPE", QT_TRANSLATE_NOOP("zellctl", "crossover filter type"),
           CROSSOVER_TYPE_NAMES, Field(CrossoverField::Type), ApplyCrossoverField),
    Typed("factory stereo-hpf", "HZ",
          QT_TRANSLATE_NOOP("zellctl", "crossover high-pass in stereo, 20 to 20000 Hz"),
          ValueKind::Hz, CROSSOVER_FREQUENCY_RANGE, Field(CrossoverField::StereoHpf),
          ApplyCrossoverField),
    Typed("factory lr-hpf", "HZ", QT_TRANSLATE_NOOP("zellctl", "crossover left/right high-pass"),
          ValueKind::Hz, CROSSOVER_FREQUENCY_RANGE, Field(CrossoverField::LeftRightHpf),
          ApplyCrossoverField),
    Typed("factory sub-lpf", "HZ", QT_TRANSLATE_NOOP("zellctl", "crossover subwoofer low-pass"),
          ValueKind::Hz, CROSSOVER_FREQUENCY_RANGE, Field(CrossoverField::SubwooferLpf),
          ApplyCrossoverField),
    Typed("factory 2.1-hpf", "HZ", QT_TRANSLATE_NOOP("zellctl", "crossover high-pass in 2.1"),
          ValueKind::Hz, CROSSOVER_FREQUENCY_RANGE, Field(CrossoverField::TwoPointOneHpf),
          ApplyCrossoverField),
    Flag("factory invert-sub-phase", QT_TRANSLATE_NOOP("zellctl", "invert the subwoofer's phase"),
         Field(CrossoverField::InvertSubwooferPhase), ApplyCrossoverField),
    Flag("factory mute lr", QT_TRANSLATE_NOOP("zellctl", "factory mute of left/right"),
         Output(FactoryOutputPair::LeftRight), ApplyFactoryMute),
    Flag("factory mute sub", QT_TRANSLATE_NOOP("zellctl", "factory mute of the subwoofer"),
         Output(FactoryOutputPair::Subwoofer), ApplyFactoryMute),
    Typed("factory limiter lr", "DB",
          QT_TRANSLATE_NOOP("zellctl", "left/right limiter, -INF to +0.0 dB"), ValueKind::dB,
          LIMITER_RANGE, Output(FactoryOutputPair::LeftRight), ApplyLimiter),
    Typed("factory limiter sub", "DB", QT_TRANSLATE_NOOP("zellctl", "subwoofer limiter"),
          ValueKind::dB, LIMITER_RANGE, Output(FactoryOutputPair::Subwoofer), ApplyLimiter),
    Choice("mic gain", "GAIN",
           QT_TRANSLATE_NOOP("zellctl", "microphone gain: +8, +11, +14, +17, +20 or +23 dB"),
           MIC_GAIN_NAMES, 0, ApplyMicGain),
    Flag("mic mute", QT_TRANSLATE_NOOP("zellctl", "microphone mute"), 0, ApplyMicMute),
    Typed("mic hpf", "off|HZ",
          QT_TRANSLATE_NOOP("zellctl", "microphone high-pass: off, or minimum HPF to 20000 Hz"),
          ValueKind::OffHz, {MIC_MIN_HPF_RANGE.lower - 1, MIC_HPF_MAX}, 0, ApplyMicHpf),
    Typed("mic minimum-hpf", "HZ",
          QT_TRANSLATE_NOOP("zellctl", "lowest microphone high-pass the amplifier allows"),
          ValueKind::Hz, MIC_MIN_HPF_RANGE, 0, ApplyMicMinimumHpf),
    Choice("mic eq N type", "TYPE",
           QT_TRANSLATE_NOOP("zellctl", "microphone EQ band N type, as for eq N type"),
           EQ_TYPE_NAMES, Field(EqField::Type), ApplyMicEqField),
    Typed("mic eq N frequency", "HZ",
          QT_TRANSLATE_NOOP("zellctl", "microphone EQ band N frequency"), ValueKind::Hz,
          EQ_FREQUENCY_RANGE, Field(EqField::Frequency), ApplyMicEqField),
    Typed("mic eq N q", "Q", QT_TRANSLATE_NOOP("zellctl", "microphone EQ band N Q"), ValueKind::Q,
          EQ_Q_RANGE, Field(EqField::Q), ApplyMicEqField),
    Typed("mic eq N gain", "DB", QT_TRANSLATE_NOOP("zellctl", "microphone EQ band N boost/cut"),
          ValueKind::dB, EQ_GAIN_RANGE, Field(EqField::Gain), ApplyMicEqField),
    Network("network telnet-port", "PORT",
            QT_TRANSLATE_NOOP("zellctl", "telnet port (with the network option)"),
            ValueForm::Number, {1, TELNET_PORT_MAX}, NetworkField::TelnetPort),
    Network("network static-ip", "on|off",
            QT_TRANSLATE_NOOP("zellctl", "use the static address instead of DHCP"), ValueForm::Flag,
            {0, 1}, NetworkField::StaticIp),
    Network("network static-address", "ADDRESS",
            QT_TRANSLATE_NOOP("zellctl", "static IPv4 address, e.g. 192.168.1.20"),
            ValueForm::Address, {}, NetworkField::StaticAddress),
    Network("network static-subnet-mask", "MASK",
            QT_TRANSLATE_NOOP("zellctl", "static subnet mask, e.g. 255.255.255.0"),
            ValueForm::Address, {}, NetworkField::StaticSubnetMask),
    Network("network static-gateway", "ADDRESS",
            QT_TRANSLATE_NOOP("zellctl", "static gateway address"), ValueForm::Address, {},
            NetworkField::StaticGateway),
};

// The words of a name, in order.
std::vector<std::string_view> Words(std::string_view name) {
    // The words are views into the given name, not copies, so they are valid only while its
    // characters live. The names in the table are literals and last for the whole run.
    std::vector<std::string_view> words;
    while (!name.empty()) {
        // Splits at each single blank: "eq N q" gives "eq", "N" and "q". Two blanks in a row would
        // give an empty word between them, so the names in the table use one.
        const std::size_t blank = name.find(' ');
        words.push_back(name.substr(0, blank));
        // Without a blank the word just taken was the last one, and the empty view ends the loop.
        // Adding 1 to npos would wrap to 0 and start the same word again.
        name = blank == std::string_view::npos ? std::string_view() : name.substr(blank + 1);
    }
    return words;
}

// The highest number accepted for "N", shared by the speaker, factory and microphone equalisers.
constexpr int BAND_COUNT = 5;

// Whether `words` begin with the pattern of `setting`; the band it names goes to `band`.
bool Matches(const NamedSetting& setting, std::span<const std::string> words, int& band,
             std::size_t& used) {
    // The pattern is split again on each call, which costs little for a short table searched by a
    // single command.
    const std::vector<std::string_view> pattern = Words(setting.name);
    // Fewer words than the pattern cannot match, and the test keeps the index below in bounds.
    // Extra words are no obstacle: in "eq 3 q 1.4" the pattern takes three and the value is left
    // over.
    if (words.size() < pattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Every word but "N" must agree exactly, including case.
        if (pattern[i] != "N") {
            if (words[i] != pattern[i]) {
                return false;
            }
            continue;
        }
        const auto number = ParseNumber(words[i], 1, BAND_COUNT);
        // A leading zero is refused, so "03" does not name band 3.
        if (!number || words[i].starts_with("0")) {
            return false;
        }
        // The band is stored before the remaining words are compared. "eq 3 gain" tried against
        // "eq N type" sets it to 3 and then fails on the last word, so the caller must ignore it
        // after a false result.
        band = static_cast<int>(*number);
    }
    // Written only on a full match, so a failed attempt leaves the caller's count as it was.
    used = pattern.size();
    return true;
}

// Lower case without blanks, '-' and '/'.
std::string Folded(std::string_view text) {
    // Both sides of a comparison go through this: "Low Shelf" and "low-shelf" both become
    // "lowshelf".
    std::string folded;
    for (const char c : text) {
        if (c != ' ' && c != '-' && c != '/') {
            // The cast to unsigned char is required because tolower is undefined for negative
            // values, which bytes above 0x7F have where char is signed.
            folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return folded;
}

// Tries the spelling first and the leading number second, so a choice that begins with a number
// can be given without its unit.
bool ChoiceMatches(std::string_view choice, std::string_view text) {
    if (Folded(choice) == Folded(text)) {
        return true;
    }
    const auto number = ReadLeadingDecimal(text);
    // The test of number itself matters: two empty optionals compare equal, so without it any two
    // texts that begin with no number would match each other.
    return number && number == ReadLeadingDecimal(choice);
}

}  // namespace

// The span refers to the constant table, so it and pointers to its rows stay valid for the whole
// run.
std::span<const NamedSetting> NamedSettings() {
    return NAMED_SETTINGS;
}

// The reverse of the matching: the pattern is split again and its "N" replaced by the band. Rows
// without an "N" ignore the band, so the 0 that FindSetting gives them does not show.
std::string SettingName(const NamedSetting& setting, int band) {
    std::string name;
    for (const std::string_view word : Words(setting.name)) {
        // Puts a blank before every word but the first.
        name += name.empty() ? "" : " ";
        name += word == "N" ? std::to_string(band) : std::string(word);
    }
    return name;
}

std::optional<SettingMatch> FindSetting(std::span<const std::string> words, std::size_t& used) {
    // The first matching row wins. No name in the table begins with all the words of another, so
    // the order has no effect now; a new row "mic eq" placed before "mic eq N type" would hide it.
    for (const NamedSetting& setting : NAMED_SETTINGS) {
        // Starts anew for each row, because a row that fails late may already have stored a band.
        // Otherwise that number could end up in the match of a row without one.
        int band = 0;
        if (Matches(setting, words, band, used)) {
            // The match points into the table rather than holding a copy of the row.
            return SettingMatch{&setting, band};
        }
    }
    return std::nullopt;
}

// Goes through the whole list even after a match, since only that shows whether the text is
// ambiguous. For the speaker configuration "stereo" gives 0 and "2.1" gives 1.
std::optional<int> FindChoice(std::span<const std::string_view> choices, std::string_view text) {
    std::optional<int> found;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (!ChoiceMatches(choices[i], text)) {
            continue;
        }
        // A second match makes the answer empty rather than keeping the first, so an ambiguous
        // text never selects a setting by list order.
        if (found) {
            return std::nullopt;
        }
        found = static_cast<int>(i);
    }
    return found;
}

// The result has three states. Callers must test whether there is a value before using it, as a
// recognised "off" is a present false while "yes" or an empty text gives nothing.
std::optional<bool> ParseFlag(std::string_view text) {
    if (EqualsIgnoringCase(text, "on") || text == "1") {
        return true;
    }
    if (EqualsIgnoringCase(text, "off") || text == "0") {
        return false;
    }
    return std::nullopt;
}

}  // namespace zell::cli
