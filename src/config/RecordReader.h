// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zell {

// A configuration file is a run of records: report id (1 byte) | payload length (1) | payload.
// A load accepts report ids 32..130 and payloads of up to 64 bytes.
inline constexpr std::uint8_t REPLAY_REPORT_MIN = 32;
inline constexpr std::uint8_t REPLAY_REPORT_MAX = 130;
inline constexpr std::uint8_t REPLAY_PAYLOAD_MAX = 64;

// Why a record cannot be sent, in the order they are checked.
enum class RecordFault { None, ReportOutOfRange, PayloadTooLong, PastEnd };

struct ConfigRecord {
    std::size_t offset = 0;  // of the record's first byte in the file
    std::uint8_t reportId = 0;
    std::uint8_t length = 0;  // as the file says; the payload is empty unless well formed
    std::span<const std::uint8_t> payload;
    RecordFault fault = RecordFault::None;

    bool WellFormed() const { return fault == RecordFault::None; }
};

// Why the record that starts at `pos` (inside `content`) cannot be sent; None when it can.
RecordFault RecordFaultAt(std::span<const std::uint8_t> content, std::size_t pos);

// Reads the records of a file's content in file order. The reader stops at the first malformed
// record: nothing after it is a record, since its own length cannot be trusted. A header that
// starts at the last byte reads a length of 0 and so runs past the end.
class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> content) : content_(content) {}

    // True once every record was read or a malformed one was returned.
    bool AtEnd() const { return stopped_ || pos_ >= content_.size(); }

    // The next record; only valid while !AtEnd().
    ConfigRecord Next();

private:
    std::span<const std::uint8_t> content_;
    std::size_t pos_ = 0;
    bool stopped_ = false;
};

}  // namespace zell
