// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/PrivateFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zell {

// Judges whether a folder is private to one user, and whether a socket entry belongs to a given
// user. The folder check runs from existence through type and owner to the mode bits, and the
// first test that fails supplies the reason.
FolderCheck CheckPrivateFolder(const std::string& path, uid_t owner) {
    struct stat info {};
    if (path.empty()) {
        return {FolderTrust::Missing, {}};
    }
    // lstat describes a final symbolic link itself; stat would follow it, and the link test below
    // could never match.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return {FolderTrust::Missing, {}};
        }
        return {FolderTrust::Refused,
                std::string("it cannot be examined (") + std::strerror(errno) + ")"};
    }
    if (S_ISLNK(info.st_mode)) {
        return {FolderTrust::Refused, "it is a symbolic link"};
    }
    if (!S_ISDIR(info.st_mode)) {
        return {FolderTrust::Refused, "it is not a folder"};
    }
    if (info.st_uid != owner) {
        return {FolderTrust::Refused,
                "it belongs to another user (uid " + std::to_string(info.st_uid) + ")"};
    }
    // Tests the group and other bits: 0700 leaves 0 and passes, while 0750 leaves 050 and is
    // refused.
    if ((info.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        return {FolderTrust::Refused,
                std::string("it is accessible to other users (mode ") + mode + ", needs 0700)"};
    }
    return {FolderTrust::Private, {}};
}

bool IsOwnSocket(const struct stat& entry, uid_t owner) {
    return S_ISSOCK(entry.st_mode) && entry.st_uid == owner;
}

}  // namespace zell
