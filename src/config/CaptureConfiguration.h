// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

#include "config/FileError.h"
#include "config/Pause.h"

namespace zell {

class CAudioControllerHid;

// The amplifier is given this long after each record the capture writes.
inline constexpr std::chrono::milliseconds CAPTURE_RECORD_PAUSE{10};

// Where the capture appends its records: a file.
class RecordWriter {
public:
    virtual ~RecordWriter() = default;
    // Appends one whole record; false with `error` filled when the file did not take it.
    virtual bool WriteRecord(std::span<const std::uint8_t> record, FileError& error) = 0;
};

struct CaptureResult {
    bool ok = false;
    // Set when a write to the file failed; then the capture stopped at once.
    std::optional<FileError> fileError;
};

// Reads the record plan from the amplifier (factory file or not, `channelCount` input
// channels), holding the amplifier's action lock throughout, and appends each record to `out`
// only after its exchange succeeded. Stops at the first failure: a failed exchange leaves its
// code as the last error (a selector write counts as an exchange; ERROR_BUSY, before any
// exchange, when another program kept the amplifier busy for the whole lock wait), a pause that
// asks to stop before the last record leaves ERROR_CANCELLED; a failed file write comes back as
// the file error.
CaptureResult CaptureConfiguration(CAudioControllerHid* session, bool factoryFile, int channelCount,
                                   RecordWriter& out, const PauseFunction& pause = SleepPause);

}  // namespace zell
