// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "protocol/ReadAllSettings.h"
#include "protocol/SettingsSink.h"

// The microphone channel's settings as the Microphone Setup dialog reads them.
namespace zell {

class CAudioControllerHid;
class OperationLog;

inline constexpr std::string_view GET_MIC_SETTINGS = "Get Mic Settings";

inline constexpr std::string_view STEP_MIC_INPUT = "GenericSetReport (input)";
inline constexpr std::string_view STEP_MIC_EQ = "GenericGetReport (mic eq)";
inline constexpr std::string_view STEP_MIC_GAIN = "GenericGetReport (mic gain)";
inline constexpr std::string_view STEP_MIC_MUTE = "GenericGetReport (mic mute)";
inline constexpr std::string_view STEP_MIC_MIN_HPF = "GenericGetReport (mic min HPF)";
inline constexpr std::string_view STEP_MIC_HPF = "GenericGetReport (mic HPF)";

// Selects the microphone channel, then reads bands 1..5, the gain, the mute, the minimum
// high-pass and the high-pass, under the action lock, delivering each value as it arrives; stops
// at the first failure. Logs nothing.
ReadResult ReadMicSettings(CAudioControllerHid* session, MicSettingsSink& sink);

// ReadMicSettings logged as "Get Mic Settings" with the step name of the failing step.
bool GetMicSettings(CAudioControllerHid* session, OperationLog& log, MicSettingsSink& sink);

}  // namespace zell
