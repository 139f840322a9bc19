// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

// Whether a folder in a shared place (a runtime directory, /tmp) is this user's own. Simulated
// amplifiers are trusted only there: another local user must not be able to plant a socket that
// poses as an amplifier, replace one, or listen in on what the tool sends. The tool, its device
// watcher and the simulator all decide with this one check.
namespace zell {

enum class FolderTrust {
    Private,  // a real folder of the user's, closed to everybody else
    Missing,  // nothing there (yet): no simulated amplifiers, nothing to complain about
    Refused,  // something else: a link, a file, another user's folder, one others can enter
};

struct FolderCheck {
    FolderTrust trust = FolderTrust::Missing;
    // Why a folder is refused, as the end of a sentence: "it is a symbolic link".
    std::string reason;
};

// Looks at `path` itself with lstat(), never through a link: Private only for a folder owned by
// `owner` that grants group and others nothing.
FolderCheck CheckPrivateFolder(const std::string& path, uid_t owner = ::geteuid());

// Whether a folder entry, as lstat() or fstatat(AT_SYMLINK_NOFOLLOW) saw it, is a socket that
// belongs to `owner`.
bool IsOwnSocket(const struct stat& entry, uid_t owner = ::geteuid());

}  // namespace zell
