// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/CliContext.h"
#include "cli/NamedSettings.h"
#include "device/CAudioControllerHid.h"
#include "protocol/Exchanges.h"
#include "protocol/NetworkSettings.h"
#include "protocol/Records.h"

namespace zell::cli {

// One `zellctl set` of a named setting under way. The window writes a setting from controls
// that already hold the amplifier's other values (read when it connected or opened a dialog);
// zellctl has no controls, so it reads those values first, with the window's own read steps,
// and brings them into the controls' ranges as the controls would.
class SettingWrite {
public:
    SettingWrite(CliContext& context, const NamedSetting& setting, int band, std::string valueText,
                 int position)
        : context_(context),
          setting_(setting),
          band_(band),
          valueText_(std::move(valueText)),
          position_(position) {}

    const NamedSetting& Setting() const { return setting_; }
    const Catalogue& Texts() const { return context_.Texts(); }
    int Band() const { return band_; }
    // The value as typed, and the position it moves the window's control to.
    const std::string& ValueText() const { return valueText_; }
    int Position() const { return position_; }

    // Opens the amplifier for the action `label`; false after its failure line.
    bool Open(std::string_view label);
    bool HasUsbInput() const;
    // Report 21, read once and not logged; a failed read counts as not installed. The read is
    // part of the action: nothing after the failure line when its lock cannot be had.
    std::optional<bool> NetworkOption();

    // Runs the exchange; EXIT_OK, or EXIT_FAILED after its failure line.
    int Run(const Exchange& exchange);
    // The setting cannot be changed on this amplifier, as the window's control would be
    // disabled: prints the reason (in the user's language), returns EXIT_USAGE.
    int Refuse(std::string_view reason);

    // The levels of the main window's input sliders: each input's first channel on mix bus 0.
    std::optional<exchange::InputLevels> ReadInputLevels();
    std::optional<EqBandRecord> ReadSpeakerBand(int band);
    std::optional<EqBandRecord> ReadMicBand(int band);
    std::optional<int> ReadMicMinimumHpf();
    std::optional<bool> ReadTwoPointOne();
    // The factory column as the window's factory section reads it (the left/right speaker).
    std::optional<EqBandRecord> ReadFactoryBand(int band);
    std::optional<CrossoverRecord> ReadCrossover();
    std::optional<std::array<bool, 2>> ReadFactoryMute();  // left/right, subwoofer
    // The Network Setup dialog's fields, as it reads them.
    std::optional<NetworkConfiguration> ReadNetwork();

private:
    bool Select(std::string_view label, std::string_view step, std::uint8_t selector,
                std::uint8_t index);
    bool Get(std::string_view label, std::string_view step, std::uint8_t report, std::uint8_t* out,
             std::uint32_t length);

    // The reads that find the other values and the write are one action: the amplifier's lock
    // is taken at the first transfer and kept until the write is done.
    bool Hold(std::string_view label, std::string_view step);

    CliContext& context_;
    const NamedSetting& setting_;
    int band_;
    std::string valueText_;
    int position_;
    std::string label_;  // the action's, from Open
    std::unique_ptr<CAudioControllerHid> session_;
    std::optional<ActionLock> action_;  // after session_: released before the session closes
    std::optional<bool> networkOption_;
};

}  // namespace zell::cli
