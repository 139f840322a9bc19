// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zell {

// Which file a path names and how it was at one moment, so that a program holding the file
// open for a while can tell whether somebody else has written it since: another program that
// saved it (a new file by rename, or the same file rewritten) changes one of these.
struct FileOnDisk {
    bool exists = false;
    // The file's identity: device and inode, or on Windows the volume's serial and the file's
    // index on it.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    // The file `path` (UTF-8) names now, links followed; `exists` false when there is none.
    static FileOnDisk Of(const std::string& path);

    bool operator==(const FileOnDisk& other) const = default;
};

}  // namespace zell
