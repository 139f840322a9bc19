// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ReplayConfiguration.h"

#include "device/CAudioControllerHid.h"
#include "device/ErrorCodes.h"

namespace zell {
namespace {

struct RecordView {
    std::uint8_t reportId = 0;
    std::uint8_t length = 0;
    std::size_t next = 0;  // position after the record
    bool wellFormed = false;
};

// The record at `pos`. A header that starts at the last byte reads a length of 0 and so runs
// past the end.
RecordView RecordAt(std::span<const std::uint8_t> content, std::size_t pos) {
    RecordView record;
    record.reportId = content[pos];
    record.length = pos + 1 < content.size() ? content[pos + 1] : 0;
    record.next = pos + 2 + record.length;
    record.wellFormed = record.next <= content.size() && record.length <= REPLAY_PAYLOAD_MAX &&
                        record.reportId >= REPLAY_REPORT_MIN &&
                        record.reportId <= REPLAY_REPORT_MAX;
    return record;
}

}  // namespace

int CountRecords(std::span<const std::uint8_t> content) {
    int count = 0;
    for (std::size_t pos = 0; pos < content.size();) {
        const RecordView record = RecordAt(content, pos);
        if (!record.wellFormed) {
            break;
        }
        ++count;
        pos = record.next;
    }
    return count;
}

bool ReplayConfiguration(CAudioControllerHid* session, std::span<const std::uint8_t> content,
                         const ReplayProgress& progress, const PauseFunction& pause) {
    // The whole replay is one action: the file's selector records select for the records after
    // them, so no other program may write in between.
    const ActionLock action(session);
    if (!action.Held()) {
        return false;
    }
    const int total = progress ? CountRecords(content) : 0;
    if (progress) {
        progress(0, total);
    }
    int done = 0;
    for (std::size_t pos = 0; pos < content.size();) {
        const RecordView record = RecordAt(content, pos);
        if (!record.wellFormed) {
            SetLastError(ERROR_BAD_CONFIGURATION);
            return false;
        }
        if (!GenericSetReport(session, record.reportId, content.data() + pos + 2, record.length)) {
            return false;
        }
        if (progress) {
            progress(++done, total);
        }
        pos = record.next;
        // Asked to stop after the last record, the load is complete all the same.
        if (pause && !pause(REPLAY_RECORD_PAUSE) && pos < content.size()) {
            SetLastError(ERROR_CANCELLED);
            return false;
        }
    }
    return true;
}

}  // namespace zell
