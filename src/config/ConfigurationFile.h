// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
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

// No configuration file comes near this; anything larger is refused before a record is sent.
inline constexpr std::size_t LOAD_SIZE_LIMIT = 1024 * 1024;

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

// Captures the configuration into a new file beside `path` and puts it in place of `path` only
// when everything succeeded; on any failure the new file is removed and an existing file at
// `path` stays as it was. Steps: "Open" (cannot create), "GenericGetReport" (an exchange
// failed), "Write", "Close" (flush, close or the final rename failed). Leaves the outcome's
// code as the last error.
FileOutcome SaveConfiguration(CAudioControllerHid* session, const std::string& path,
                              bool factoryFile, int channelCount,
                              const PauseFunction& pause = SleepPause);

// The log lines of a load or save: the result line for `label`, then the detail line if any.
void LogFileOutcome(OperationLog& log, std::string_view label, const FileOutcome& outcome);

}  // namespace zell
