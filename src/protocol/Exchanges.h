// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "protocol/Channels.h"
#include "protocol/Exchange.h"
#include "protocol/NetworkSettings.h"
#include "protocol/Records.h"

// Every write action of the tool as an Exchange value: its label and its transfers, selectors
// included. Run one with RunExchange. Settings that exist for both members of a pair (channels
// of a stereo input, the two main outputs) are written to the first member and then, because an
// exchange stops at its first failure, to the second only when both writes of the first
// succeeded.
namespace zell::exchange {

// Half-dB level codes of the main window's input sliders, one per stereo pair, in the order of
// InputPair. The USB level is ignored on the model without the USB input.
struct InputLevels {
    std::array<std::int8_t, INPUT_PAIRS.size()> codes{LEVEL_CODE_MINUS_INF, LEVEL_CODE_MINUS_INF,
                                                      LEVEL_CODE_MINUS_INF, LEVEL_CODE_MINUS_INF,
                                                      LEVEL_CODE_MINUS_INF};

    std::int8_t& operator[](InputPair pair) { return codes[static_cast<std::size_t>(pair)]; }
    std::int8_t operator[](InputPair pair) const { return codes[static_cast<std::size_t>(pair)]; }
};

Exchange SetMasterVolume(std::int8_t level);
Exchange SetMasterOutputMute(bool muted);
Exchange SetMixerInputLevels(const InputLevels& levels, bool hasUsbInput);
Exchange SetInputMute(InputPair pair, bool muted);

Exchange SetMicrophoneMute(bool muted);
Exchange SetMicGain(std::uint8_t index);
Exchange SetMicEq(int band, const EqBandRecord& record);  // band 1..5
Exchange SetMicHpfFrequency(std::uint16_t frequency);     // 0: filter off
Exchange SetMicMinimumHpfFrequency(std::uint16_t frequency);

Exchange SetEq(int band, const EqBandRecord& record);  // band 1..5, both main outputs
Exchange SetFactoryEq(FactorySpeaker speaker, int band, const EqBandRecord& record);
Exchange SetDelay(std::uint16_t delay);         // hundredths of a millisecond
Exchange SetSubwooferLevel(std::int8_t level);  // keeps byte 1 of report 90
Exchange SetFrontLimiter(std::int8_t level);
Exchange SetSubwooferLimiter(std::int8_t level);
Exchange SetSpeakerConfig(bool twoPointOne);  // "Set Speaker Config Stereo" / "... 2.1"
Exchange SetFactoryCrossoverParameters(const CrossoverRecord& crossover);
Exchange SetFactoryMute(bool leftRightMuted, bool subwooferMuted);
Exchange SetModelName(std::string_view name);

// The reset code (the factory one in factory mode), then the reboot code.
Exchange FactoryReset(bool factoryMode);

Exchange SetNetworkConfiguration(const NetworkConfiguration& configuration);

}  // namespace zell::exchange
