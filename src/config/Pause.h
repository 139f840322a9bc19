// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>

namespace zell {

// Waits between the records of a capture or replay, so that the amplifier keeps up. Tests pass
// one that only records the pauses.
using PauseFunction = std::function<void(std::chrono::milliseconds)>;

// Sleeps the calling thread.
void SleepPause(std::chrono::milliseconds duration);

}  // namespace zell
