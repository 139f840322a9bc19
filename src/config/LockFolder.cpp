// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/LockFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace zell {
namespace {

// Finds or makes the user's lock folder in two tries, first under XDG_RUNTIME_DIR, then under the
// cache folder. Each try opens the parent, checks owner and mode on the open descriptor, and makes
// and opens the lock folder relative to that descriptor, so the parent that was checked is the one
// used. A folder that fails a check counts as missing.
constexpr const char* LOCK_FOLDER_NAME = "zellconfig-locks";

// A real folder of the user's that nobody else may write to, or, when `closed`, even enter.
FileHandle OpenOwnFolder(int base, const char* path, bool closed) {
    FileHandle folder(::openat(base, path, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    // Mode 0755 passes when `closed` is false (0755 & 022 is 0) but not when it is true (0755 &
    // 077 is 055).
    if (!folder.IsOpen() || ::fstat(folder.Get(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid() || (info.st_mode & (closed ? 077 : 022)) != 0) {
        return {};
    }
    return folder;
}

FileHandle LockFolderIn(const std::string& parentPath, bool parentClosed) {
    // Also refuses the empty string of an unset variable; a relative path would depend on the
    // working directory.
    if (!parentPath.starts_with('/')) {
        return {};
    }
    if (!parentClosed) {
        (void)::mkdir(parentPath.c_str(), 0700);  // a cache folder may not exist yet
    }
    const FileHandle parent = OpenOwnFolder(AT_FDCWD, parentPath.c_str(), parentClosed);
    if (!parent.IsOpen()) {
        return {};
    }
    (void)::mkdirat(parent.Get(), LOCK_FOLDER_NAME, 0700);
    // The result of mkdirat is ignored because the folder often exists already; this check
    // decides.
    return OpenOwnFolder(parent.Get(), LOCK_FOLDER_NAME, true);
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string CacheFolder() {
    if (std::string cache = Environment("XDG_CACHE_HOME"); cache.starts_with('/')) {
        return cache;
    }
    std::string home = Environment("HOME");
    if (!home.starts_with('/')) {
        const passwd* user = ::getpwuid(::geteuid());
        home = user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
    }
    return home.starts_with('/') ? home + "/.cache" : std::string();
}

}  // namespace

FileHandle OpenLockFolder() {
    if (FileHandle folder = LockFolderIn(Environment("XDG_RUNTIME_DIR"), true); folder.IsOpen()) {
        return folder;
    }
    FileHandle folder = LockFolderIn(CacheFolder(), false);
    if (!folder.IsOpen()) {
        errno = EACCES;
    }
    return folder;
}

}  // namespace zell
