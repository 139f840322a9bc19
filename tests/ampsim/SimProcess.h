// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Running the real programs from tests: a private folder, the simulator as a child process, and
// one-shot runs of a program with its output captured. Every child is waited for or killed.
namespace zell::testproc {

// A fresh folder (mode 0700) under /tmp, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

struct ProgramResult {
    int exitCode = -1;  // -1: killed (it ran out of time or died of a signal)
    std::string out;
    std::string err;
};

// Runs `program` with `args`, the test's environment plus `environment` ("NAME=value"; a later
// one of the same name wins), and waits at most `timeout`. `whileRunning`, when given, is called
// with the child's pid once it has started (to signal it midway, say), before its output is read.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10),
                         const std::function<void(pid_t)>& whileRunning = {});

// zell-ampsim serving in `directory` (as $ZELL_SIM_DIR), started with `args` and `environment`
// ("NAME=value", over the test's own and over ZELL_SIM_DIR). The constructor waits for its first
// line; the destructor stops it.
class SimProcess {
public:
    SimProcess(const std::string& directory, const std::vector<std::string>& args,
               const std::vector<std::string>& environment = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // The first line the simulator printed ("sim:<socket>"); empty when none came in time.
    const std::string& FirstLine() const { return firstLine_; }
    std::string SocketPath() const;

    bool Running();
    // Sends `signal` without waiting (SIGSTOP makes it a simulator that never answers).
    void Signal(int signal) const;
    // Sends `signal` and waits; the exit code, or -1 when it had to be killed.
    int Stop(int signal);

private:
    pid_t pid_ = -1;
    std::string firstLine_;
};

// The path of the built zell-ampsim.
std::string AmpsimProgram();

}  // namespace zell::testproc
