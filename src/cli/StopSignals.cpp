// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StopSignals.h"

namespace zell::cli {
namespace {

timespec ToTimespec(std::chrono::nanoseconds duration) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    return {static_cast<time_t>(seconds.count()), static_cast<long>((duration - seconds).count())};
}

}  // namespace

StopSignals::StopSignals() {
    sigemptyset(&stop_);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&stop_, signal);
    }
    sigprocmask(SIG_BLOCK, &stop_, &previous_);
}

StopSignals::~StopSignals() {
    while (Take(timespec{})) {
    }
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

bool StopSignals::Wait(std::chrono::milliseconds duration) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + duration;
    while (!Received()) {
        const Clock::duration left = end - Clock::now();
        if (left <= Clock::duration::zero()) {
            return true;
        }
        Take(ToTimespec(left));
    }
    return false;
}

bool StopSignals::Received() {
    return signal_ != 0 || Take(timespec{});
}

// Takes one pending signal, waiting up to `timeout` for one; false when none came.
bool StopSignals::Take(const timespec& timeout) {
    const int taken = sigtimedwait(&stop_, nullptr, &timeout);
    if (taken <= 0) {
        return false;  // none came, or another signal's handler ran (EINTR): asked again
    }
    if (signal_ == 0) {
        signal_ = taken;
    }
    return true;
}

}  // namespace zell::cli
