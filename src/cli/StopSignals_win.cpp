// SPDX-License-Identifier: GPL-3.0-or-later
#include <atomic>

#include "cli/StopSignals.h"
#include "device/Win32.h"

namespace zell::cli {
namespace {

// Linux's numbers for what the console events stand for, so that the exit status is the same.
constexpr int STOP_SIGINT = 2;
constexpr int STOP_SIGHUP = 1;
constexpr int STOP_SIGTERM = 15;

// Windows closes a console's processes this long after the close event at the latest; the
// action is given most of it to stop between two records.
constexpr DWORD CLOSE_GRACE_MS = 4000;

int SignalFor(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
            return STOP_SIGINT;
        case CTRL_BREAK_EVENT:
            return STOP_SIGTERM;
        default:
            return STOP_SIGHUP;  // the console closed, the user logged off, Windows shut down
    }
}

// A console control handler runs on a thread of its own that Windows starts and that takes no
// argument: what it tells the action lives here, for the one StopSignals alive at a time.
struct ConsoleEvents {
    std::atomic<int> signal{0};
    HANDLE arrived = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE finished = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

ConsoleEvents& Events() {
    static ConsoleEvents events;
    return events;
}

BOOL WINAPI StopBetweenRecords(DWORD event) {
    ConsoleEvents& events = Events();
    int none = 0;
    events.signal.compare_exchange_strong(none, SignalFor(event));
    ::SetEvent(events.arrived);
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        return TRUE;  // the action stops after the record on its way
    }
    // Windows ends the process when this returns: the action is let finish its record first.
    ::WaitForSingleObject(events.finished, CLOSE_GRACE_MS);
    ::ExitProcess(static_cast<UINT>(InterruptedExitStatus(events.signal.load())));
}

BOOL WINAPI EndAtOnce(DWORD event) {
    ::ExitProcess(static_cast<UINT>(InterruptedExitStatus(SignalFor(event))));
}

}  // namespace

void EndOnConsoleEvents() {
    ::SetConsoleCtrlHandler(EndAtOnce, TRUE);
}

StopSignals::StopSignals() {
    ConsoleEvents& events = Events();
    events.signal = 0;
    ::ResetEvent(events.arrived);
    ::ResetEvent(events.finished);
    ::SetConsoleCtrlHandler(StopBetweenRecords, TRUE);  // called before EndAtOnce
}

// An event that came too late to stop anything is taken here and does not end the process once
// its result is printed; a closing console ends it now.
StopSignals::~StopSignals() {
    ::SetConsoleCtrlHandler(StopBetweenRecords, FALSE);
    ::SetEvent(Events().finished);
}

bool StopSignals::Wait(std::chrono::milliseconds duration) {
    if (Received()) {
        return false;
    }
    ::WaitForSingleObject(Events().arrived, static_cast<DWORD>(duration.count()));
    return !Received();
}

bool StopSignals::Received() {
    if (signal_ == 0) {
        signal_ = Events().signal.load();
    }
    return signal_ != 0;
}

}  // namespace zell::cli
