// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

namespace zell {

// A sticky folder that everyone may write to (/tmp, /var/tmp) is shared with every other user
// of the machine. A link or a file that one of them planted there must neither take a save
// somewhere else nor receive the configuration: a link there is followed only when it belongs
// to the user or to the folder's owner, and a file there is written only when it belongs to one
// of them and has no other name. The kernel applies a similar rule when fs.protected_symlinks
// and fs.protected_regular are on; this holds it where they are off.
//
// Everything is judged on descriptors (the folder opened once, the entry as opened), never on a
// name looked up a second time, so that nobody can swap an entry between the check and the use.
struct SharedFolder {
    bool shared = false;  // sticky and writable by everyone
    uid_t owner = 0;

    // What the folder open at `folderFd` is; not shared when it cannot be examined.
    static SharedFolder Of(int folderFd);

    // Whether a link owned by `linkOwner` in this folder may be followed.
    bool MayFollowLinkOf(uid_t linkOwner) const;
    // Whether a save may write the file it opened in this folder, as fstat() describes it.
    // A second name (a hard link) could stand for a file of the user's anywhere else.
    bool MayWrite(uid_t fileOwner, nlink_t links) const;
};

}  // namespace zell
