// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ReplayConfiguration.h"

#include "device/CAudioControllerHid.h"
#include "device/ErrorCodes.h"

namespace zell {

// Sends a configuration file's records to the amplifier one at a time, and puts into words why a
// record would be refused. Counting and sending each walk the content with their own RecordReader,
// while the text functions judge a single position through RecordFaultAt, so the same checks
// decide all of them. The replay takes the action lock before it counts and holds it until it
// returns.
std::optional<MarkedText> MalformedRecordText(std::span<const std::uint8_t> content,
                                              std::size_t pos) {
    switch (RecordFaultAt(content, pos)) {
        case RecordFault::ReportOutOfRange:
            return MarkedText{QT_TRANSLATE_NOOP("OfflineOpen", "report id %1 is outside %2..%3"),
                              {std::to_string(content[pos]), std::to_string(REPLAY_REPORT_MIN),
                               std::to_string(REPLAY_REPORT_MAX)},
                              {}};
        case RecordFault::PayloadTooLong:
            // Reading content[pos + 1] is within bounds here: a header on the last byte counts as
            // length 0, which is never too long.
            return MarkedText{
                QT_TRANSLATE_NOOP("OfflineOpen", "payload length %1 is above %2"),
                {std::to_string(content[pos + 1]), std::to_string(REPLAY_PAYLOAD_MAX)},
                {}};
        case RecordFault::PastEnd:
            return MarkedText{
                QT_TRANSLATE_NOOP("OfflineOpen", "the record runs past the end of the file"),
                {},
                {}};
        case RecordFault::None:
            break;
    }
    return std::nullopt;
}

std::optional<std::string> MalformedRecord(std::span<const std::uint8_t> content, std::size_t pos) {
    const auto text = MalformedRecordText(content, pos);
    return text ? std::optional<std::string>(text->Render()) : std::nullopt;
}

int CountRecords(std::span<const std::uint8_t> content) {
    int count = 0;
    for (RecordReader reader(content); !reader.AtEnd();) {
        if (!reader.Next().WellFormed()) {
            break;
        }
        ++count;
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
    // The extra pass over the content is made only when a callback will receive the total. A file
    // whose fourth record is malformed gives 3, so the progress never reaches a record that cannot
    // be sent.
    const int total = progress ? CountRecords(content) : 0;
    if (progress) {
        progress(0, total);
    }
    int done = 0;
    for (RecordReader reader(content); !reader.AtEnd();) {
        const ConfigRecord record = reader.Next();
        if (!record.WellFormed()) {
            SetLastError(ERROR_BAD_CONFIGURATION);
            return false;
        }
        if (!GenericSetReport(session, record.reportId, record.payload.data(), record.length)) {
            return false;
        }
        if (progress) {
            // The count advances only when there is a callback, so nothing outside this branch may
            // rely on it.
            progress(++done, total);
        }
        // Asked to stop after the last record, the load is complete all the same.
        if (pause && !pause(REPLAY_RECORD_PAUSE) && !reader.AtEnd()) {
            SetLastError(ERROR_CANCELLED);
            return false;
        }
    }
    return true;
}

}  // namespace zell
