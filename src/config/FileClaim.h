// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

#include "config/FileOnDisk.h"
#include "config/FileUpdateLock.h"
#include "config/MarkedText.h"
#include "device/ErrorCodes.h"

namespace zell {

// A configuration file that a program keeps open for editing for a while (the window editing
// it offline): its update lock, held all that time so that zellctl takes turns with it, and the
// file as it was when it was read, so that a change written by anything else meanwhile is
// noticed before a save writes over it.
class FileClaim {
public:
    // Takes the lock of the file at `path`, waiting at most `wait`, and notes the file as it is
    // now; ERROR_SUCCESS in `failure`, or why the lock cannot be had (as FileUpdateLock says).
    static FileClaim Take(const std::string& path, std::chrono::milliseconds wait,
                          ErrorCode& failure);

    // Whether the lock this claim holds is the one of the file `path` names.
    bool Guards(const std::string& path) const { return lock_.Guards(path); }

    // Before a save to `path`: makes sure the lock is held, taking it without waiting when the
    // file was made since it was read; ERROR_SUCCESS or why not (ERROR_BUSY: another program
    // of the user holds it).
    ErrorCode Reclaim(const std::string& path);
    // Whether the file at `path` is no longer the one read or last saved.
    bool ChangedOnDisk(const std::string& path) const;
    // After the file at `path` was read or saved again: the lock follows it to its new inode,
    // and the file as it is now is the one noted.
    void Follow(const std::string& path);

private:
    FileUpdateLock lock_;
    FileOnDisk noted_;
};

// Why a file's lock could not be had, as the end of a sentence about the file.
MarkedText LockFailureReason(ErrorCode code);

}  // namespace zell
