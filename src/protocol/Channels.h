// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// What the selector reports choose: input channels (report 48), mix buses (64) and outputs (80).
namespace zell {

// Input channels: the model with the USB input has 11, the other 9 (no USB pair).
inline constexpr int CHANNELS_WITH_USB_INPUT = 11;
inline constexpr int CHANNELS_WITHOUT_USB_INPUT = 9;
inline constexpr int MAX_INPUT_CHANNELS = CHANNELS_WITH_USB_INPUT;
inline constexpr std::uint8_t MIC_INPUT_CHANNEL = 4;

constexpr int InputChannelCount(bool hasUsbInput) {
    return hasUsbInput ? CHANNELS_WITH_USB_INPUT : CHANNELS_WITHOUT_USB_INPUT;
}

// The stereo inputs of the main window; each is a pair of channels.
enum class InputPair : std::uint8_t { Input12, Analog, Digital, Dante, Usb };

struct InputPairInfo {
    InputPair pair;
    std::uint8_t firstChannel;  // the second channel is the next one
    std::string_view muteLabel;
};

inline constexpr std::array INPUT_PAIRS{
    InputPairInfo{InputPair::Input12, 0, "Set Input 1/2 Mute"},
    InputPairInfo{InputPair::Analog, 2, "Set Analog Mute"},
    InputPairInfo{InputPair::Digital, 5, "Set Digital Mute"},
    InputPairInfo{InputPair::Dante, 7, "Set Dante Mute"},
    InputPairInfo{InputPair::Usb, 9, "Set USB Mute"},
};

// Rows are indexed by InputPair.
static_assert([] {
    for (std::size_t i = 0; i < INPUT_PAIRS.size(); ++i) {
        if (static_cast<std::size_t>(INPUT_PAIRS[i].pair) != i) {
            return false;
        }
    }
    return true;
}());

constexpr const InputPairInfo& PairInfo(InputPair pair) {
    return INPUT_PAIRS[static_cast<std::size_t>(pair)];
}

inline constexpr std::uint8_t MIX_BUS_FIRST = 0;   // hears the first channel of every pair
inline constexpr std::uint8_t MIX_BUS_SECOND = 1;  // hears the second channel of every pair

inline constexpr std::uint8_t OUTPUT_LEFT = 0;
inline constexpr std::uint8_t OUTPUT_RIGHT = 1;
inline constexpr std::uint8_t OUTPUT_SUBWOOFER = 2;

// The speakers the factory equaliser is edited for: both main outputs, or the subwoofer.
enum class FactorySpeaker : std::uint8_t { LeftRight, Subwoofer };

constexpr std::uint8_t FactoryOutput(FactorySpeaker speaker) {
    return speaker == FactorySpeaker::LeftRight ? OUTPUT_LEFT : OUTPUT_SUBWOOFER;
}

// Half-dB level code of silence.
inline constexpr int LEVEL_CODE_MINUS_INF = -128;

}  // namespace zell
