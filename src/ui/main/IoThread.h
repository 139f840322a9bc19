// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zell {

// One thread that runs the work it is given, in order. It stays for the next piece: a thread
// that sleeps between exchanges is woken at once, where a new thread for every exchange would
// wait its turn behind every other busy thread of the machine.
class IoThread {
public:
    // Throws std::system_error when no thread can be had.
    IoThread();
    // Runs what was posted, then ends.
    ~IoThread();
    IoThread(const IoThread&) = delete;
    IoThread& operator=(const IoThread&) = delete;

    void Post(std::function<void()> work);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> work_;  // under mutex_
    bool stopping_ = false;                   // under mutex_
    std::thread thread_;                      // last: it starts once everything above is there
};

}  // namespace zell
