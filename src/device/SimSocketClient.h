// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "device/HidPlatform.h"
#include "device/UniqueFd.h"

namespace zell {

// How long one exchange with a simulated amplifier may take, from the request to its answer,
// before it fails with ERROR_SEM_TIMEOUT: far beyond any answer a working simulator gives, short
// enough that a hung one holds the window only briefly.
inline constexpr std::chrono::milliseconds SIM_REPLY_TIMEOUT{2'000};

// How long a search waits for simulated amplifiers to say who they are, all of them together.
// One that has not answered by then counts as absent.
inline constexpr std::chrono::milliseconds SIM_PROBE_TIMEOUT{250};

// One connection to a simulated amplifier: connects to its socket (a file path, no "sim:"
// prefix) and asks who it is. Null with the last error when it cannot: ERROR_FILE_NOT_FOUND for
// no socket, ERROR_DEVICE_NOT_CONNECTED for a socket nobody serves, ERROR_SEM_TIMEOUT for one
// that does not answer in time. A peer that hangs up makes every later exchange fail with
// ERROR_DEVICE_NOT_CONNECTED. Its lock is a file beside the socket ("<socket>.lock").
std::unique_ptr<HidConnection> ConnectSimulator(
    const std::string& socketPath, std::chrono::milliseconds replyTimeout = SIM_REPLY_TIMEOUT);

// A simulator that did not say who it was when last asked (stopped, hung) gets only this long
// on the next search: it cannot hold up finding one that answers, and one that runs again
// answers well within it.
inline constexpr std::chrono::milliseconds SIM_SILENT_PROBE_TIMEOUT{50};

// One socket to ask, and how long its answer may take.
struct SimulatorProbe {
    std::string socketPath;
    std::chrono::milliseconds wait = SIM_PROBE_TIMEOUT;
};

// ConnectSimulator for several sockets at once: every request goes out first, then each answer
// is awaited until its probe's wait, counted from now, has passed. The connections' later
// exchanges wait `replyTimeout`. One entry per probe, null where the connection failed (the
// last error is not kept).
std::vector<std::unique_ptr<HidConnection>> ConnectSimulators(
    const std::vector<SimulatorProbe>& probes, std::chrono::milliseconds replyTimeout);

// ConnectSimulator over a SOCK_SEQPACKET socket that is already connected (a test's or a
// fuzzer's socket pair); `socketPath` only names the lock beside it.
std::unique_ptr<HidConnection> OpenSimulatorConnection(
    UniqueFd connected, const std::string& socketPath,
    std::chrono::milliseconds replyTimeout = SIM_REPLY_TIMEOUT);

}  // namespace zell
