// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/CaptureConfiguration.h"

#include <array>
#include <vector>

#include "config/RecordPlan.h"
#include "device/CAudioControllerHid.h"
#include "device/ErrorCodes.h"

namespace zell {
namespace {

constexpr std::size_t PAYLOAD_BUFFER_SIZE = 64;

// The record for one plan step, exchanged with the amplifier; false when the exchange failed.
bool ExchangeStep(CAudioControllerHid* session, const PlanStep& step,
                  std::array<std::uint8_t, 2 + PAYLOAD_BUFFER_SIZE>& record,
                  std::size_t& recordLength) {
    record[0] = step.reportId;
    if (step.selector) {
        record[1] = 1;
        record[2] = step.value;
        recordLength = 3;
        return GenericSetReport(session, step.reportId, &record[2], 1);
    }
    record[1] = step.value;
    recordLength = 2 + step.value;
    return GenericGetReport(session, step.reportId, &record[2], step.value);
}

}  // namespace

CaptureResult CaptureConfiguration(CAudioControllerHid* session, bool factoryFile, int channelCount,
                                   RecordWriter& out, const PauseFunction& pause) {
    // The whole capture is one action: another program's selector write in the middle would
    // put its channel's values into this file under this file's selector.
    const ActionLock action(session);
    if (!action.Held()) {
        return {false, std::nullopt};
    }
    const std::vector<PlanStep> plan = BuildRecordPlan(factoryFile, channelCount);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        std::array<std::uint8_t, 2 + PAYLOAD_BUFFER_SIZE> record{};
        std::size_t length = 0;
        if (!ExchangeStep(session, plan[i], record, length)) {
            return {false, std::nullopt};
        }
        FileError error;
        if (!out.WriteRecord({record.data(), length}, error)) {
            return {false, error};
        }
        // Asked to stop after the last record, the capture is complete all the same.
        if (pause && !pause(CAPTURE_RECORD_PAUSE) && i + 1 < plan.size()) {
            SetLastError(ERROR_CANCELLED);
            return {false, std::nullopt};
        }
    }
    return {true, std::nullopt};
}

}  // namespace zell
