// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/SaveTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "config/SharedFolder.h"

namespace zell {
namespace {

// The target must be a regular file if it exists: a save never writes a configuration into a
// FIFO or a device, and a folder cannot be saved over. Opening them is not even tried, since
// opening a device can do something by itself.
bool RefusedKind(const std::string& path, const std::string& shownPath, FileError& error) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0 || S_ISREG(existing.st_mode)) {
        return false;
    }
    error = S_ISDIR(existing.st_mode)
                ? FileErrorFromErrno(EISDIR, shownPath)
                : FileError{FileErrorKind::NotRegularFile, ERROR_OPEN_FAILED, shownPath};
    return true;
}

// Where the kernel found the file behind `fd`.
std::string OpenedPath(int fd) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size() || buffer[0] != '/') {
        return {};
    }
    return {buffer.data(), static_cast<std::size_t>(length)};
}

}  // namespace

bool SaveTarget::StillAtPath() const {
    struct stat now {};
    return !path.empty() && ::lstat(path.c_str(), &now) == 0 && now.st_dev == device &&
           now.st_ino == inode;
}

bool OpenSaveTarget(const std::string& path, const std::string& shownPath, SaveTarget& target,
                    FileError& error) {
    if (RefusedKind(path, shownPath, error)) {
        return false;
    }
    if (const int refused = RefusedInSharedFolder(path); refused != 0) {
        error = FileErrorFromErrno(refused, shownPath);
        return false;
    }
    struct stat before {};
    const bool existed = ::stat(path.c_str(), &before) == 0;
    target.handle = FileHandle(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!target.handle.IsOpen()) {
        error = FileErrorFromErrno(errno, shownPath);
        return false;
    }
    target.created = !existed;
    struct stat opened {};
    if (::fstat(target.handle.Get(), &opened) != 0) {
        error = FileErrorFromErrno(errno, shownPath);
        return false;
    }
    if (!S_ISREG(opened.st_mode)) {  // replaced by something else since the check above
        error = {FileErrorKind::NotRegularFile, ERROR_OPEN_FAILED, shownPath};
        return false;
    }
    target.owner = opened.st_uid;
    target.group = opened.st_gid;
    target.mode = opened.st_mode & 07777;
    target.device = opened.st_dev;
    target.inode = opened.st_ino;
    target.path = OpenedPath(target.handle.Get());
    if (!target.StillAtPath()) {
        target.path.clear();
    }
    target.replaceable =
        !target.path.empty() && opened.st_uid == ::geteuid() && opened.st_nlink == 1;
    return true;
}

void RemoveIfCreated(const SaveTarget& target) {
    if (target.created && target.StillAtPath()) {
        ::unlink(target.path.c_str());
    }
}

}  // namespace zell
