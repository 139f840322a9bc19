// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "device/UniqueFd.h"

namespace zell::testproc {

// `zellctl monitor` running as a child process whose standard output the test reads line by
// line. The destructor ends it if the test has not.
class MonitorProcess {
public:
    MonitorProcess(const std::string& program, const std::vector<std::string>& environment);
    ~MonitorProcess();
    MonitorProcess(const MonitorProcess&) = delete;
    MonitorProcess& operator=(const MonitorProcess&) = delete;

    // Waits until the process watches a folder (an inotify watch is in place), so that what
    // happens next is seen. False when that did not happen in time.
    bool WaitUntilWatching(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // The next line of its output; empty when none came in time.
    std::string ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Sends `signal` and waits; the exit code, or -1 when it died of a signal or had to be killed.
    int Stop(int signal);
    // What it wrote after the lines read so far, until it closed its output.
    std::string Rest();

private:
    pid_t pid_ = -1;
    UniqueFd out_;
};

}  // namespace zell::testproc
