// SPDX-License-Identifier: GPL-3.0-or-later
// Any byte sequence is a configuration file a user may load or dump. Its records, read on their
// own: they follow each other from the first byte, each is well formed, nothing after a malformed
// one is read, and writing the records read gives the file back up to that point. Each payload
// is also shown as zellctl dump shows it, which must hold for any payload of any report.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "cli/RecordText.h"
#include "config/RecordReader.h"
#include "config/ReplayConfiguration.h"

using namespace zell;
using fuzz::Require;

namespace {

// Why the record at `pos` is malformed, by the file format alone.
RecordFault ExpectedFault(std::span<const std::uint8_t> content, std::size_t pos) {
    const std::uint8_t id = content[pos];
    const std::size_t length = pos + 1 < content.size() ? content[pos + 1] : 0;
    if (id < REPLAY_REPORT_MIN || id > REPLAY_REPORT_MAX) {
        return RecordFault::ReportOutOfRange;
    }
    if (length > REPLAY_PAYLOAD_MAX) {
        return RecordFault::PayloadTooLong;
    }
    return pos + 2 + length > content.size() ? RecordFault::PastEnd : RecordFault::None;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> content(data, size);
    std::vector<std::uint8_t> written;
    int wellFormed = 0;
    bool stopped = false;
    for (RecordReader reader(content); !reader.AtEnd();) {
        Require(!stopped, "nothing is read after a malformed record");
        const ConfigRecord record = reader.Next();
        Require(record.offset == written.size(), "records follow each other from the first byte");
        Require(record.fault == ExpectedFault(content, record.offset),
                "a record is malformed exactly when the format says so, for its first reason");
        if (!record.WellFormed()) {
            Require(record.payload.empty(), "a malformed record has no payload");
            stopped = true;
            continue;
        }
        Require(record.payload.size() == record.length &&
                    record.payload.data() == data + record.offset + 2,
                "a payload is the bytes its header announces, inside the file");
        written.push_back(record.reportId);
        written.push_back(record.length);
        written.insert(written.end(), record.payload.begin(), record.payload.end());
        ++wellFormed;
        Require(!cli::PayloadText(record.reportId, record.payload).empty(),
                "every payload shows as some text");
    }
    Require(stopped || written.size() == size, "without a malformed record every byte is read");
    Require(std::equal(written.begin(), written.end(), data),
            "the records read, written again, are the file up to the first malformed one");
    Require(CountRecords(content) == wellFormed, "a load counts the records the reader reads");
    return 0;
}
