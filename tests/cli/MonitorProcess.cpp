// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonitorProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

namespace zell::testproc {
namespace {

using Clock = std::chrono::steady_clock;

// Builds the null-terminated array that argv and envp need. The pointers lead into the given
// strings, so that vector must outlive the result and stay unchanged.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Linux lists each watch of an inotify descriptor as an "inotify wd:" line in fdinfo, so a
// descriptor without a watch does not count. If the folder cannot be opened, the loop has no
// entries and the answer is false.
bool HasInotifyWatch(pid_t pid) {
    std::error_code error;
    const std::filesystem::path fdinfo = "/proc/" + std::to_string(pid) + "/fdinfo";
    for (const auto& entry : std::filesystem::directory_iterator(fdinfo, error)) {
        std::ifstream info(entry.path());
        for (std::string line; std::getline(info, line);) {
            if (line.starts_with("inotify wd:")) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

MonitorProcess::MonitorProcess(const std::string& program,
                               const std::vector<std::string>& environment) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return;
    }
    out_.Reset(fds[0]);
    // Closed when the constructor returns. If the parent kept this end open, reads would not see
    // end of file after the child exits, and Rest would hang.
    UniqueFd write(fds[1]);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<std::string> args{program, "monitor"};
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Descriptor 1 made by dup2 lacks close-on-exec, so it survives the exec while both original
    // pipe ends are closed in the child.
    posix_spawn_file_actions_adddup2(&actions, write.Get(), 1);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
}

MonitorProcess::~MonitorProcess() {
    Stop(SIGKILL);
}

bool MonitorProcess::WaitUntilWatching(std::chrono::milliseconds timeout) const {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (pid_ > 0 && Clock::now() < deadline) {
        if (HasInotifyWatch(pid_)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Reads single bytes so that nothing beyond the newline is taken from Rest or the next call. The
// timeout covers the whole line; a part read before it runs out is dropped.
std::string MonitorProcess::ReadLine(std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    std::string line;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{out_.Get(), POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            return {};
        }
        char c = 0;
        if (::read(out_.Get(), &c, 1) != 1) {
            return {};
        }
        if (c == '\n') {
            return line;
        }
        line.push_back(c);
    }
}

int MonitorProcess::Stop(int signal) {
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, signal);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    // WNOHANG gives 0 while the child still runs. After five seconds it is killed and reaped, and
    // the result is -1 whatever its status.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Once reaped, the number may be reused by another process, so a later Stop or the destructor
    // must not signal it.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Blocks without a timeout until the output is closed, so it belongs after Stop.
std::string MonitorProcess::Rest() {
    std::string rest;
    char buffer[256];
    for (ssize_t n; (n = ::read(out_.Get(), buffer, sizeof buffer)) > 0;) {
        rest.append(buffer, static_cast<std::size_t>(n));
    }
    return rest;
}

}  // namespace zell::testproc
