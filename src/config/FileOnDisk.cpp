// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/FileOnDisk.h"

#include <sys/stat.h>

namespace zell {

// Takes a comparable snapshot of the file a path names from one stat call; if stat fails, the
// default snapshot with `exists` false is returned.
FileOnDisk FileOnDisk::Of(const std::string& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) {
        return {};
    }
    return {true,
            file.st_dev,
            file.st_ino,
            file.st_size,
            static_cast<std::int64_t>(file.st_mtim.tv_sec),
            file.st_mtim.tv_nsec};
}

}  // namespace zell
