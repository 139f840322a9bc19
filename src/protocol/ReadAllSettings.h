// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "protocol/Channels.h"
#include "protocol/SettingsSink.h"

// The bulk read of every setting, and the factory equaliser read it contains.
namespace zell {

class CAudioControllerHid;
class OperationLog;

inline constexpr std::string_view GET_ALL_SETTINGS = "Get All Settings";
inline constexpr std::string_view GET_FACTORY_EQ = "Get Factory EQ";

// Step names of the bulk read, one per kind of exchange, as the failure line names them.
inline constexpr std::string_view STEP_MASTER_VOLUME = "GenericGetReport (master volume)";
inline constexpr std::string_view STEP_MASTER_MUTE = "GenericGetReport (master mute)";
inline constexpr std::string_view STEP_OUTPUT = "GenericSetReport (output)";
inline constexpr std::string_view STEP_SPEAKER_EQ = "GenericGetReport (speaker eq)";
inline constexpr std::string_view STEP_MIX = "GenericSetReport (mix)";
inline constexpr std::string_view STEP_INPUT_VOLUMES = "GenericGetReport (input volumes)";
inline constexpr std::string_view STEP_INPUT = "GenericSetReport (input)";
inline constexpr std::string_view STEP_INPUT_MUTE = "GenericGetReport (input mute)";
inline constexpr std::string_view STEP_DELAY = "GenericGetReport (delay)";
inline constexpr std::string_view STEP_SPEAKER_CONFIG = "GenericGetReport (speaker config)";
inline constexpr std::string_view STEP_SUB_OFFSET = "GenericGetReport (sub offset)";
inline constexpr std::string_view STEP_FACTORY_EQ = "GenericGetReport (factory eq)";
inline constexpr std::string_view STEP_CROSSOVER = "GenericGetReport (crossover parameters)";
inline constexpr std::string_view STEP_FACTORY_MUTE = "GenericGetReport (factory mute)";
inline constexpr std::string_view STEP_MODEL_NAME = "GenericGetReport (model name)";
inline constexpr std::string_view STEP_FRONT_LIMITER = "GenericGetReport (front limiter)";
inline constexpr std::string_view STEP_SUB_LIMITER = "GenericGetReport (sub limiter)";

// The outcome of a read that the caller logs: whether every step succeeded, and the name of
// the step under way when it stopped (a static string).
struct ReadResult {
    bool ok = false;
    std::string_view stepName;
};

// Reads every setting in the fixed order (36 transfers, 38 with the USB input), under the
// amplifier's action lock, and delivers each value to `sink` as it arrives; stops at the first
// failure, whose code stays the last error. Logs nothing: the caller logs GET_ALL_SETTINGS with
// the result as its last act.
ReadResult ReadAllSettings(CAudioControllerHid* session, bool hasUsbInput,
                           FactorySpeaker factorySpeaker, SettingsSink& sink);

// Selects the factory speaker's output and reads its five factory bands, under the action lock;
// true when all six exchanges succeeded. Logs nothing.
bool ReadFactoryEq(CAudioControllerHid* session, FactorySpeaker speaker, FactoryEqSink& sink);

// ReadFactoryEq logged as "Get Factory EQ".
bool GetFactoryEq(CAudioControllerHid* session, OperationLog& log, FactorySpeaker speaker,
                  FactoryEqSink& sink);

}  // namespace zell
