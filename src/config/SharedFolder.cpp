// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/SharedFolder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace zell {

SharedFolder SharedFolder::Of(int folderFd) {
    struct stat folder {};
    // On failure the defaults come back, shared false, so both rules below then allow everything.
    if (::fstat(folderFd, &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        return {};
    }
    // Both bits are needed: mode 1777 counts as shared, while 0777 or 1770 does not.
    return {(folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0, folder.st_uid};
}

bool SharedFolder::MayFollowLinkOf(uid_t linkOwner) const {
    return !shared || linkOwner == ::geteuid() || linkOwner == owner;
}

bool SharedFolder::MayWrite(uid_t fileOwner, nlink_t links) const {
    return !shared || ((fileOwner == ::geteuid() || fileOwner == owner) && links == 1);
}

}  // namespace zell
