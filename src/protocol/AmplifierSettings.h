// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "protocol/Channels.h"
#include "protocol/Records.h"
#include "protocol/SettingsSink.h"

// Everything a bulk read delivers, as plain data (what zellctl prints).
namespace zell {

// The level is a half-dB code that starts at -128, the code of silence, so an entry that was never
// filled reads as silent rather than as 0 dB.
struct InputSetting {
    std::int8_t level = LEVEL_CODE_MINUS_INF;
    bool muted = false;

    bool operator==(const InputSetting&) const = default;
};

// Outside `inputs`, a default cannot be told from a delivered value: a delay of 0 may have been
// read or never reported. Equality compares every field.
struct AmplifierSettings {
    std::int8_t masterVolume = 0;
    bool masterMute = false;
    std::array<EqBandRecord, 5> speakerEq{};
    // Indexed by InputPair. An empty slot means OnInput was not called for that pair, and it
    // compares unequal to a slot holding a silent, unmuted input.
    std::array<std::optional<InputSetting>, INPUT_PAIRS.size()> inputs{};  // USB: 11 channels only
    std::uint16_t delay = 0;
    bool twoPointOne = false;
    std::int8_t subwooferLevel = 0;
    std::array<EqBandRecord, 5> factoryEq{};
    CrossoverRecord crossover{};
    bool leftRightMuted = false;
    bool subwooferMuted = false;
    std::string modelName;
    std::int8_t frontLimiter = 0;
    std::int8_t subwooferLimiter = 0;

    bool operator==(const AmplifierSettings&) const = default;
};

// A sink that fills an AmplifierSettings.
class AmplifierSettingsCollector final : public SettingsSink {
public:
    // Nothing here clears it, so a collector used for a second read keeps earlier values wherever
    // that read delivers none.
    AmplifierSettings settings;

    void OnMasterVolume(std::int8_t level) override { settings.masterVolume = level; }
    void OnMasterMute(bool muted) override { settings.masterMute = muted; }
    void OnSpeakerEqBand(int band, const EqBandRecord& record) override {
        // Bands count from 1, so band 5 lands in element 4. A band of 0 wraps to a huge index, and
        // at() throws std::out_of_range for it as it does for 6.
        settings.speakerEq.at(band - 1) = record;
    }
    void OnInput(InputPair pair, std::int8_t level, bool muted) override {
        // Level and mute replace the slot together; neither survives from an earlier call.
        settings.inputs.at(static_cast<std::size_t>(pair)) = InputSetting{level, muted};
    }
    void OnDelay(std::uint16_t delay) override { settings.delay = delay; }
    void OnSpeakerConfig(bool twoPointOne) override { settings.twoPointOne = twoPointOne; }
    void OnSubwooferLevel(std::int8_t level) override { settings.subwooferLevel = level; }
    void OnFactoryEqBand(int band, const EqBandRecord& record) override {
        settings.factoryEq.at(band - 1) = record;
    }
    void OnCrossover(const CrossoverRecord& crossover) override { settings.crossover = crossover; }
    void OnFactoryMute(bool leftRightMuted, bool subwooferMuted) override {
        settings.leftRightMuted = leftRightMuted;
        settings.subwooferMuted = subwooferMuted;
    }
    void OnModelName(const std::string& name) override { settings.modelName = name; }
    void OnFrontLimiter(std::int8_t level) override { settings.frontLimiter = level; }
    void OnSubwooferLimiter(std::int8_t level) override { settings.subwooferLimiter = level; }
};

}  // namespace zell
