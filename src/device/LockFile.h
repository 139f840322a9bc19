// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "device/HidPlatform.h"
#include "device/UniqueHandle.h"

// The lock a device shares with every program of the user on Windows, where a device handle
// cannot carry one: an exclusive byte-range lock (LockFileEx) on a file named after the device in
// the user's own local folder, which no other user may enter. Like flock on Linux, the lock
// belongs to the open file: two connections exclude each other, in one program or in two, and
// closing (or the program ending) releases it.
namespace zell {

// %LOCALAPPDATA%\ZellConfig\<name> (locks, simulators), created when missing; empty (with the
// last error) when the user has no local folder. Windows gives that folder to its user alone.
std::wstring UserLocalFolder(const wchar_t* name);

// The lock file's name for a key (a device path): the same for every spelling Windows treats as
// the same path, letters in any case.
std::wstring LockFileName(std::string_view key);

class LockFile {
public:
    explicit LockFile(std::string key) : key_(std::move(key)) {}

    // One attempt, no waiting.
    LockAttempt TryLockExclusive();
    void Unlock();

private:
    bool Open();

    std::string key_;
    UniqueHandle file_;  // opened at the first attempt
    bool locked_ = false;
};

}  // namespace zell
