// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ConfigurationState.h"

#include <algorithm>

#include "config/RecordPlan.h"
#include "protocol/Reports.h"

namespace zell::cli {
namespace {

bool IsSelector(std::uint8_t reportId) {
    return reportId == report::InputSelect || reportId == report::MixSelect ||
           reportId == report::OutputSelect;
}

template <std::size_t N>
bool InPlanRows(const std::array<PlanRecord, N>& rows, std::uint8_t reportId) {
    return std::any_of(rows.begin(), rows.end(),
                       [reportId](const PlanRecord& row) { return row.reportId == reportId; });
}

}  // namespace

std::optional<ConfigurationState> ConfigurationState::FromRecords(
    std::span<const std::uint8_t> content, std::string& why) {
    ConfigurationState state;
    RecordSelection selection;
    for (std::size_t pos = 0; pos < content.size();) {
        if (const auto malformed = MalformedRecord(content, pos)) {
            why = "offset " + std::to_string(pos) + ": " + *malformed;
            return std::nullopt;
        }
        const std::uint8_t id = content[pos];
        const std::span<const std::uint8_t> payload = content.subspan(pos + 2, content[pos + 1]);
        pos += 2 + payload.size();
        if (IsSelector(id)) {
            selection.Note(id, payload);
            continue;
        }
        const RecordKey key{id, selection.For(id)};
        const auto held = std::find_if(state.records_.begin(), state.records_.end(),
                                       [&](const HeldRecord& r) { return r.key == key; });
        if (held != state.records_.end()) {
            held->payload.assign(payload.begin(), payload.end());
        } else {
            state.records_.push_back({key, {payload.begin(), payload.end()}});
        }
    }
    return state;
}

const std::vector<std::uint8_t>* ConfigurationState::Find(const RecordKey& key) const {
    const auto held = std::find_if(records_.begin(), records_.end(),
                                   [&](const HeldRecord& r) { return r.key == key; });
    return held != records_.end() ? &held->payload : nullptr;
}

bool ConfigurationState::IsFactoryFile() const {
    return std::any_of(records_.begin(), records_.end(), [](const HeldRecord& r) {
        const std::uint8_t id = r.key.reportId;
        return InPlanRows(FACTORY_GENERAL_RECORDS, id) ||
               InPlanRows(FACTORY_MICROPHONE_RECORDS, id) || InPlanRows(FACTORY_OUTPUT_RECORDS, id);
    });
}

std::string VariantName(bool factoryFile) {
    return factoryFile ? "a factory configuration file" : "an amplifier configuration file";
}

}  // namespace zell::cli
