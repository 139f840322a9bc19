// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/FileUpdateLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

namespace zell {
namespace {

constexpr std::chrono::milliseconds NAP{20};

bool SameFile(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

FileUpdateLock FileUpdateLock::Acquire(const std::string& path, std::chrono::milliseconds wait,
                                       const NapFunction& nap, ErrorCode& failure) {
    failure = ERROR_SUCCESS;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // No O_NOFOLLOW: the lock belongs to the file the save will replace, which follows
        // links the same way. Non-blocking, so that a fifo planted at the path cannot hold us.
        FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (!file.IsOpen()) {
            if (errno == ENOENT || errno == EACCES || errno == ENOTDIR) {
                return {};
            }
            failure = static_cast<ErrorCode>(errno);
            return {};
        }
        if (::flock(file.Get(), LOCK_EX | LOCK_NB) == 0) {
            if (SameFile(file.Get(), path)) {
                return FileUpdateLock(std::move(file));
            }
            continue;  // replaced while we waited: the new file is the one to lock
        }
        if (errno != EWOULDBLOCK) {
            failure = static_cast<ErrorCode>(errno);
            return {};
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            failure = ERROR_BUSY;
            return {};
        }
        if (!nap(NAP)) {
            failure = ERROR_CANCELLED;
            return {};
        }
    }
}

}  // namespace zell
