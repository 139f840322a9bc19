// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ConfigurationState.h"
#include "cli/ShownSettings.h"

// What differs between two configurations: the settings by the names and text forms of `show`,
// and the records those names cannot express by report and bytes.
namespace zell::cli {

// Between the two sides of every difference line: "NAME: A → B".
inline constexpr std::string_view DIFFERENCE_ARROW = " \u2192 ";

struct SettingDifference {
    std::string name;
    std::optional<ShownValue> a;  // nothing: that side holds no record of the setting
    std::optional<ShownValue> b;
};

struct RecordDifference {
    RecordKey key;
    std::optional<std::vector<std::uint8_t>> a;
    std::optional<std::vector<std::uint8_t>> b;
};

struct ConfigurationDifferences {
    std::vector<SettingDifference> settings;  // in the order `show` prints them
    std::vector<RecordDifference> records;    // in file order, A's records first

    bool Empty() const { return settings.empty() && records.empty(); }
};

ConfigurationDifferences CompareConfigurations(const ConfigurationState& a,
                                               const ConfigurationState& b);

// "master-volume: -12.0 dB → -10.0 dB"; "eq 3 frequency: 894 Hz → (none)"; when both sides
// show the same text for different codes (values beyond a control's range), the codes follow.
std::string DifferenceLine(const SettingDifference& difference);
// "MixInputLevels (bus 1): 80e8... → 80f4..."; "report 35: 0001 → (none)".
std::string DifferenceLine(const RecordDifference& difference);

}  // namespace zell::cli
