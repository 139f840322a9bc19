// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/Pause.h"

#include <thread>

namespace zell {

// Returning true lets the capture or replay go on to its next record.
bool SleepPause(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
    return true;
}

}  // namespace zell
