// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The amplifier's feature reports: every setting is one report with a fixed number. The
// constants carry the names the operation log, the configuration files and zellctl use.
namespace zell::report {

// Numbers the amplifier's reports and describes them in a catalogue of names, directions, payload
// lengths and selectors. FindReport turns a number or a name into a row, and a non-zero selector
// in that row is the number of the report to write first. The input, mix and output selects (48,
// 64, 80) play that part, so a dependent report has to follow its select directly. The catalogue
// repeats some numbers and all lengths as literals, so changing a constant can call for a matching
// change in its row.
inline constexpr std::uint8_t FirmwareVersion = 1;
// Write-only with a four-byte payload: one of the code arrays below goes out whole.
inline constexpr std::uint8_t Command = 15;
inline constexpr std::uint8_t InstalledOptions = 21;
inline constexpr std::uint8_t MasterVolume = 32;
inline constexpr std::uint8_t MasterMute = 33;
inline constexpr std::uint8_t MicGain = 34;
// Two payload bytes, where MasterMute and InputMute have one.
inline constexpr std::uint8_t FactoryMute = 35;
// Write-only, so the current selection cannot be read back through this report. Reports 49 to 56
// name it as their selector.
inline constexpr std::uint8_t InputSelect = 48;
inline constexpr std::uint8_t InputMute = 49;
// MicEqBand counts up from this number, so it has to stay directly below MicEqBand1.
inline constexpr std::uint8_t MicHpf = 50;
inline constexpr std::uint8_t MicEqBand1 = 51;
// Bands 2 to 4 have no constants of their own; MicEqBand computes their numbers and the catalogue
// rows spell them out.
inline constexpr std::uint8_t MicEqBand5 = 55;
inline constexpr std::uint8_t MicMinHpf = 56;
inline constexpr std::uint8_t MixSelect = 64;
inline constexpr std::uint8_t MixInputLevels = 65;
inline constexpr std::uint8_t OutputSelect = 80;
// The speaker bands and the factory bands (112 to 116) share OutputSelect as their selector, so
// both sets need the output written before them.
inline constexpr std::uint8_t SpeakerEqBand1 = 83;
inline constexpr std::uint8_t SpeakerEqBand5 = 87;
inline constexpr std::uint8_t OutputDelay = 88;
inline constexpr std::uint8_t SubOffset = 90;
inline constexpr std::uint8_t Limiter = 91;
inline constexpr std::uint8_t StaticIpEnable = 96;
inline constexpr std::uint8_t StaticIpAddress = 97;
// A single byte, where the subnet masks at 103 and 108 take four, so the two forms are not
// interchangeable.
inline constexpr std::uint8_t StaticIpPrefix = 98;
inline constexpr std::uint8_t StaticGateway = 99;
inline constexpr std::uint8_t TelnetPort = 101;
// From here to 110 the reports are read-only; the writable network settings are 96 to 99 and 101.
inline constexpr std::uint8_t ControlIpAddress = 102;
inline constexpr std::uint8_t ControlSubnetMask = 103;
inline constexpr std::uint8_t ControlGateway = 104;
inline constexpr std::uint8_t ControlMacAddress = 106;
inline constexpr std::uint8_t DanteIpAddress = 107;
inline constexpr std::uint8_t DanteSubnetMask = 108;
inline constexpr std::uint8_t DanteGateway = 109;
inline constexpr std::uint8_t DanteMacAddress = 110;
inline constexpr std::uint8_t FactoryEqBand1 = 112;
inline constexpr std::uint8_t FactoryEqBand5 = 116;
inline constexpr std::uint8_t SpeakerConfig = 128;
inline constexpr std::uint8_t CrossoverParameters = 129;
inline constexpr std::uint8_t ModelName = 130;

// Equaliser band k (1..5) of each equaliser.
constexpr std::uint8_t MicEqBand(int band) {
    // The band is not range-checked: 1 gives 51 and 5 gives 55, but 0 would give MicHpf (50) and 6
    // would give MicMinHpf (56), both real reports with two-byte payloads.
    return static_cast<std::uint8_t>(MicHpf + band);
}
constexpr std::uint8_t SpeakerEqBand(int band) {
    // Band 1 gives 83 - 1 + 1 = 83 and band 5 gives 87. Band 6 would give 88, which is
    // OutputDelay, so callers must keep to 1..5.
    return static_cast<std::uint8_t>(SpeakerEqBand1 - 1 + band);
}
constexpr std::uint8_t FactoryEqBand(int band) {
    // Band 3 gives 112 - 1 + 3 = 114. Bands 0 and 6 would give 111 and 117, which have no
    // catalogue row.
    return static_cast<std::uint8_t>(FactoryEqBand1 - 1 + band);
}

// The command codes of report 15, sent as four ASCII bytes in reading order, no terminator.
inline constexpr std::array<std::uint8_t, 4> RESET_USER_CODE{'I', 'C', 'N', 'U'};
// Differs from RESET_USER_CODE in the last byte alone.
inline constexpr std::array<std::uint8_t, 4> RESET_FACTORY_CODE{'I', 'C', 'N', 'F'};
// Spelled as single characters because a string literal would add a terminating zero, a fifth byte
// beyond COMMAND_LENGTH.
inline constexpr std::array<std::uint8_t, 4> REBOOT_CODE{'B', 'O', 'O', 'T'};

// Payload lengths, report id byte not counted.
inline constexpr std::uint32_t EQ_BAND_LENGTH = 5;
// Matches CrossoverRecord: four 16-bit frequencies make 8 bytes, the type and the phase flag one
// each.
inline constexpr std::uint32_t CROSSOVER_LENGTH = 10;
inline constexpr std::uint32_t MODEL_NAME_LENGTH = 12;
inline constexpr std::uint32_t COMMAND_LENGTH = 4;

// The values are 0, 1 and 2, not bit flags: GetSet & Set is 0, so a test for a writable report has
// to compare with both Set and GetSet.
enum class Direction : std::uint8_t { Get, Set, GetSet };

// One row of the report catalogue. `selector` is the report that must be written immediately
// before this one (0: none).
struct ReportInfo {
    // Must be unique, since FindReport stops at the first match. No row uses 0, which leaves 0
    // free to mean no selector.
    std::uint8_t id;
    // Views a string literal, which lives as long as the program; a row built from a temporary
    // string would dangle.
    std::string_view name;
    Direction direction;
    std::uint8_t length;  // MixInputLevels: 11 on the model with the USB input, 9 on the other
    // For MicHpf this is 48. The select reports have 0 here themselves, so one preceding write is
    // enough and no chain has to be followed.
    std::uint8_t selector;
};

// clang-format off
inline constexpr std::array CATALOGUE{
    ReportInfo{FirmwareVersion,     "FirmwareVersion",     Direction::Get,    2,  0},
    ReportInfo{Command,             "Command",             Direction::Set,    4,  0},
    ReportInfo{InstalledOptions,    "InstalledOptions",    Direction::Get,    2,  0},
    ReportInfo{MasterVolume,        "MasterVolume",        Direction::GetSet, 1,  0},
    ReportInfo{MasterMute,          "MasterMute",          Direction::GetSet, 1,  0},
    ReportInfo{MicGain,             "MicGain",             Direction::GetSet, 1,  0},
    ReportInfo{FactoryMute,         "FactoryMute",         Direction::GetSet, 2,  0},
    ReportInfo{InputSelect,         "InputSelect",         Direction::Set,    1,  0},
    ReportInfo{InputMute,           "InputMute",           Direction::GetSet, 1,  InputSelect},
    ReportInfo{MicHpf,              "MicHpf",              Direction::GetSet, 2,  InputSelect},
    ReportInfo{51,                  "MicEqBand1",          Direction::GetSet, 5,  InputSelect},
    ReportInfo{52,                  "MicEqBand2",          Direction::GetSet, 5,  InputSelect},
    ReportInfo{53,                  "MicEqBand3",          Direction::GetSet, 5,  InputSelect},
    ReportInfo{54,                  "MicEqBand4",          Direction::GetSet, 5,  InputSelect},
    ReportInfo{55,                  "MicEqBand5",          Direction::GetSet, 5,  InputSelect},
    ReportInfo{MicMinHpf,           "MicMinHpf",           Direction::GetSet, 2,  InputSelect},
    ReportInfo{MixSelect,           "MixSelect",           Direction::Set,    1,  0},
    ReportInfo{MixInputLevels,      "MixInputLevels",      Direction::GetSet, 11, MixSelect},
    ReportInfo{OutputSelect,        "OutputSelect",        Direction::Set,    1,  0},
    ReportInfo{83,                  "SpeakerEqBand1",      Direction::GetSet, 5,  OutputSelect},
    ReportInfo{84,                  "SpeakerEqBand2",      Direction::GetSet, 5,  OutputSelect},
    ReportInfo{85,                  "SpeakerEqBand3",      Direction::GetSet, 5,  OutputSelect},
    ReportInfo{86,                  "SpeakerEqBand4",      Direction::GetSet, 5,  OutputSelect},
    ReportInfo{87,                  "SpeakerEqBand5",      Direction::GetSet, 5,  OutputSelect},
    ReportInfo{OutputDelay,         "OutputDelay",         Direction::GetSet, 2,  OutputSelect},
    ReportInfo{SubOffset,           "SubOffset",           Direction::GetSet, 2,  OutputSelect},
    ReportInfo{Limiter,             "Limiter",             Direction::GetSet, 1,  OutputSelect},
    ReportInfo{StaticIpEnable,      "StaticIpEnable",      Direction::GetSet, 1,  0},
    ReportInfo{StaticIpAddress,     "StaticIpAddress",     Direction::GetSet, 4,  0},
    ReportInfo{StaticIpPrefix,      "StaticIpPrefix",      Direction::GetSet, 1,  0},
    ReportInfo{StaticGateway,       "StaticGateway",       Direction::GetSet, 4,  0},
    ReportInfo{TelnetPort,          "TelnetPort",          Direction::GetSet, 2,  0},
    ReportInfo{ControlIpAddress,    "ControlIpAddress",    Direction::Get,    4,  0},
    ReportInfo{ControlSubnetMask,   "ControlSubnetMask",   Direction::Get,    4,  0},
    ReportInfo{ControlGateway,      "ControlGateway",      Direction::Get,    4,  0},
    ReportInfo{ControlMacAddress,   "ControlMacAddress",   Direction::Get,    6,  0},
    ReportInfo{DanteIpAddress,      "DanteIpAddress",      Direction::Get,    4,  0},
    ReportInfo{DanteSubnetMask,     "DanteSubnetMask",     Direction::Get,    4,  0},
    ReportInfo{DanteGateway,        "DanteGateway",        Direction::Get,    4,  0},
    ReportInfo{DanteMacAddress,     "DanteMacAddress",     Direction::Get,    6,  0},
    ReportInfo{112,                 "FactoryEqBand1",      Direction::GetSet, 5,  OutputSelect},
    ReportInfo{113,                 "FactoryEqBand2",      Direction::GetSet, 5,  OutputSelect},
    ReportInfo{114,                 "FactoryEqBand3",      Direction::GetSet, 5,  OutputSelect},
    ReportInfo{115,                 "FactoryEqBand4",      Direction::GetSet, 5,  OutputSelect},
    ReportInfo{116,                 "FactoryEqBand5",      Direction::GetSet, 5,  OutputSelect},
    ReportInfo{SpeakerConfig,       "SpeakerConfig",       Direction::GetSet, 1,  0},
    ReportInfo{CrossoverParameters, "CrossoverParameters", Direction::GetSet, 10, 0},
    ReportInfo{ModelName,           "ModelName",           Direction::GetSet, 12, 0},
};
// clang-format on

// The catalogue row of a report number or name; null when the amplifier has no such report.
const ReportInfo* FindReport(std::uint8_t id);
// Compares the whole name including case: "MicGain" finds row 34, "micgain" finds nothing.
const ReportInfo* FindReport(std::string_view name);

}  // namespace zell::report
