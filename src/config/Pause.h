// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>

namespace zell {

// Waits between the records of a capture or replay, so that the amplifier keeps up. The pause
// is also where a capture or replay can be stopped: it returns false when the user asked to
// stop, and then nothing after the record just exchanged is sent or read. Tests pass one that
// only records the pauses.
using PauseFunction = std::function<bool(std::chrono::milliseconds)>;

// Sleeps the calling thread; never asks to stop.
bool SleepPause(std::chrono::milliseconds duration);

}  // namespace zell
