// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampsim/SimDirectory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "device/PrivateFolder.h"

namespace zell::sim {
namespace {

// mkdir -p with mode 0700 for every folder it creates.
bool MakeFolders(const std::string& directory, std::string& error) {
    // Starts at 1 to step over the leading slash of an absolute path. /run/user/x gives /run, then
    // /run/user, and at npos the whole path, after which the loop returns.
    for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        const std::string folder = directory.substr(0, slash);
        // EEXIST is no failure, but it also comes when the name belongs to a plain file; the check
        // in PrepareSimulatorDirectory decides about that.
        if (!folder.empty() && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + folder + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}

}  // namespace

bool PrepareSimulatorDirectory(const std::string& directory, std::string& error) {
    if (directory.empty()) {
        error = "no simulator directory (set ZELL_SIM_DIR, XDG_RUNTIME_DIR or HOME)";
        return false;
    }
    if (!MakeFolders(directory, error)) {
        return false;
    }
    // Needed even after MakeFolders succeeds, because mkdir leaves the mode and owner of a folder
    // that already exists as they are.
    const FolderCheck check = CheckPrivateFolder(directory);
    if (check.trust != FolderTrust::Private) {
        error = "refusing to use " + directory + ": " +
                (check.trust == FolderTrust::Missing ? "it does not exist" : check.reason);
        return false;
    }
    return true;
}

}  // namespace zell::sim
