// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Connection.h"
#include "protocol/AmplifierSettings.h"
#include "protocol/NetworkSettings.h"
#include "protocol/Records.h"
#include "protocol/SettingsSink.h"

// What `zellctl show` prints: each setting by the name `set` knows it by, with the raw value the
// amplifier reported and the text the window's control would show for it.
namespace zell::cli {

struct ShownValue {
    std::string name;
    std::string code;  // a JSON value: a number, an array of bytes, a string, or null
    std::string text;
};

using ShownSettings = std::vector<ShownValue>;

// The microphone settings as "Get Mic Settings" delivers them.
struct MicValues : MicSettingsSink {
    std::array<EqBandRecord, 5> eq{};
    std::uint8_t gain = 0;
    bool muted = false;
    std::uint16_t minimumHpf = 0;
    std::uint16_t hpf = 0;

    void OnMicEqBand(int band, const EqBandRecord& record) override { eq.at(band - 1) = record; }
    void OnMicGain(std::uint8_t index) override { gain = index; }
    void OnMicMute(bool on) override { muted = on; }
    void OnMicMinHpf(std::uint16_t frequency) override { minimumHpf = frequency; }
    void OnMicHpf(std::uint16_t frequency) override { hpf = frequency; }
};

// Whether `show` prints `name` as a fact the amplifier reports (its firmware, model, network
// option and network status) rather than a setting: `set` cannot change it.
bool IsReportedFact(std::string_view name);

// Firmware version, model and network option.
void AddConnection(ShownSettings& shown, const Connection& connection);
// The bulk read; the Dante row only with the network option, the USB row only on its model.
void AddAmplifierSettings(ShownSettings& shown, const AmplifierSettings& settings,
                          const Connection& connection);
void AddMicSettings(ShownSettings& shown, const MicValues& mic);
void AddNetworkConfiguration(ShownSettings& shown, const NetworkConfiguration& configuration);
void AddNetworkStatus(ShownSettings& shown, const NetworkStatus& status);

}  // namespace zell::cli
