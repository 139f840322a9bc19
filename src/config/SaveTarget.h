// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>

#include "config/FileError.h"
#include "config/FileHandle.h"

namespace zell {

// The file a save writes, opened for writing the way `cat new > FILE` would open it (links
// followed, the new file created if there is none) but without emptying it, before anything
// is read from the amplifier: the kernel, not the tool, decides whether the user may write it.
//
// Links are followed by the tool one at a time, each opened relative to the folder that holds
// it, and the file is known from then on by that folder's descriptor and its name there: a
// folder swapped on the way afterwards cannot send the new file or its rename elsewhere.
struct SaveTarget {
    FileHandle handle;
    // The folder that holds the opened file (links resolved), and the file's name in it.
    FileHandle folder;
    std::string name;
    // The open created the file (there was none, or a link named a file that did not exist).
    bool created = false;
    // Whether a new file may take its place by a rename without taking it from its owner or
    // splitting its names: the user's own file with one name. Otherwise (and when no new file
    // can be made beside it) it is written in place.
    bool replaceable = false;
    // Whether it may be written in place when it cannot be replaced (not in a shared folder).
    bool writableInPlace = true;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;  // permission bits the saved file ends up with
    dev_t device = 0;
    ino_t inode = 0;

    // Whether the folder still holds the opened file under its name.
    bool StillInFolder() const;
};

// Opens the target of a save; false with `error` when the system refuses it, when it is a
// folder, a FIFO or a device, or when another user planted it in a shared folder.
bool OpenSaveTarget(const std::string& path, const std::string& shownPath, SaveTarget& target,
                    FileError& error);

// Removes the file again when the open created it (a failed save leaves no file behind).
void RemoveIfCreated(const SaveTarget& target);

}  // namespace zell
