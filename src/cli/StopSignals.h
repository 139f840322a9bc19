// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <csignal>

namespace zell::cli {

// SIGINT, SIGTERM and SIGHUP while a save or load runs. They are held back for as long as this
// lives, so that none ends the process halfway through a file or a record; the action looks at
// them between records and stops there, leaving the old file as it was. Whatever is still
// pending at the end is taken, so that a signal that came too late to stop anything does not
// end the process once its result is printed.
//
// On Windows the console's Ctrl-C, Ctrl-Break and close events stand for SIGINT, SIGTERM and
// SIGHUP, and end the process with the same exit status.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Lets `duration` pass, or less when one of the signals comes; false once one has come.
    bool Wait(std::chrono::milliseconds duration);
    // Whether one of the signals has come.
    bool Received();
    // The first one that came; 0 for none.
    int Signal() const { return signal_; }

private:
#ifdef _WIN32
    int signal_ = 0;
#else
    bool Take(const timespec& timeout);

    sigset_t stop_{};
    sigset_t previous_{};
    int signal_ = 0;
#endif
};

#ifdef _WIN32
// Ctrl-C, Ctrl-Break or closing the console outside a save or load end zellctl at once, with
// the exit status a shell reports for SIGINT, SIGTERM and SIGHUP.
void EndOnConsoleEvents();
#endif

// The exit status of a process stopped by `signal`, as a shell reports it: 128 + the number.
constexpr int InterruptedExitStatus(int signal) {
    return 128 + signal;
}

}  // namespace zell::cli
