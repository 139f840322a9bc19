// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampsim/SimDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zell::sim {

bool PrepareSimulatorDirectory(const std::string& directory, std::string& error) {
    if (directory.empty()) {
        error = "no simulator directory";
        return false;
    }
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + directory + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::lstat(directory.c_str(), &info) != 0) {
        error = "cannot examine " + directory + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = "refusing to use " + directory + ": not a directory";
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        error = "refusing to use " + directory + ": owned by another user";
        return false;
    }
    if ((info.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        error = "refusing to use " + directory + ": accessible to other users (mode " + mode +
                ", needs 0700)";
        return false;
    }
    return true;
}

}  // namespace zell::sim
