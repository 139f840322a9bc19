// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/FileClaim.h"

#include <thread>

namespace zell {
namespace {

// Keeps a file's update lock together with a snapshot of the file. Take sets both, Reclaim renews
// only the lock before a save, ChangedOnDisk compares a fresh snapshot with the noted one, and
// Follow brings both up to date after a read or save. Sleep returns true, so a wait is never
// cancelled and ends by the lock's result or the deadline.
bool Sleep(std::chrono::milliseconds nap) {
    std::this_thread::sleep_for(nap);
    return true;
}

}  // namespace

FileClaim FileClaim::Take(const std::string& path, std::chrono::milliseconds wait,
                          ErrorCode& failure) {
    FileClaim claim;
    claim.lock_ = FileUpdateLock::Acquire(path, wait, Sleep, failure);
    // Noted only after the lock attempt, so that what a lock holder wrote during the wait is part
    // of the snapshot.
    claim.noted_ = FileOnDisk::Of(path);
    return claim;
}

ErrorCode FileClaim::Reclaim(const std::string& path) {
    if (lock_.Guards(path)) {
        return ERROR_SUCCESS;
    }
    ErrorCode failure = ERROR_SUCCESS;
    FileUpdateLock taken =
        FileUpdateLock::Acquire(path, std::chrono::milliseconds(0), Sleep, failure);
    // The held lock is replaced only on success; a failed try leaves the claim as it was.
    if (failure == ERROR_SUCCESS) {
        lock_ = std::move(taken);
    }
    return failure;
}

bool FileClaim::ChangedOnDisk(const std::string& path) const {
    return FileOnDisk::Of(path) != noted_;
}

void FileClaim::Follow(const std::string& path) {
    if (!lock_.Guards(path)) {
        // Taken before the old one is let go, so that no other program slips in between.
        ErrorCode failure = ERROR_SUCCESS;
        FileUpdateLock taken =
            FileUpdateLock::Acquire(path, std::chrono::milliseconds(0), Sleep, failure);
        lock_ = std::move(taken);
    }
    noted_ = FileOnDisk::Of(path);
}

MarkedText LockFailureReason(ErrorCode code) {
    if (code == ERROR_BUSY) {
        return {QT_TRANSLATE_NOOP("OfflineOpen", "another program is changing it"), {}, {}};
    }
    // A code without a system text is shown by number: 5 would read "error 5".
    const auto text = SystemErrorText(code);
    return {QT_TRANSLATE_NOOP("OfflineOpen", "it cannot be locked (%1)"),
            {std::string(text.value_or("error " + std::to_string(code)))},
            {}};
}

}  // namespace zell
