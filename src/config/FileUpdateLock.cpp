// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/FileUpdateLock.h"

namespace zell {
namespace {

// How long each wait for another program's lock lasts before the lock is tried again.
constexpr std::chrono::milliseconds NAP{20};

}  // namespace

// The same wait on every system; only a single try differs.
FileUpdateLock FileUpdateLock::Acquire(const std::string& path, std::chrono::milliseconds wait,
                                       const NapFunction& nap, ErrorCode& failure) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    FileUpdateLock lock;
    for (;;) {
        failure = ERROR_SUCCESS;
        switch (lock.TryOnce(path, failure)) {
            case Attempt::Taken:
                return lock;
            case Attempt::NotNeeded:
            case Attempt::Failed:
                return {};
            case Attempt::Again:
                continue;
            case Attempt::Busy:
                break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return {};  // ERROR_BUSY
        }
        if (!nap(NAP)) {
            failure = ERROR_CANCELLED;
            return {};
        }
    }
}

}  // namespace zell
