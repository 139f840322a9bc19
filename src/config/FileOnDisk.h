// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace zell {

// Which file a path names and how it was at one moment, so that a program holding the file
// open for a while can tell whether somebody else has written it since: another program that
// saved it (a new file by rename, or the same file rewritten) changes one of these.
struct FileOnDisk {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    // The file `path` names now, links followed; `exists` false when there is none.
    static FileOnDisk Of(const std::string& path);

    bool operator==(const FileOnDisk& other) const = default;
};

}  // namespace zell
