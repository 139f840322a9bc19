// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/main/CDIDoruviDlg.h"

namespace zell::bench {

// A benchmark's own simulated amplifier: a simulator folder named after `program` and this
// process, a runtime folder when the session has none, the offscreen platform without a
// display; then the simulator (`ampsim`, its output dropped), given 300 ms to open its socket.
// Ended, and its folders removed, with this object. Children forked meanwhile leave with _exit.
class BenchSimulator {
public:
    BenchSimulator(const std::string& program, const char* ampsim)
        : dir_("/tmp/" + program + "-" + std::to_string(getpid())) {
        setenv("ZELL_SIM_DIR", dir_.c_str(), 1);
        setenv("ZELL_DEVICE_BACKEND", "sim", 1);
        if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
            runtime_ = dir_ + "-runtime";
            mkdir(runtime_.c_str(), 0700);
            setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        }
        if (std::getenv("DISPLAY") == nullptr) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
        pid_ = fork();
        if (pid_ == 0) {
            if (std::freopen("/dev/null", "w", stdout) == nullptr) {
                _exit(127);
            }
            execl(ampsim, ampsim, "--name", "bench", static_cast<char*>(nullptr));
            _exit(127);
        }
        usleep(300000);
    }
    ~BenchSimulator() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        if (!runtime_.empty()) {
            std::filesystem::remove_all(runtime_, ignored);  // the tool's lock folder in it
        }
    }
    BenchSimulator(const BenchSimulator&) = delete;
    BenchSimulator& operator=(const BenchSimulator&) = delete;

private:
    std::string dir_;
    std::string runtime_;  // made here, when the session had none
    pid_t pid_ = -1;
};

// The window connects once its search for the amplifier, on a thread of its own, has answered:
// waits for that, at most `limitMs`. Whether it connected.
inline bool AwaitConnection(const CDIDoruviDlg& window, int limitMs = 5000) {
    const QDeadlineTimer deadline(limitMs);
    QTimer wakeUp;  // so that the wait for events ends at the deadline at the latest
    wakeUp.start(10);
    while (!window.Connected() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return window.Connected();
}

}  // namespace zell::bench
