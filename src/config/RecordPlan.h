// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "protocol/Reports.h"

// What a configuration file holds, in the order the capture writes it. A file is a headerless
// run of records: report id, payload length, payload. Selector changes are records of their
// own, so replaying a file needs no knowledge of what any record means.
namespace zell {

// One (report id, payload length) pair; the capture copies it as the record's first two bytes.
struct PlanRecord {
    std::uint8_t reportId;
    std::uint8_t length;
};

inline constexpr std::array GENERAL_RECORDS{
    PlanRecord{report::MasterVolume, 1},    PlanRecord{report::MasterMute, 1},
    PlanRecord{report::MicGain, 1},         PlanRecord{report::StaticIpEnable, 1},
    PlanRecord{report::StaticIpAddress, 4}, PlanRecord{report::StaticIpPrefix, 1},
    PlanRecord{report::StaticGateway, 4},   PlanRecord{report::TelnetPort, 2},
    PlanRecord{report::SpeakerConfig, 1},
};

inline constexpr std::array FACTORY_GENERAL_RECORDS{
    PlanRecord{report::CrossoverParameters, 10},
    PlanRecord{report::ModelName, 12},
};

inline constexpr std::array INPUT_MUTE_RECORDS{PlanRecord{report::InputMute, 1}};

inline constexpr std::array MICROPHONE_RECORDS{
    PlanRecord{report::MicHpf, 2},
    PlanRecord{51, 5},
    PlanRecord{52, 5},
    PlanRecord{53, 5},
    PlanRecord{54, 5},
    PlanRecord{55, 5},
};

inline constexpr std::array FACTORY_MICROPHONE_RECORDS{PlanRecord{report::MicMinHpf, 2}};

// Its length is the number of input channels, filled in at capture time.
inline constexpr std::array MIX_LEVEL_RECORDS{PlanRecord{report::MixInputLevels, 0}};

inline constexpr std::array FRONT_OUTPUT_RECORDS{
    PlanRecord{83, 5}, PlanRecord{84, 5}, PlanRecord{85, 5},
    PlanRecord{86, 5}, PlanRecord{87, 5}, PlanRecord{report::OutputDelay, 2},
};

inline constexpr std::array FACTORY_OUTPUT_RECORDS{
    PlanRecord{report::Limiter, 1},
    PlanRecord{112, 5},
    PlanRecord{113, 5},
    PlanRecord{114, 5},
    PlanRecord{115, 5},
    PlanRecord{116, 5},
};

inline constexpr std::array SUBWOOFER_RECORDS{PlanRecord{report::SubOffset, 2}};

// One step of a capture: a selector write (`value` is the index) or a data read (`value` is
// the payload length).
struct PlanStep {
    bool selector = false;
    std::uint8_t reportId = 0;
    std::uint8_t value = 0;

    bool operator==(const PlanStep&) const = default;
};

// The whole plan for a file variant and an amplifier with `channelCount` input channels
// (11 with the USB input, 9 without).
std::vector<PlanStep> BuildRecordPlan(bool factoryFile, int channelCount);

}  // namespace zell
