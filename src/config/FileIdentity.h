// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "device/UniqueHandle.h"

// How Windows tells files apart, for the Windows forms of the configuration file steps: the
// volume's serial number and the file's index on it stand where a device and an inode stand on
// Linux.
namespace zell {

struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::uint32_t links = 0;
    std::uint32_t attributes = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;  // since 1601, as Windows counts
    std::int64_t modifiedNanoseconds = 0;

    bool SameFile(const FileIdentity& other) const {
        return volume == other.volume && index == other.index;
    }
};

// What the open file `file` is; false with the system's error left by the call.
bool IdentifyFile(HANDLE file, FileIdentity& identity);

// Opens `path` only to look at it: no right to its content, links followed, a folder too, and
// nobody else's use of the file shut out.
UniqueHandle OpenToLookAt(const std::wstring& path);

// Whether `path` names a device rather than a file ("NUL", "COM1", "\\.\pipe\name", ...):
// opening one can do something by itself, so it is refused before any open.
bool NamesDevice(const std::wstring& path);

}  // namespace zell
