// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "device/HidPlatform.h"

namespace zell {

// The same deadlines as with the simulator's socket on Linux.
inline constexpr std::chrono::milliseconds SIM_PIPE_REPLY_TIMEOUT{2'000};
inline constexpr std::chrono::milliseconds SIM_PIPE_PROBE_TIMEOUT{250};

// One connection to a simulated amplifier's named pipe (the conversation of SimWire.h, one
// message per report): connects and asks who it is. Null with the last error when it cannot:
// ERROR_FILE_NOT_FOUND for no pipe, ERROR_ACCESS_DENIED for a pipe another user made,
// ERROR_SEM_TIMEOUT for one that does not answer in time. A server that hangs up makes every
// later exchange fail with ERROR_DEVICE_NOT_CONNECTED.
std::unique_ptr<HidConnection> ConnectSimulatorPipe(
    const std::string& pipePath, std::chrono::milliseconds replyTimeout = SIM_PIPE_REPLY_TIMEOUT);

// ConnectSimulatorPipe for several pipes: every request goes out first, then all answers are
// awaited against one deadline. One entry per path, null where the connection failed.
std::vector<std::unique_ptr<HidConnection>> ConnectSimulatorPipes(
    const std::vector<std::string>& pipePaths, std::chrono::milliseconds replyTimeout);

}  // namespace zell
