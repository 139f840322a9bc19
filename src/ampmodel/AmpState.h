// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The simulated amplifier's settings, one field per report of the amplifier's catalogue. Flags
// and other single bytes are kept exactly as written so that what is read back is what was sent.
namespace zell::sim {

struct EqBand {
    std::uint8_t type = 1;  // 0 low shelf, 1 peak/dip, 2 high shelf, 3 notch
    std::int8_t gain = 0;   // half-dB steps
    std::uint8_t q = 10;    // tenths
    std::uint16_t frequency = 1000;

    bool operator==(const EqBand&) const = default;
};

struct OutputState {
    std::array<EqBand, 5> speakerEq;  // reports 83..87
    std::uint16_t delay = 0;          // report 88, hundredths of a millisecond
    std::int8_t limiter = 0;          // report 91, half-dB code
    std::array<EqBand, 5> factoryEq;  // reports 112..116

    bool operator==(const OutputState&) const = default;
};

struct NetworkInterfaceStatus {
    std::array<std::uint8_t, 4> address{};
    std::array<std::uint8_t, 4> mask{};
    std::array<std::uint8_t, 4> gateway{};
    std::array<std::uint8_t, 6> mac{};

    bool operator==(const NetworkInterfaceStatus&) const = default;
};

// Which amplifier is simulated.
struct AmpVariant {
    std::uint16_t productId = 0x10C2;  // 0x10C2 has the USB input (11 channels), 0x10C1 not (9)
    bool networkOption = true;
    std::size_t reportLength = 65;  // feature report frame length, report id byte included
    std::uint8_t firmwareMajor = 1;
    std::uint8_t firmwareMinor = 5;
    std::string modelName = "ZELL-A2100";

    int ChannelCount() const { return productId == 0x10C2 ? 11 : 9; }
};

struct AmpState {
    // Selectors as last written: reports 48, 64 and 80.
    std::uint8_t inputSelect = 0;
    std::uint8_t mixSelect = 0;
    std::uint8_t outputSelect = 0;

    std::int8_t masterVolume = 0;                            // 32
    std::uint8_t masterMute = 0;                             // 33
    std::uint8_t micGain = 0;                                // 34
    std::array<std::uint8_t, 2> factoryMute{};               // 35
    std::array<std::uint8_t, 11> inputMute{};                // 49 per channel
    std::uint16_t micHpf = 0;                                // 50
    std::array<EqBand, 5> micEq;                             // 51..55
    std::uint16_t micMinHpf = 20;                            // 56
    std::array<std::array<std::int8_t, 11>, 2> mixLevels{};  // 65 per bus
    std::array<OutputState, 3> outputs;                      // 83..88, 91, 112..116 per output
    std::array<std::uint8_t, 2> subOffset{};        // 90: level code, then a byte kept as written
    std::uint8_t staticIpEnable = 0;                // 96
    std::array<std::uint8_t, 4> staticIpAddress{};  // 97
    std::uint8_t staticIpPrefix = 24;               // 98
    std::array<std::uint8_t, 4> staticGateway{};    // 99
    std::uint16_t telnetPort = 23;                  // 101
    NetworkInterfaceStatus control;                 // 102..104, 106
    NetworkInterfaceStatus dante;                   // 107..110
    std::uint8_t speakerConfig = 0;                 // 128
    std::array<std::uint8_t, 10> crossover{};       // 129
    std::array<std::uint8_t, 12> modelName{};       // 130

    bool operator==(const AmpState&) const = default;
};

// The settings of a new amplifier of `variant` as it leaves the factory; also what the full reset
// ("ICNF") restores.
AmpState FactoryDefaults(const AmpVariant& variant);

// What the user reset ("ICNU") leaves: every user setting back to FactoryDefaults, the factory
// settings of `current` kept (factory EQ, limiters, crossover, model name, mic minimum HPF,
// factory mutes).
AmpState UserDefaults(const AmpState& current, const AmpVariant& variant);

}  // namespace zell::sim
