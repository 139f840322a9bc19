// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/ReadAllSettings.h"

#include <array>
#include <cstdint>

#include "device/CAudioControllerHid.h"
#include "log/OperationLog.h"
#include "protocol/Exchange.h"
#include "protocol/Records.h"
#include "protocol/Reports.h"

namespace zell {
namespace {

// The running bulk read: every exchange first names its step, so that a failure reports the
// step under way.
class BulkRead {
public:
    BulkRead(CAudioControllerHid* session, SettingsSink& sink) : session_(session), sink_(sink) {}

    std::string_view Step() const { return step_; }

    // `out` must have room for `length` bytes. The step is kept as a view, so pass a constant such
    // as the STEP_ names, not a temporary string.
    bool Get(std::string_view step, std::uint8_t report, std::uint8_t* out, std::uint32_t length) {
        step_ = step;
        return GenericGetReport(session_, report, out, length);
    }

    bool Select(std::string_view step, std::uint8_t selector, std::uint8_t index) {
        step_ = step;
        return GenericSetReport(session_, selector, &index, 1);
    }

    bool ReadMaster();
    bool ReadSpeakerEq();
    bool ReadInputs(bool hasUsbInput);
    bool ReadOutputs();
    bool ReadFactoryColumn(FactorySpeaker factorySpeaker);

private:
    CAudioControllerHid* session_;
    SettingsSink& sink_;
    // Starts at the first step so that Step() has a name to give when the lock is refused before
    // any exchange.
    std::string_view step_ = STEP_MASTER_VOLUME;
};

bool BulkRead::ReadMaster() {
    std::uint8_t byte = 0;
    if (!Get(STEP_MASTER_VOLUME, report::MasterVolume, &byte, 1)) {
        return false;
    }
    // The level travels as a two's complement byte: 0xF4 becomes -12.
    sink_.OnMasterVolume(static_cast<std::int8_t>(byte));
    if (!Get(STEP_MASTER_MUTE, report::MasterMute, &byte, 1)) {
        return false;
    }
    sink_.OnMasterMute(byte != 0);
    return true;
}

bool BulkRead::ReadSpeakerEq() {
    if (!Select(STEP_OUTPUT, report::OutputSelect, OUTPUT_LEFT)) {
        return false;
    }
    for (int band = 1; band <= 5; ++band) {
        std::uint8_t bytes[report::EQ_BAND_LENGTH]{};
        if (!Get(STEP_SPEAKER_EQ, report::SpeakerEqBand(band), bytes, sizeof bytes)) {
            return false;
        }
        sink_.OnSpeakerEqBand(band, DecodeEqBand(bytes));
    }
    return true;
}

// Each input shows the level of its first channel on bus 0, and that channel's mute.
bool BulkRead::ReadInputs(bool hasUsbInput) {
    // Sized for the largest channel count. Without the USB input fewer bytes are read, and the
    // loop below skips that pair, so its unread zeros are not delivered as a level.
    std::array<std::uint8_t, MAX_INPUT_CHANNELS> levels{};
    if (!Select(STEP_MIX, report::MixSelect, MIX_BUS_FIRST) ||
        !Get(STEP_INPUT_VOLUMES, report::MixInputLevels, levels.data(),
             InputChannelCount(hasUsbInput))) {
        return false;
    }
    for (const InputPairInfo& input : INPUT_PAIRS) {
        if (input.pair == InputPair::Usb && !hasUsbInput) {
            continue;
        }
        std::uint8_t mute = 0;
        // The mute report answers for the selected input, so each input must be selected before
        // its read. The levels need no such step: they came in one report and are indexed by
        // channel.
        if (!Select(STEP_INPUT, report::InputSelect, input.firstChannel) ||
            !Get(STEP_INPUT_MUTE, report::InputMute, &mute, 1)) {
            return false;
        }
        sink_.OnInput(input.pair, static_cast<std::int8_t>(levels[input.firstChannel]), mute != 0);
    }
    return true;
}

bool BulkRead::ReadOutputs() {
    std::uint8_t bytes[2]{};
    if (!Select(STEP_OUTPUT, report::OutputSelect, OUTPUT_LEFT) ||
        !Get(STEP_DELAY, report::OutputDelay, bytes, 2)) {
        return false;
    }
    sink_.OnDelay(ReadBigEndian16(bytes));
    if (!Get(STEP_SPEAKER_CONFIG, report::SpeakerConfig, bytes, 1)) {
        return false;
    }
    sink_.OnSpeakerConfig(bytes[0] != 0);
    // The delay above was read with the left output selected; the subwoofer must be selected
    // before its offset is read.
    if (!Select(STEP_OUTPUT, report::OutputSelect, OUTPUT_SUBWOOFER) ||
        !Get(STEP_SUB_OFFSET, report::SubOffset, bytes, 2)) {
        return false;
    }
    // Two bytes are read, but only the first is used as the level.
    sink_.OnSubwooferLevel(static_cast<std::int8_t>(bytes[0]));
    return true;
}

// Read whether or not the factory column is shown: hidden controls still take the values.
bool BulkRead::ReadFactoryColumn(FactorySpeaker factorySpeaker) {
    // ReadFactoryEq makes its exchanges without Get or Select, so the step is named by hand. A
    // failed output select inside it is therefore reported as STEP_FACTORY_EQ too.
    step_ = STEP_FACTORY_EQ;
    if (!ReadFactoryEq(session_, factorySpeaker, sink_)) {
        return false;
    }
    // One buffer serves all the reads below, so MODEL_NAME_LENGTH must be no smaller than
    // CROSSOVER_LENGTH. Each value is delivered before the next read overwrites it.
    std::uint8_t bytes[report::MODEL_NAME_LENGTH]{};
    if (!Get(STEP_CROSSOVER, report::CrossoverParameters, bytes, report::CROSSOVER_LENGTH)) {
        return false;
    }
    sink_.OnCrossover(DecodeCrossover(bytes));
    if (!Get(STEP_FACTORY_MUTE, report::FactoryMute, bytes, 2)) {
        return false;
    }
    sink_.OnFactoryMute(bytes[0] != 0, bytes[1] != 0);
    if (!Get(STEP_MODEL_NAME, report::ModelName, bytes, report::MODEL_NAME_LENGTH)) {
        return false;
    }
    sink_.OnModelName(DecodeModelName(bytes));
    // ReadFactoryEq has set the output selection for its own use, so the left output is selected
    // anew. Both limiters come from the same report, and only the selection tells them apart.
    if (!Select(STEP_OUTPUT, report::OutputSelect, OUTPUT_LEFT) ||
        !Get(STEP_FRONT_LIMITER, report::Limiter, bytes, 1)) {
        return false;
    }
    sink_.OnFrontLimiter(static_cast<std::int8_t>(bytes[0]));
    if (!Select(STEP_OUTPUT, report::OutputSelect, OUTPUT_SUBWOOFER) ||
        !Get(STEP_SUB_LIMITER, report::Limiter, bytes, 1)) {
        return false;
    }
    sink_.OnSubwooferLimiter(static_cast<std::int8_t>(bytes[0]));
    return true;
}

}  // namespace

ReadResult ReadAllSettings(CAudioControllerHid* session, bool hasUsbInput,
                           FactorySpeaker factorySpeaker, SettingsSink& sink) {
    BulkRead read(session, sink);
    const ActionLock action(session);
    if (!action.Held()) {
        return {false, read.Step()};  // the first step fails with ERROR_BUSY
    }
    // The && chain fixes the order and stops at the first failure, leaving Step() on the exchange
    // that failed. After full success it names the last one, STEP_SUB_LIMITER.
    const bool ok = read.ReadMaster() && read.ReadSpeakerEq() && read.ReadInputs(hasUsbInput) &&
                    read.ReadOutputs() && read.ReadFactoryColumn(factorySpeaker);
    return {ok, read.Step()};
}

bool ReadFactoryEq(CAudioControllerHid* session, FactorySpeaker speaker, FactoryEqSink& sink) {
    // ReadAllSettings already holds this lock when it gets here through ReadFactoryColumn, so
    // ActionLock has to allow nesting on one session; otherwise the bulk read would stop at this
    // point.
    const ActionLock action(session);
    if (!action.Held()) {
        return false;
    }
    const std::uint8_t output = FactoryOutput(speaker);
    if (!GenericSetReport(session, report::OutputSelect, &output, 1)) {
        return false;
    }
    for (int band = 1; band <= 5; ++band) {
        std::uint8_t bytes[report::EQ_BAND_LENGTH]{};
        if (!GenericGetReport(session, report::FactoryEqBand(band), bytes, sizeof bytes)) {
            return false;
        }
        // Bands delivered before a failure stay with the sink, so a false result can follow a
        // partial update.
        sink.OnFactoryEqBand(band, DecodeEqBand(bytes));
    }
    return true;
}

bool GetFactoryEq(CAudioControllerHid* session, OperationLog& log, FactorySpeaker speaker,
                  FactoryEqSink& sink) {
    const bool ok = ReadFactoryEq(session, speaker, sink);
    log.LogResult(ok, GET_FACTORY_EQ, STEP_GENERIC_GET_REPORT);
    return ok;
}

}  // namespace zell
