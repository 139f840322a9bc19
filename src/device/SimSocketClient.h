// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "device/HidPlatform.h"

namespace zell {

// How long an exchange with a simulated amplifier may take before it fails with
// ERROR_SEM_TIMEOUT: far beyond any answer a working simulator gives, short enough that a hung
// one never hangs the tool.
inline constexpr std::chrono::milliseconds SIM_REPLY_TIMEOUT{10'000};

// One connection to a simulated amplifier: connects to its socket (a file path, no "sim:"
// prefix) and asks who it is. Null with the last error when it cannot: ERROR_FILE_NOT_FOUND for
// no socket, ERROR_DEVICE_NOT_CONNECTED for a socket nobody serves. A peer that hangs up makes
// every later exchange fail with ERROR_DEVICE_NOT_CONNECTED.
std::unique_ptr<HidConnection> ConnectSimulator(
    const std::string& socketPath, std::chrono::milliseconds replyTimeout = SIM_REPLY_TIMEOUT);

}  // namespace zell
