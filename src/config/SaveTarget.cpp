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

// Links followed plus looks taken again because an entry changed under us; beyond it the save
// fails as the kernel does on too many links (ELOOP), which also ends a planter's endless swaps.
constexpr int MAX_STEPS = 40;

enum class Step { Opened, LookAgain, Failed };

// A name and the folder that holds it, the folder opened once.
struct Place {
    FileHandle folder;
    std::string name;
};

// Opens the folder of `path`, relative to `base` when the path is relative; a trailing name of
// "", "." or ".." names a folder, which a save cannot replace.
bool OpenPlace(int base, const std::string& path, Place& place, int& errnoValue) {
    const std::size_t slash = path.rfind('/');
    const std::string folderPath =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    place.name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (place.name.empty() || place.name == "." || place.name == "..") {
        errnoValue = EISDIR;
        return false;
    }
    place.folder = FileHandle(::openat(base, folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    errnoValue = errno;
    return place.folder.IsOpen();
}

bool ReadLinkOf(int linkFd, std::string& target) {
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = ::readlinkat(linkFd, "", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        return false;
    }
    target.assign(buffer.data(), static_cast<std::size_t>(length));
    return true;
}

// The link held open at `linkFd` (so the link judged is the link read): followed when the
// folder's rule allows it.
Step FollowLink(Place& place, int linkFd, const struct stat& link, int& errnoValue) {
    if (!SharedFolder::Of(place.folder.Get()).MayFollowLinkOf(link.st_uid)) {
        errnoValue = EACCES;
        return Step::Failed;
    }
    std::string target;
    if (!ReadLinkOf(linkFd, target)) {
        return Step::LookAgain;  // replaced since it was opened
    }
    Place next;
    if (!OpenPlace(place.folder.Get(), target, next, errnoValue)) {
        return Step::Failed;
    }
    place = std::move(next);
    return Step::LookAgain;
}

// Nothing there: the file is created, and only if nothing appeared meanwhile.
Step CreateFile(const Place& place, SaveTarget& target, int& errnoValue) {
    target.handle = FileHandle(::openat(
        place.folder.Get(), place.name.c_str(),
        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666));
    if (target.handle.IsOpen()) {
        target.created = true;
        return Step::Opened;
    }
    errnoValue = errno;
    return errno == EEXIST ? Step::LookAgain : Step::Failed;
}

// A regular file was there: opened for writing, without following a link that may have taken
// its place, and taken only when it is still the very file that was looked at.
Step OpenExisting(const Place& place, const struct stat& seen, SaveTarget& target,
                  int& errnoValue) {
    FileHandle file(::openat(place.folder.Get(), place.name.c_str(),
                             O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen()) {
        errnoValue = errno;
        return errno == ELOOP || errno == ENOENT || errno == ENXIO ? Step::LookAgain : Step::Failed;
    }
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0 || opened.st_dev != seen.st_dev ||
        opened.st_ino != seen.st_ino) {
        return Step::LookAgain;
    }
    target.handle = std::move(file);
    return Step::Opened;
}

// One look at the name: a link is followed, a missing file created, a regular file opened.
// A folder, a FIFO or a device is refused before any open, since opening a device can do
// something by itself.
Step LookAt(Place& place, const std::string& shownPath, SaveTarget& target, FileError& error) {
    int errnoValue = 0;
    Step step = Step::Failed;
    const FileHandle entry(
        ::openat(place.folder.Get(), place.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat seen {};
    if (!entry.IsOpen()) {
        errnoValue = errno;
        step = errno == ENOENT ? CreateFile(place, target, errnoValue) : Step::Failed;
    } else if (::fstat(entry.Get(), &seen) != 0) {
        errnoValue = errno;
    } else if (S_ISLNK(seen.st_mode)) {
        step = FollowLink(place, entry.Get(), seen, errnoValue);
    } else if (S_ISDIR(seen.st_mode)) {
        errnoValue = EISDIR;
    } else if (!S_ISREG(seen.st_mode)) {
        error = FileError{FileErrorKind::NotRegularFile, ERROR_OPEN_FAILED, shownPath};
        return Step::Failed;
    } else {
        step = OpenExisting(place, seen, target, errnoValue);
    }
    if (step == Step::Failed) {
        error = FileErrorFromErrno(errnoValue, shownPath);
    }
    return step;
}

// The checks on what was actually opened, and what the save needs to know of it.
bool TakeOpened(Place& place, const std::string& shownPath, SaveTarget& target, FileError& error) {
    struct stat opened {};
    if (::fstat(target.handle.Get(), &opened) != 0) {
        error = FileErrorFromErrno(errno, shownPath);
        return false;
    }
    if (!S_ISREG(opened.st_mode)) {
        error = {FileErrorKind::NotRegularFile, ERROR_OPEN_FAILED, shownPath};
        return false;
    }
    target.folder = std::move(place.folder);
    target.name = std::move(place.name);
    target.owner = opened.st_uid;
    target.group = opened.st_gid;
    target.mode = opened.st_mode & 07777;
    target.device = opened.st_dev;
    target.inode = opened.st_ino;
    target.replaceable =
        opened.st_uid == ::geteuid() && opened.st_nlink == 1 && target.StillInFolder();
    // In a shared folder a file is only ever replaced by a rename, never written in place: the
    // name's other names can be taken away between the look at its link count and the write,
    // and a rename changes only the name, whatever file it stood for.
    const SharedFolder folder = SharedFolder::Of(target.folder.Get());
    target.writableInPlace = !folder.shared;
    if (!folder.MayWrite(opened.st_uid, opened.st_nlink) ||
        (folder.shared && !target.replaceable)) {
        // Nothing was written: the file is left as it was, and one we created is removed.
        RemoveIfCreated(target);
        error = FileErrorFromErrno(EACCES, shownPath);
        return false;
    }
    return true;
}

}  // namespace

bool SaveTarget::StillInFolder() const {
    struct stat now {};
    return folder.IsOpen() &&
           ::fstatat(folder.Get(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
           now.st_dev == device && now.st_ino == inode;
}

bool OpenSaveTarget(const std::string& path, const std::string& shownPath, SaveTarget& target,
                    FileError& error) {
    Place place;
    if (int errnoValue = 0; !OpenPlace(AT_FDCWD, path, place, errnoValue)) {
        error = FileErrorFromErrno(errnoValue, shownPath);
        return false;
    }
    for (int step = 0; step < MAX_STEPS; ++step) {
        switch (LookAt(place, shownPath, target, error)) {
            case Step::Opened:
                return TakeOpened(place, shownPath, target, error);
            case Step::Failed:
                return false;
            case Step::LookAgain:
                break;
        }
    }
    error = FileErrorFromErrno(ELOOP, shownPath);
    return false;
}

void RemoveIfCreated(const SaveTarget& target) {
    if (target.created && target.StillInFolder()) {
        ::unlinkat(target.folder.Get(), target.name.c_str(), 0);
    }
}

}  // namespace zell
