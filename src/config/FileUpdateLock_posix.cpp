// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/FileUpdateLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "config/LockFolder.h"

namespace zell {
namespace {

bool Identify(const std::string& path, struct stat& file) {
    return ::stat(path.c_str(), &file) == 0;
}

std::string LockFileName(const struct stat& file) {
    char name[64];
    std::snprintf(name, sizeof name, "%llx-%llx.lock", static_cast<unsigned long long>(file.st_dev),
                  static_cast<unsigned long long>(file.st_ino));
    return name;
}

// Whether the lock file held at `lockFd` is still the one its name gives: a holder removes it
// before letting go, and a lock on a removed lock file guards nothing.
bool StillNamed(int folderFd, const std::string& name, int lockFd) {
    struct stat held {};
    struct stat named {};
    return ::fstat(lockFd, &held) == 0 &&
           ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

FileUpdateLock::Attempt FileUpdateLock::TryOnce(const std::string& path, ErrorCode& failure) {
    struct stat file {};
    if (!Identify(path, file)) {
        failure =
            errno == ENOENT || errno == ENOTDIR ? ERROR_SUCCESS : static_cast<ErrorCode>(errno);
        return failure == ERROR_SUCCESS ? Attempt::NotNeeded : Attempt::Failed;
    }
    if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0) {
        return Attempt::NotNeeded;  // nothing this user could change; the read reports it
    }
    if (!folder_.IsOpen()) {
        folder_ = OpenLockFolder();
        if (!folder_.IsOpen()) {
            failure = ERROR_ACCESS_DENIED;
            return Attempt::Failed;
        }
    }
    name_ = LockFileName(file);
    device_ = static_cast<std::uint64_t>(file.st_dev);
    inode_ = static_cast<std::uint64_t>(file.st_ino);
    lock_ = FileHandle(::openat(folder_.Get(), name_.c_str(),
                                O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
    if (!lock_.IsOpen()) {
        failure = static_cast<ErrorCode>(errno);
        return Attempt::Failed;
    }
    if (::flock(lock_.Get(), LOCK_EX | LOCK_NB) != 0) {
        const int refusal = errno;
        lock_.Close();
        failure = refusal == EWOULDBLOCK ? ERROR_BUSY : static_cast<ErrorCode>(refusal);
        return refusal == EWOULDBLOCK ? Attempt::Busy : Attempt::Failed;
    }
    if (!StillNamed(folder_.Get(), name_, lock_.Get())) {
        lock_.Close();  // its holder just removed it: a new one is made
        return Attempt::Again;
    }
    if (!Guards(path)) {
        Release();  // replaced while we waited: the new file is the one to lock
        return Attempt::Again;
    }
    return Attempt::Taken;
}

FileUpdateLock::~FileUpdateLock() {
    Release();
}

FileUpdateLock::FileUpdateLock(FileUpdateLock&& other) noexcept
    : folder_(std::move(other.folder_)),
      name_(std::move(other.name_)),
      lock_(std::move(other.lock_)),
      device_(other.device_),
      inode_(other.inode_) {}

FileUpdateLock& FileUpdateLock::operator=(FileUpdateLock&& other) noexcept {
    if (this != &other) {
        Release();
        folder_ = std::move(other.folder_);
        name_ = std::move(other.name_);
        lock_ = std::move(other.lock_);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

bool FileUpdateLock::Held() const {
    return lock_.IsOpen();
}

bool FileUpdateLock::Guards(const std::string& path) const {
    struct stat file {};
    return Held() && Identify(path, file) && static_cast<std::uint64_t>(file.st_dev) == device_ &&
           static_cast<std::uint64_t>(file.st_ino) == inode_;
}

// The lock file goes while it is still locked, so that nobody takes a lock on a name that is
// about to vanish.
void FileUpdateLock::Release() {
    if (lock_.IsOpen()) {
        ::unlinkat(folder_.Get(), name_.c_str(), 0);
        lock_.Close();
    }
}

}  // namespace zell
