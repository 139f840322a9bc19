// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "config/MarkedText.h"
#include "config/Pause.h"
#include "config/RecordReader.h"

namespace zell {

class CAudioControllerHid;

// The amplifier is given this long after each record the replay sends.
inline constexpr std::chrono::milliseconds REPLAY_RECORD_PAUSE{100};

// Called with (records sent, records in the file): once with 0 before the first record, then
// after each record sent.
using ReplayProgress = std::function<void(int done, int total)>;

// Why the record at `pos` of `content` is malformed ("payload length 70 is above 64"), or nothing
// when a replay would send it. A header that starts at the last byte reads a length of 0 and so
// runs past the end.
std::optional<std::string> MalformedRecord(std::span<const std::uint8_t> content, std::size_t pos);
// The same, as a sentence the window and zellctl can show in the user's language.
std::optional<MarkedText> MalformedRecordText(std::span<const std::uint8_t> content,
                                              std::size_t pos);

// The number of records a replay would send if every exchange succeeded: the well-formed
// records before the first malformed one. Sends nothing.
int CountRecords(std::span<const std::uint8_t> content);

// Sends every record of a configuration file's content, in file order, as a feature report
// write, holding the amplifier's action lock throughout (without it, nothing is sent and the
// last error is ERROR_BUSY). Each record is checked when it is reached; a malformed one (running
// past the end, a payload above 64 bytes, a report id outside 32..130) ends the replay with last
// error ERROR_BAD_CONFIGURATION and none of it is sent. A failed exchange ends it with its own
// code, and a pause that asks to stop ends it with ERROR_CANCELLED unless every record was sent.
// Records sent before a failure stay applied.
bool ReplayConfiguration(CAudioControllerHid* session, std::span<const std::uint8_t> content,
                         const ReplayProgress& progress = {},
                         const PauseFunction& pause = SleepPause);

}  // namespace zell
