// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/IoThread.h"

namespace zell {

// One thread runs posted work in posting order, and the destructor's flag ends its loop only once
// the queue is empty.
IoThread::IoThread() : thread_([this] { Run(); }) {}

IoThread::~IoThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    posted_.notify_one();
    thread_.join();
}

void IoThread::Post(std::function<void()> work) {
    {
        const std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    posted_.notify_one();
}

void IoThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        posted_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        if (work_.empty()) {
            return;  // stopping, with nothing left to do
        }
        const std::function<void()> next = std::move(work_.front());
        work_.pop_front();
        // Work runs unlocked, so that Post does not wait for it and work may itself post more.
        lock.unlock();
        next();
        lock.lock();
    }
}

}  // namespace zell
