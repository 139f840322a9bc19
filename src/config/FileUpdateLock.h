// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/FileHandle.h"
#include "device/ErrorCodes.h"

namespace zell {

// Holds the update lock of a configuration file while a program reads it, changes it and saves
// it back, so that two programs changing one file at once take turns instead of one silently
// undoing the other's change.
//
// The lock is a lock file in the user's own private folder (LockFolder.h), named after the
// file's device and inode, so that two names of one file share a lock and no other user can
// take it: any reader of the configuration file could hold a lock on the file itself and keep
// the user from editing it. The lock file is removed again when the lock ends. On Windows the
// lock is LockFileEx on a file named after the file's volume and index in the user's local
// folder (%LOCALAPPDATA%\ZellConfig\locks), which Windows gives to its user alone.
//
// A save replaces the file with a new one, so a program that waited on the old file's lock
// tries again on the file the path names now; the lock is held only once both are the same.
class FileUpdateLock {
public:
    // Lets `nap` pass between two attempts; false gives up waiting.
    using NapFunction = std::function<bool(std::chrono::milliseconds nap)>;

    // Waits up to `wait` for the lock of the file at `path`. Succeeds without a lock when there
    // is no file yet, or one this user cannot read: there is nothing to keep then, and the
    // read that follows reports its own error. Fails with ERROR_BUSY when the wait runs
    // out (another program of the user holds it), ERROR_CANCELLED when the nap said to stop,
    // ERROR_ACCESS_DENIED when the user has no private folder for the lock, or the system's code.
    static FileUpdateLock Acquire(const std::string& path, std::chrono::milliseconds wait,
                                  const NapFunction& nap, ErrorCode& failure);

    FileUpdateLock() = default;
    ~FileUpdateLock();
    FileUpdateLock(FileUpdateLock&& other) noexcept;
    FileUpdateLock& operator=(FileUpdateLock&& other) noexcept;
    FileUpdateLock(const FileUpdateLock&) = delete;
    FileUpdateLock& operator=(const FileUpdateLock&) = delete;

    // Whether the lock was taken (false also after a failed Acquire).
    bool Held() const;
    // Whether the lock held is the one of the file `path` names now (a save that wrote the file
    // in place keeps it; one that replaced it needs the new file's).
    bool Guards(const std::string& path) const;

private:
    enum class Attempt { Taken, NotNeeded, Busy, Again, Failed };

    // One try at the lock of the file `path` names now; `failure` says why when not taken.
    Attempt TryOnce(const std::string& path, ErrorCode& failure);
    void Release();

#ifdef _WIN32
    // A kernel handle, kept without windows.h so that the window's code does not see its macros.
    struct CloseHandleOf {
        void operator()(void* handle) const;
    };
    std::unique_ptr<void, CloseHandleOf> lock_;  // the lock lasts as long as this is open
#else
    FileHandle folder_;  // the private folder that holds the lock file
    std::string name_;
    FileHandle lock_;  // the lock lasts as long as this descriptor is open
#endif
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};

}  // namespace zell
