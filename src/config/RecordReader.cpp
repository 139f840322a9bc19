// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/RecordReader.h"

namespace zell {

namespace {

// Splits a configuration file's bytes into records and judges each header before its payload is
// exposed. Next fills a record from the current position, takes the verdict from RecordFaultAt,
// and then either stops the reader or steps over the record.
std::uint8_t LengthAt(std::span<const std::uint8_t> content, std::size_t pos) {
    return pos + 1 < content.size() ? content[pos + 1] : 0;
}

}  // namespace

RecordFault RecordFaultAt(std::span<const std::uint8_t> content, std::size_t pos) {
    const std::uint8_t reportId = content[pos];
    const std::uint8_t length = LengthAt(content, pos);
    if (reportId < REPLAY_REPORT_MIN || reportId > REPLAY_REPORT_MAX) {
        return RecordFault::ReportOutOfRange;
    }
    if (length > REPLAY_PAYLOAD_MAX) {
        return RecordFault::PayloadTooLong;
    }
    // Subtracting pos, which lies inside content, cannot wrap. With 10 bytes left, a length of 8
    // fits exactly and 9 is PastEnd.
    return content.size() - pos < std::size_t{2} + length ? RecordFault::PastEnd
                                                          : RecordFault::None;
}

ConfigRecord RecordReader::Next() {
    ConfigRecord record;
    record.offset = pos_;
    record.reportId = content_[pos_];
    record.length = LengthAt(content_, pos_);
    record.fault = RecordFaultAt(content_, pos_);
    if (!record.WellFormed()) {
        stopped_ = true;
        return record;
    }
    record.payload = content_.subspan(pos_ + 2, record.length);
    pos_ += 2 + std::size_t{record.length};
    return record;
}

}  // namespace zell
