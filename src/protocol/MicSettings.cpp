// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/MicSettings.h"

#include <cstdint>

#include "device/CAudioControllerHid.h"
#include "log/OperationLog.h"
#include "protocol/Channels.h"
#include "protocol/Records.h"
#include "protocol/Reports.h"

namespace zell {
namespace {

// Fetches the microphone channel's values over the HID session and passes each to the sink once
// decoded. GetMicSettings calls ReadMicSettings and logs the outcome; ReadMicSettings takes the
// action lock, selects the channel, then runs ReadMicBands, its own single-byte reads and
// ReadWord. The two helpers neither lock nor select, so they may run only after both are done.
// Values already delivered are not taken back when a later read fails.
bool ReadMicBands(CAudioControllerHid* session, MicSettingsSink& sink) {
    for (int band = 1; band <= 5; ++band) {
        std::uint8_t bytes[report::EQ_BAND_LENGTH]{};
        if (!GenericGetReport(session, report::MicEqBand(band), bytes, sizeof bytes)) {
            return false;
        }
        sink.OnMicEqBand(band, DecodeEqBand(bytes));
    }
    return true;
}

// Changes `value` only on success. The high byte comes first, so bytes 0x00 0x50 give 80.
bool ReadWord(CAudioControllerHid* session, std::uint8_t report, std::uint16_t& value) {
    std::uint8_t bytes[2]{};
    if (!GenericGetReport(session, report, bytes, 2)) {
        return false;
    }
    value = ReadBigEndian16(bytes);
    return true;
}

}  // namespace

ReadResult ReadMicSettings(CAudioControllerHid* session, MicSettingsSink& sink) {
    const ActionLock action(session);
    const std::uint8_t channel = MIC_INPUT_CHANNEL;
    // Testing Held first means that nothing is sent without the lock; a busy lock and a failed
    // select both report STEP_MIC_INPUT.
    if (!action.Held() || !GenericSetReport(session, report::InputSelect, &channel, 1)) {
        return {false, STEP_MIC_INPUT};
    }
    if (!ReadMicBands(session, sink)) {
        return {false, STEP_MIC_EQ};
    }
    std::uint8_t byte = 0;
    if (!GenericGetReport(session, report::MicGain, &byte, 1)) {
        return {false, STEP_MIC_GAIN};
    }
    sink.OnMicGain(byte);
    if (!GenericGetReport(session, report::InputMute, &byte, 1)) {
        return {false, STEP_MIC_MUTE};
    }
    sink.OnMicMute(byte != 0);
    std::uint16_t frequency = 0;
    if (!ReadWord(session, report::MicMinHpf, frequency)) {
        return {false, STEP_MIC_MIN_HPF};
    }
    sink.OnMicMinHpf(frequency);
    if (!ReadWord(session, report::MicHpf, frequency)) {
        return {false, STEP_MIC_HPF};
    }
    sink.OnMicHpf(frequency);
    return {true, STEP_MIC_HPF};
}

bool GetMicSettings(CAudioControllerHid* session, OperationLog& log, MicSettingsSink& sink) {
    const ReadResult result = ReadMicSettings(session, sink);
    log.LogResult(result.ok, GET_MIC_SETTINGS, result.stepName);
    return result.ok;
}

}  // namespace zell
