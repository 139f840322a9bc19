// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/SharedFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace zell {
namespace {

constexpr int MAX_LINKS_FOLLOWED = 40;  // as the kernel (ELOOP beyond)

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder that holds `path`, when it is sticky and everyone may write to it.
bool InSharedFolder(const std::string& path, uid_t& folderOwner) {
    struct stat folder {};
    if (::stat(FolderOf(path).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        return false;
    }
    folderOwner = folder.st_uid;
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

bool ReadLink(const std::string& path, std::string& target) {
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        return false;
    }
    target.assign(buffer.data(), static_cast<std::size_t>(length));
    return true;
}

}  // namespace

int RefusedInSharedFolder(const std::string& path) {
    const uid_t user = ::geteuid();
    std::string current = path;
    for (int followed = 0; followed <= MAX_LINKS_FOLLOWED; ++followed) {
        struct stat entry {};
        if (::lstat(current.c_str(), &entry) != 0) {
            return 0;  // nothing there yet: the save creates its own file
        }
        uid_t folderOwner = 0;
        const bool shared = InSharedFolder(current, folderOwner);
        const bool trusted = entry.st_uid == user || entry.st_uid == folderOwner;
        if (shared && !trusted) {
            return EACCES;
        }
        std::string target;
        if (!S_ISLNK(entry.st_mode) || !ReadLink(current, target)) {
            return 0;
        }
        if (!target.starts_with('/')) {
            target.insert(0, FolderOf(current) + '/');
        }
        current = std::move(target);
    }
    return 0;  // the open itself fails on a loop of links
}

}  // namespace zell
