// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/SimulatorDirectoryWatcher.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QPointer>
#include <QString>

#include <filesystem>
#include <memory>
#include <vector>

#include "device/PrivateFolder.h"
#include "device/SimulatorPaths.h"

namespace zell {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// The directory itself when it exists, else the nearest folder above it that does.
std::string NearestExistingFolder(const std::string& directory) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(directory, error);
    if (error) {
        return {};
    }
    while (!std::filesystem::is_directory(folder, error) && folder.has_relative_path()) {
        folder = folder.parent_path();
    }
    return folder.string();
}

}  // namespace

SimulatorDirectoryWatcher::SimulatorDirectoryWatcher(std::string directory, QObject* parent)
    : QObject(parent), directory_(std::move(directory)), watcher_(this) {
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
            &SimulatorDirectoryWatcher::OnDirectoryChanged);
    WatchNearestFolder();
    sockets_ = ScanSockets();
}

void SimulatorDirectoryWatcher::WatchNearestFolder() {
    const QString folder = QString::fromStdString(NearestExistingFolder(directory_));
    if (watcher_.directories() == QStringList{folder}) {
        return;
    }
    if (const QStringList watched = watcher_.directories(); !watched.isEmpty()) {
        watcher_.removePaths(watched);
    }
    if (!folder.isEmpty()) {
        watcher_.addPath(folder);
    }
}

SimulatorDirectoryWatcher::SocketSet SimulatorDirectoryWatcher::ScanSockets() const {
    SocketSet sockets;
    // The search finds nothing in a folder it does not trust; neither does the watcher.
    if (CheckPrivateFolder(directory_).trust != FolderTrust::Private) {
        return sockets;
    }
    const std::unique_ptr<DIR, DirCloser> dir(opendir(directory_.c_str()));
    if (!dir) {
        return sockets;
    }
    while (const dirent* entry = readdir(dir.get())) {
        struct stat status {};
        if (IsSimulatorSocketName(entry->d_name) &&
            fstatat(dirfd(dir.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            IsOwnSocket(status)) {
            sockets.emplace(entry->d_name, status.st_ino);
        }
    }
    return sockets;
}

void SimulatorDirectoryWatcher::OnDirectoryChanged() {
    // The directory may have appeared or gone; a socket scan after re-aiming misses nothing.
    WatchNearestFolder();
    SocketSet now = ScanSockets();
    std::vector<DeviceEvent> events;
    // A socket replaced under the same name (a new inode) is a new amplifier: removal first.
    for (const auto& [name, inode] : sockets_) {
        const auto found = now.find(name);
        if (found == now.end() || found->second != inode) {
            events.push_back({DeviceEvent::Removal, SimulatorDevicePath(directory_, name)});
        }
    }
    for (const auto& [name, inode] : now) {
        const auto found = sockets_.find(name);
        if (found == sockets_.end() || found->second != inode) {
            events.push_back({DeviceEvent::Arrival, SimulatorDevicePath(directory_, name)});
        }
    }
    sockets_ = std::move(now);
    const QPointer<SimulatorDirectoryWatcher> alive(this);
    for (const DeviceEvent& event : events) {
        if (alive.isNull()) {
            return;
        }
        emit deviceChanged(event);
    }
}

}  // namespace zell
