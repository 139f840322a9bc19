// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "protocol/Channels.h"
#include "protocol/Records.h"

// Where a bulk read delivers the values it reads: the main window fills its controls, zellctl
// collects them. Each value is delivered as soon as its read succeeded, so a read that fails
// midway leaves everything after the failure undelivered.
namespace zell {

class FactoryEqSink {
public:
    virtual ~FactoryEqSink() = default;
    virtual void OnFactoryEqBand(int band, const EqBandRecord& record) = 0;  // band 1..5
};

class SettingsSink : public FactoryEqSink {
public:
    virtual void OnMasterVolume(std::int8_t level) = 0;
    virtual void OnMasterMute(bool muted) = 0;
    virtual void OnSpeakerEqBand(int band, const EqBandRecord& record) = 0;  // band 1..5
    // The level of the pair's first channel on mix bus 0, and that channel's mute.
    virtual void OnInput(InputPair pair, std::int8_t level, bool muted) = 0;
    virtual void OnDelay(std::uint16_t delay) = 0;
    virtual void OnSpeakerConfig(bool twoPointOne) = 0;
    virtual void OnSubwooferLevel(std::int8_t level) = 0;
    virtual void OnCrossover(const CrossoverRecord& crossover) = 0;
    virtual void OnFactoryMute(bool leftRightMuted, bool subwooferMuted) = 0;
    virtual void OnModelName(const std::string& name) = 0;
    virtual void OnFrontLimiter(std::int8_t level) = 0;
    virtual void OnSubwooferLimiter(std::int8_t level) = 0;
};

class MicSettingsSink {
public:
    virtual ~MicSettingsSink() = default;
    virtual void OnMicEqBand(int band, const EqBandRecord& record) = 0;  // band 1..5
    virtual void OnMicGain(std::uint8_t index) = 0;
    virtual void OnMicMute(bool muted) = 0;
    virtual void OnMicMinHpf(std::uint16_t frequency) = 0;
    virtual void OnMicHpf(std::uint16_t frequency) = 0;  // 0: filter off
};

}  // namespace zell
