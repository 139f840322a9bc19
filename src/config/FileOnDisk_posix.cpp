// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/FileOnDisk.h"

#include <sys/stat.h>

namespace zell {

// Builds the snapshot from one stat call, casting the system's own field types to the fixed widths
// compared later; any stat failure, not just a missing file, gives `exists` false.
FileOnDisk FileOnDisk::Of(const std::string& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) {
        return {};
    }
    return {true,
            static_cast<std::uint64_t>(file.st_dev),
            static_cast<std::uint64_t>(file.st_ino),
            static_cast<std::int64_t>(file.st_size),
            static_cast<std::int64_t>(file.st_mtim.tv_sec),
            static_cast<std::int64_t>(file.st_mtim.tv_nsec)};
}

}  // namespace zell
