// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "protocol/ValueText.h"

// The settings `zellctl set` changes by name: the controls of the main window and of the
// Microphone Setup dialog, each written with the exchange the window sends for it.
namespace zell::cli {

class SettingWrite;

// How the value of a setting is given on the command line.
enum class ValueForm : std::uint8_t {
    Typed,    // a text as typed into the control's edit, read and limited as the window does
    Flag,     // on | off, as a check box
    Choice,   // an entry of a drop-down list or a radio button group, by its text
    Text,     // a text as typed into an edit (Latin-1, at most the range's upper bound bytes)
    Address,  // an IPv4 address in dotted form, as the window's address field
    Number,   // a whole number within the range, as a plain edit
};

// The part of an equaliser band a setting changes.
enum class EqField : std::uint8_t { Type, Frequency, Q, Gain };

struct NamedSetting {
    std::string_view name;       // its words; "N" stands for a band number from 1 to 5
    std::string_view valueHelp;  // the value as the help text shows it
    std::string_view summary;    // one line for the help text
    ValueForm form;
    ValueKind kind;                             // Typed only
    PositionRange range;                        // Typed only: the range of the window's control
    std::span<const std::string_view> choices;  // Choice only
    int which;                                  // the input pair or the band field of the row
    // Opens the amplifier, reads what the window's controls would already hold, writes the
    // setting and returns the exit code.
    int (*apply)(SettingWrite& write);
};

std::span<const NamedSetting> NamedSettings();

// The setting's name as the command line gave it: "eq 3 q" for "eq N q" with band 3.
std::string SettingName(const NamedSetting& setting, int band);

// A setting named by `words`, with the band number it names (0 for none).
struct SettingMatch {
    const NamedSetting* setting = nullptr;
    int band = 0;
};

// The setting whose name the first words of `words` spell; how many words it took goes to
// `used`. Nothing when no setting matches.
std::optional<SettingMatch> FindSetting(std::span<const std::string> words, std::size_t& used);

// The index of the entry `text` names: the texts agree without regard to case, blanks, '-' and
// '/' ("low-shelf" names "Low Shelf"), or both begin with the same number ("+14" names
// "+14 dB"). Nothing when no entry or more than one matches.
std::optional<int> FindChoice(std::span<const std::string_view> choices, std::string_view text);

// on/off (also 1/0), without regard to case.
std::optional<bool> ParseFlag(std::string_view text);

}  // namespace zell::cli
