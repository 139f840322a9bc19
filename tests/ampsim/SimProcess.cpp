// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "device/UniqueFd.h"

namespace zell::testproc {
namespace {

using Clock = std::chrono::steady_clock;

// Runs programs as child processes for the tests. Spawn prepares the arguments, environment and
// descriptors; RunProgram then collects both outputs and the exit code, while SimProcess reads a
// single line and leaves its child running until Stop. The parent has to close its write ends
// right after spawning, because a pipe reports end of file only when no writer is left. A positive
// pid_ stands for a child not yet reaped and is set to -1 afterwards, so that a reused process id
// is not signalled.
std::string NameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

// Overrides replace inherited variables of the same name, and among the overrides the last one
// wins: {"A=1", "A=2"} yields only "A=2".
std::vector<std::string> Environment(const std::vector<std::string>& overrides) {
    std::vector<std::string> result;
    // The search starts at index from: 0 looks through all overrides for an inherited name, i + 1
    // looks only for later duplicates of entry i.
    const auto overridden = [&](const std::string& name, std::size_t from) {
        return std::any_of(overrides.begin() + static_cast<std::ptrdiff_t>(from), overrides.end(),
                           [&](const std::string& o) { return NameOf(o) == name; });
    };
    for (char** e = environ; *e != nullptr; ++e) {
        if (!overridden(NameOf(*e), 0)) {
            result.emplace_back(*e);
        }
    }
    for (std::size_t i = 0; i < overrides.size(); ++i) {
        if (!overridden(NameOf(overrides[i]), i + 1)) {
            result.push_back(overrides[i]);
        }
    }
    return result;
}

// The result points into the strings, so they must stay alive and unchanged while it is used. The
// closing null is how the spawned program finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

struct Pipe {
    UniqueFd read;
    UniqueFd write;
    Pipe() {
        int fds[2];
        // Close-on-exec keeps the original descriptors out of the child. Otherwise it would hold
        // extra pipe ends and could delay end of file.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe");
        }
        read.Reset(fds[0]);
        write.Reset(fds[1]);
    }
};

// Starts the program with stdout (and stderr when given) on pipes, stdin from /dev/null.
pid_t Spawn(const std::string& program, std::vector<std::string> args,
            const std::vector<std::string>& environment, int outFd, int errFd) {
    // By convention argv[0] is the program itself, so callers pass only the real arguments.
    args.insert(args.begin(), program);
    std::vector<std::string> env = Environment(environment);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // A descriptor made by dup2 does not inherit close-on-exec, so this copy survives into the
    // program while the original closes.
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    // With a negative errFd the child keeps the test's own stderr, and its messages appear in the
    // test output.
    if (errFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    }
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// The exit code once the child has ended; -1 when it died of a signal or did not end in time.
int WaitFor(pid_t pid, Clock::time_point deadline) {
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, which allows the deadline to be
    // checked every 2 ms.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // By now the child has been killed and also reaped, so it does not remain as a zombie.
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads both pipes until both are closed or the deadline passes.
void Drain(int outFd, int errFd, std::string& out, std::string& err, Clock::time_point deadline) {
    // Both pipes are watched together. Reading one to its end first could block for good if the
    // child filled the other and stopped there.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    while (open > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The check for time left also keeps a negative value from poll, which would take it as no
        // limit. On a timeout, what was read so far stays in the strings.
        if (left.count() <= 0 || ::poll(fds, 2, static_cast<int>(left.count())) <= 0) {
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                // End of file or a read error retires this pipe; poll ignores negative
                // descriptors.
                fds[i].fd = -1;
                --open;
            } else {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
}

// Reads one byte at a time so as to stop exactly at the newline. A timeout or end of file gives an
// empty string, even if part of a line had arrived.
std::string ReadLine(int fd, Clock::time_point deadline) {
    std::string line;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            return {};
        }
        char c = 0;
        if (::read(fd, &c, 1) != 1) {
            return {};
        }
        if (c == '\n') {
            return line;
        }
        line.push_back(c);
    }
}

}  // namespace

TempDir::TempDir() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/zell-test-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("mkdtemp");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string AmpsimProgram() {
    return ZELL_AMPSIM_PATH;
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment,
                         std::chrono::milliseconds timeout,
                         const std::function<void(pid_t)>& whileRunning) {
    ProgramResult result;
    Pipe out;
    Pipe err;
    const pid_t pid = Spawn(program, args, environment, out.write.Get(), err.write.Get());
    out.write.Reset();
    err.write.Reset();
    if (pid < 0) {
        return result;
    }
    // One deadline covers the callback, the draining and the wait for the exit, so the steps
    // cannot add up to several timeouts.
    const Clock::time_point deadline = Clock::now() + timeout;
    if (whileRunning) {
        // Runs before anything is read, so it must not wait for a child that writes more than a
        // pipe can hold.
        whileRunning(pid);
    }
    Drain(out.read.Get(), err.read.Get(), result.out, result.err, deadline);
    result.exitCode = WaitFor(pid, deadline);
    return result;
}

SimProcess::SimProcess(const std::string& directory, const std::vector<std::string>& args,
                       const std::vector<std::string>& environment) {
    Pipe out;
    std::vector<std::string> overrides{"ZELL_SIM_DIR=" + directory};
    // The caller's entries come last and therefore win, even over ZELL_SIM_DIR.
    overrides.insert(overrides.end(), environment.begin(), environment.end());
    pid_ = Spawn(AmpsimProgram(), args, overrides, out.write.Get(), -1);
    out.write.Reset();
    if (pid_ > 0) {
        // Waiting for the line means the simulator has announced its socket when the constructor
        // returns. After five seconds, or if the child ends early, the line stays empty.
        firstLine_ = ReadLine(out.read.Get(), Clock::now() + std::chrono::seconds(5));
    }
}

SimProcess::~SimProcess() {
    Stop(SIGTERM);
}

// Removes the four characters of "sim:", so "sim:/tmp/x/amp.sock" becomes "/tmp/x/amp.sock"; a
// line with nothing behind them gives an empty path.
std::string SimProcess::SocketPath() const {
    return firstLine_.size() > 4 ? firstLine_.substr(4) : std::string();
}

bool SimProcess::Running() {
    if (pid_ <= 0) {
        return false;
    }
    int status = 0;
    // Asking also reaps a child that has ended. Its exit code is then gone, and a later Stop
    // returns -1.
    if (::waitpid(pid_, &status, WNOHANG) == 0) {
        return true;
    }
    pid_ = -1;
    return false;
}

void SimProcess::Signal(int signal) const {
    if (pid_ > 0) {
        ::kill(pid_, signal);
    }
}

// Returns the exit code, or -1 when there is no child, it died of a signal or it had to be killed
// after five seconds. Once it has run, the call from the destructor has no effect.
int SimProcess::Stop(int signal) {
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, signal);
    const int code = WaitFor(pid_, Clock::now() + std::chrono::seconds(5));
    pid_ = -1;
    return code;
}

}  // namespace zell::testproc
