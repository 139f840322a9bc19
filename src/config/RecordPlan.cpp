// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/RecordPlan.h"

#include <span>

#include "protocol/Channels.h"

namespace zell {
namespace {

// Builds the list of steps a capture follows by appending record tables in a fixed order: general
// records, then a block for each input channel, mix bus and output. Each block opens with a
// selector step, because the data steps after it carry no index of their own. Factory records are
// added within the blocks, not at the end.
void AddRecords(std::vector<PlanStep>& plan, std::span<const PlanRecord> records) {
    for (const PlanRecord& record : records) {
        plan.push_back({false, record.reportId, record.length});
    }
}

void AddSelector(std::vector<PlanStep>& plan, std::uint8_t selector, int index) {
    plan.push_back({true, selector, static_cast<std::uint8_t>(index)});
}

}  // namespace

std::vector<PlanStep> BuildRecordPlan(bool factoryFile, int channelCount) {
    std::vector<PlanStep> plan;
    AddRecords(plan, GENERAL_RECORDS);
    if (factoryFile) {
        AddRecords(plan, FACTORY_GENERAL_RECORDS);
    }
    for (int channel = 0; channel < channelCount; ++channel) {
        AddSelector(plan, report::InputSelect, channel);
        AddRecords(plan, INPUT_MUTE_RECORDS);
        if (channel == MIC_INPUT_CHANNEL) {
            AddRecords(plan, MICROPHONE_RECORDS);
            if (factoryFile) {
                AddRecords(plan, FACTORY_MICROPHONE_RECORDS);
            }
        }
    }
    for (int bus : {MIX_BUS_FIRST, MIX_BUS_SECOND}) {
        AddSelector(plan, report::MixSelect, bus);
        // Works on a copy, since the table is constant and holds length 0; with 11 channels the
        // step gets length 11.
        for (PlanRecord record : MIX_LEVEL_RECORDS) {
            record.length = static_cast<std::uint8_t>(channelCount);
            AddRecords(plan, {&record, 1});
        }
    }
    for (int output : {OUTPUT_LEFT, OUTPUT_RIGHT, OUTPUT_SUBWOOFER}) {
        AddSelector(plan, report::OutputSelect, output);
        // The subwoofer gets its own records in place of the front ones, but the factory records
        // below go to all three outputs.
        if (output == OUTPUT_SUBWOOFER) {
            AddRecords(plan, SUBWOOFER_RECORDS);
        } else {
            AddRecords(plan, FRONT_OUTPUT_RECORDS);
        }
        if (factoryFile) {
            AddRecords(plan, FACTORY_OUTPUT_RECORDS);
        }
    }
    return plan;
}

}  // namespace zell
