// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "config/CaptureConfiguration.h"
#include "config/ConfigurationFile.h"

// The system's part of a save (SaveConfiguration, SaveFileContent): the target opened for
// writing, a new file beside it put in its place, or the fallback that writes the file in place.
namespace zell {

// What a save writes: the capture of an amplifier, or records already at hand.
using RecordSource = std::function<CaptureResult(RecordWriter& out)>;

// Keeps the records until the capture is complete, for a file that is written in place: a
// capture that fails then leaves the file as it was.
class MemoryRecordWriter final : public RecordWriter {
public:
    bool WriteRecord(std::span<const std::uint8_t> record, FileError& /*error*/) override {
        content.insert(content.end(), record.begin(), record.end());
        return true;
    }

    std::vector<std::uint8_t> content;
};

// Takes the capture's end into the outcome: a failed write is the "Write" step's failure, a
// failed exchange leaves the outcome its code.
void TakeCaptureResult(FileOutcome& outcome, const CaptureResult& capture);

// Saves what `source` writes to `path` (shown as `shownPath`), a path the caller checked to be
// neither empty nor holding a zero byte, with the promises and steps of SaveConfiguration.
FileOutcome SaveRecords(const RecordSource& source, const std::string& path,
                        const std::string& shownPath);

}  // namespace zell
