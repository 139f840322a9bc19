// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/file.h>

#include <cerrno>

#include "device/ErrorCodes.h"
#include "device/HidPlatform.h"

// flock() on a descriptor: the lock is the open file's, so two opens of one device node (or of
// one lock file) exclude each other, in one program or in two, and closing releases it.
namespace zell {

inline LockAttempt TryFlockExclusive(int fd) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return LockAttempt::Taken;
        }
        if (errno == EWOULDBLOCK) {
            return LockAttempt::Busy;
        }
        if (errno != EINTR) {
            FailWithErrno();
            return LockAttempt::Failed;
        }
    }
}

inline void FlockUnlock(int fd) {
    ::flock(fd, LOCK_UN);
}

}  // namespace zell
