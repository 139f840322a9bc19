// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/FileKind.h"

#include <algorithm>
#include <array>

#include "config/RecordPlan.h"
#include "config/ReplayConfiguration.h"
#include "protocol/Channels.h"

namespace zell {
namespace {

// Deduces from a file's records which variant and model it came from. KindOfConfiguration walks
// the records, and each one is tested by its report id against the factory plans and by its
// payload for signs of the USB input. One matching record is enough to set a flag, and later
// records never clear it.
template <std::size_t N>
bool InPlanRows(const std::array<PlanRecord, N>& rows, std::uint8_t reportId) {
    return std::any_of(rows.begin(), rows.end(),
                       [reportId](const PlanRecord& row) { return row.reportId == reportId; });
}

bool IsUsbInputRecord(std::uint8_t reportId, std::span<const std::uint8_t> payload) {
    if (reportId == report::InputSelect) {
        // Selectors count from zero, so a value equal to the channel count is already the first
        // one beyond that model.
        return !payload.empty() && payload[0] >= CHANNELS_WITHOUT_USB_INPUT;
    }
    return reportId == report::MixInputLevels && payload.size() == CHANNELS_WITH_USB_INPUT;
}

}  // namespace

bool IsFactoryRecord(std::uint8_t reportId) {
    return InPlanRows(FACTORY_GENERAL_RECORDS, reportId) ||
           InPlanRows(FACTORY_MICROPHONE_RECORDS, reportId) ||
           InPlanRows(FACTORY_OUTPUT_RECORDS, reportId);
}

FileKind KindOfConfiguration(std::span<const std::uint8_t> content) {
    FileKind kind;
    // MalformedRecord is asked before the length byte is used, since a subspan past the end is
    // undefined. A record is id, length, payload: with length 3 at position 0 the next starts at
    // 5.
    for (std::size_t pos = 0; pos < content.size() && !MalformedRecord(content, pos);) {
        const std::uint8_t id = content[pos];
        const std::span<const std::uint8_t> payload = content.subspan(pos + 2, content[pos + 1]);
        kind.empty = false;
        kind.factoryFile = kind.factoryFile || IsFactoryRecord(id);
        kind.hasUsbInput = kind.hasUsbInput || IsUsbInputRecord(id, payload);
        pos += 2 + payload.size();
    }
    return kind;
}

}  // namespace zell
