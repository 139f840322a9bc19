// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SettingWrite.h"

#include <array>

#include "cli/Connection.h"
#include "cli/WindowControls.h"
#include "protocol/Channels.h"
#include "protocol/ConnectionReads.h"
#include "protocol/Exchange.h"
#include "protocol/MicSettings.h"
#include "protocol/ReadAllSettings.h"
#include "protocol/Reports.h"

namespace zell::cli {

// Gives a setting's apply function its access to the amplifier: open it, read the values the write
// depends on, then write. Open must succeed first, since the transfers use session_. Every
// transfer goes through Hold, which takes the lock at the first one and keeps it in action_, so
// that the reads and the final Run form one action. Select and Get wrap single transfers and print
// the failure line themselves; the Read methods build on them and return nothing on failure, so a
// caller only has to stop.
bool SettingWrite::Open(std::string_view label) {
    label_ = label;
    session_ = context_.OpenAmplifier(label);
    return session_ != nullptr;
}

bool SettingWrite::HasUsbInput() const {
    // The qualified name is needed: inside the class the plain one finds this member, which takes
    // no session.
    return zell::cli::HasUsbInput(*session_);
}

std::optional<bool> SettingWrite::NetworkOption() {
    // An empty optional means not read yet, which differs from a stored false. Once filled, later
    // calls answer without a transfer.
    if (!networkOption_) {
        if (!Hold(label_, STEP_GENERIC_GET_REPORT)) {
            return std::nullopt;
        }
        networkOption_ = ReadNetworkOptionInstalled(session_.get());
    }
    return networkOption_;
}

bool SettingWrite::Hold(std::string_view label, std::string_view step) {
    // The lock is requested once. Later calls check the same ActionLock and do not try again.
    if (!action_) {
        action_.emplace(session_.get());
    }
    if (!action_->Held()) {
        context_.Failed(label, step);
        return false;
    }
    return true;
}

int SettingWrite::Run(const Exchange& exchange) {
    if (!Hold(exchange.label, exchange.stepName)) {
        // Hold has already printed the failure line, so calling Failed here would print a second
        // one.
        return EXIT_FAILED;
    }
    if (!RunTransfers(session_.get(), exchange)) {
        return context_.Failed(exchange.label, exchange.stepName);
    }
    return EXIT_OK;
}

int SettingWrite::Refuse(std::string_view reason) {
    // Needs no open session, as it only prints.
    return context_.BadUsage(SettingName(setting_, band_) + ": " + std::string(reason));
}

bool SettingWrite::Select(std::string_view label, std::string_view step, std::uint8_t selector,
                          std::uint8_t index) {
    if (!Hold(label, step)) {
        return false;
    }
    // The one-byte payload chooses the input, bus or output that the next reports refer to. It
    // must be sent before the matching Get and under the same lock, or the Get could read another
    // channel's values.
    if (!GenericSetReport(session_.get(), selector, &index, 1)) {
        context_.Failed(label, step);
        return false;
    }
    return true;
}

bool SettingWrite::Get(std::string_view label, std::string_view step, std::uint8_t report,
                       std::uint8_t* out, std::uint32_t length) {
    if (!Hold(label, step)) {
        return false;
    }
    // The buffer must have room for `length` bytes, and its contents count only when this returns
    // true.
    if (!GenericGetReport(session_.get(), report, out, length)) {
        context_.Failed(label, step);
        return false;
    }
    return true;
}

std::optional<exchange::InputLevels> SettingWrite::ReadInputLevels() {
    // Asked first because the loop below cannot judge the Dante input without it.
    const std::optional<bool> networkOption = NetworkOption();
    if (!networkOption) {
        return std::nullopt;
    }
    const bool dante = *networkOption;
    // Sized for the model with the most channels. Fewer bytes may be requested, and those past the
    // end stay 0 without being levels the amplifier sent.
    std::array<std::uint8_t, MAX_INPUT_CHANNELS> bus{};
    // The short circuit keeps the order: the levels are read only after bus 0 has been selected.
    if (!Select(GET_ALL_SETTINGS, STEP_MIX, report::MixSelect, MIX_BUS_FIRST) ||
        !Get(GET_ALL_SETTINGS, STEP_INPUT_VOLUMES, report::MixInputLevels, bus.data(),
             InputChannelCount(HasUsbInput()))) {
        return std::nullopt;
    }
    exchange::InputLevels levels;
    for (const InputPairInfo& input : INPUT_PAIRS) {
        // Without the network option the window's Dante slider stays at -INF, and so does the
        // USB slider on the model without the USB input.
        if ((input.pair == InputPair::Dante && !dante) ||
            (input.pair == InputPair::Usb && !HasUsbInput())) {
            continue;
        }
        // Brought into the slider's range, so that the result is what the window's slider would
        // hold, not the raw code.
        levels[input.pair] = LevelAsShown(static_cast<std::int8_t>(bus[input.firstChannel]),
                                          INPUT_VOLUME_SLIDER_RANGE);
    }
    return levels;
}

std::optional<EqBandRecord> SettingWrite::ReadSpeakerBand(int band) {
    std::uint8_t bytes[report::EQ_BAND_LENGTH]{};
    // The left output is read for both, as the right one is written from it. Bands count from 1.
    if (!Select(GET_ALL_SETTINGS, STEP_OUTPUT, report::OutputSelect, OUTPUT_LEFT) ||
        !Get(GET_ALL_SETTINGS, STEP_SPEAKER_EQ, report::SpeakerEqBand(band), bytes, sizeof bytes)) {
        return std::nullopt;
    }
    return DecodeEqBand(bytes);
}

std::optional<EqBandRecord> SettingWrite::ReadMicBand(int band) {
    std::uint8_t bytes[report::EQ_BAND_LENGTH]{};
    // The selector is sent anew for each band, so the result does not depend on what an earlier
    // read selected.
    if (!Select(GET_MIC_SETTINGS, STEP_MIC_INPUT, report::InputSelect, MIC_INPUT_CHANNEL) ||
        !Get(GET_MIC_SETTINGS, STEP_MIC_EQ, report::MicEqBand(band), bytes, sizeof bytes)) {
        return std::nullopt;
    }
    return DecodeEqBand(bytes);
}

std::optional<int> SettingWrite::ReadMicMinimumHpf() {
    std::uint8_t bytes[2]{};
    if (!Select(GET_MIC_SETTINGS, STEP_MIC_INPUT, report::InputSelect, MIC_INPUT_CHANNEL) ||
        !Get(GET_MIC_SETTINGS, STEP_MIC_MIN_HPF, report::MicMinHpf, bytes, sizeof bytes)) {
        return std::nullopt;
    }
    // The bytes are big-endian, so 0x00 0x64 is 100, which is then fitted to the spinner's range.
    return SpinnerPosition(ReadBigEndian16(bytes), MIC_MIN_HPF_RANGE);
}

std::optional<bool> SettingWrite::ReadTwoPointOne() {
    std::uint8_t byte = 0;
    // No Select is needed here. An empty result means that the read failed, which callers must not
    // take for false, the stereo configuration.
    if (!Get(GET_ALL_SETTINGS, STEP_SPEAKER_CONFIG, report::SpeakerConfig, &byte, 1)) {
        return std::nullopt;
    }
    return byte != 0;
}

std::optional<EqBandRecord> SettingWrite::ReadFactoryBand(int band) {
    std::uint8_t bytes[report::EQ_BAND_LENGTH]{};
    // Factory bands use the same output selector as the speaker bands, so it has to be set again
    // before this read.
    if (!Select(GET_ALL_SETTINGS, STEP_OUTPUT, report::OutputSelect,
                FactoryOutput(FactorySpeaker::LeftRight)) ||
        !Get(GET_ALL_SETTINGS, STEP_FACTORY_EQ, report::FactoryEqBand(band), bytes, sizeof bytes)) {
        return std::nullopt;
    }
    return DecodeEqBand(bytes);
}

std::optional<CrossoverRecord> SettingWrite::ReadCrossover() {
    // Type, frequencies and phase share one report, so a setting that changes one of them needs
    // the others from here.
    CrossoverBytes bytes{};
    if (!Get(GET_ALL_SETTINGS, STEP_CROSSOVER, report::CrossoverParameters, bytes.data(),
             static_cast<std::uint32_t>(bytes.size()))) {
        return std::nullopt;
    }
    return DecodeCrossover(bytes.data());
}

std::optional<std::array<bool, 2>> SettingWrite::ReadFactoryMute() {
    std::array<std::uint8_t, 2> bytes{};
    if (!Get(GET_ALL_SETTINGS, STEP_FACTORY_MUTE, report::FactoryMute, bytes.data(),
             static_cast<std::uint32_t>(bytes.size()))) {
        return std::nullopt;
    }
    // Any non-zero byte is a mute: 1, 0 gives true, false.
    return std::array<bool, 2>{bytes[0] != 0, bytes[1] != 0};
}

std::optional<NetworkConfiguration> SettingWrite::ReadNetwork() {
    NetworkConfiguration configuration;
    // ReadNetworkConfiguration works on the session directly and bypasses Get, so the lock has to
    // be taken here.
    if (!Hold(GET_NETWORK_CONFIGURATION, STEP_GENERIC_GET_REPORT)) {
        return std::nullopt;
    }
    // On failure the configuration may be partly filled and is dropped, not returned.
    if (!ReadNetworkConfiguration(session_.get(), configuration)) {
        context_.Failed(GET_NETWORK_CONFIGURATION, STEP_GENERIC_GET_REPORT);
        return std::nullopt;
    }
    return configuration;
}

}  // namespace zell::cli
