// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/FileHandle.h"

namespace zell {

// The folder that holds the user's lock files: $XDG_RUNTIME_DIR/zellconfig-locks, else
// zellconfig-locks in the user's cache folder ($XDG_CACHE_HOME, else ~/.cache). It is created
// when missing and trusted only when it is the user's own real folder, closed to everybody
// else, and inside a folder of the user's that nobody else may write to: only the user can
// then create, replace or hold a lock file in it.
//
// The open folder, or a closed handle with errno set (EACCES when no trusted folder exists).
FileHandle OpenLockFolder();

}  // namespace zell
