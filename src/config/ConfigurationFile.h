// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "config/Pause.h"
#include "config/ReplayConfiguration.h"
#include "device/ErrorCodes.h"

// Loading a configuration file into the amplifier and saving the amplifier's configuration to
// a file, without any window: the window and zellctl add the file dialogs and messages.
namespace zell {

class CAudioControllerHid;
class OperationLog;

inline constexpr std::string_view LOAD_CONFIGURATION = "Load Configuration";
inline constexpr std::string_view SAVE_CONFIGURATION = "Save Configuration";
inline constexpr std::string_view LOAD_SUCCESS_MESSAGE = "Configuration was successfully loaded.";
inline constexpr std::string_view SAVE_SUCCESS_MESSAGE = "Configuration was successfully saved.";

inline constexpr std::string_view STEP_OPEN = "Open";
inline constexpr std::string_view STEP_READ = "Read";
inline constexpr std::string_view STEP_WRITE = "Write";
inline constexpr std::string_view STEP_CLOSE = "Close";
inline constexpr std::string_view STEP_RENAME = "Rename";

// No configuration file comes near this; anything larger is refused before a record is sent.
inline constexpr std::size_t LOAD_SIZE_LIMIT = std::size_t{1024} * 1024;

// How a load or save ended: what the log's result line needs, and the detail line under it
// (empty unless a file step failed).
struct FileOutcome {
    bool ok = false;
    std::string stepName;
    std::string detailLine;
    ErrorCode code = ERROR_SUCCESS;
};

// Opens `path` (step "Open"), reads it whole (step "Read"; a FIFO, device or directory, or a
// file above LOAD_SIZE_LIMIT, is refused here without blocking), replays it (step
// "GenericSetReport") and closes it (step "Close"). Leaves the outcome's code as the last error.
FileOutcome LoadConfiguration(CAudioControllerHid* session, const std::string& path,
                              const ReplayProgress& progress = {},
                              const PauseFunction& pause = SleepPause);

// Saves the configuration to `path` where the user may write it, exactly as writing into the
// file from a shell could: `path` is opened for writing (links followed, a missing file created,
// nothing emptied) before the amplifier is read, and a refusal is the "Open" step's failure.
// The capture then goes into a new file beside it, private until complete, which takes the
// file's place only when everything succeeded. Where no new file can take its place (the folder
// is not writable, the file belongs to someone else or has other names) the whole capture is
// read into memory first and then written into the file itself. On any failure the file is as
// it was, and a file the save created is removed. Steps: "Open", "GenericGetReport" (an
// exchange failed, or the pause asked to stop: ERROR_CANCELLED), "Write", "Close" (flush or
// close), "Rename" (the new file could not replace the old one). Leaves the outcome's code as
// the last error.
FileOutcome SaveConfiguration(CAudioControllerHid* session, const std::string& path,
                              bool factoryFile, int channelCount,
                              const PauseFunction& pause = SleepPause);

// Writes `content` as it is to `path`, with the same safe save, steps and outcome as
// SaveConfiguration (no exchange can fail here): for a file to be written back exactly as it
// was read. Leaves the outcome's code as the last error.
FileOutcome SaveFileContent(const std::string& path, std::span<const std::uint8_t> content);

// The log lines of a load or save: the result line for `label`, then the detail line if any.
void LogFileOutcome(OperationLog& log, std::string_view label, const FileOutcome& outcome);

}  // namespace zell
