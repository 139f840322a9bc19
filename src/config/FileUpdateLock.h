// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "config/FileHandle.h"
#include "device/ErrorCodes.h"

namespace zell {

// Holds the update lock of a configuration file while a program reads it, changes it and saves
// it back, so that two programs changing one file at once take turns instead of one silently
// undoing the other's change. The lock is an advisory flock on the file itself, so no lock file
// is ever created beside it.
//
// A save replaces the file with a new one, so a program that waited on the old file's lock
// tries again on the file the path names now; the lock is held only once both are the same.
class FileUpdateLock {
public:
    // Lets `nap` pass between two attempts; false gives up waiting.
    using NapFunction = std::function<bool(std::chrono::milliseconds nap)>;

    // Waits up to `wait` for the lock of the file at `path`. Succeeds without a lock when there
    // is no file yet, or one this user cannot read: there is nothing to keep then, and the
    // read that follows reports its own error. Fails with ERROR_BUSY when the wait runs out,
    // ERROR_CANCELLED when the nap said to stop, or the system's code.
    static FileUpdateLock Acquire(const std::string& path, std::chrono::milliseconds wait,
                                  const NapFunction& nap, ErrorCode& failure);

    FileUpdateLock() = default;
    // Whether the lock was taken (false also after a failed Acquire).
    bool Held() const { return file_.IsOpen(); }

private:
    explicit FileUpdateLock(FileHandle file) : file_(std::move(file)) {}

    FileHandle file_;  // the lock lasts as long as this descriptor is open
};

}  // namespace zell
