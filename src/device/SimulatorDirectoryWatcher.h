// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <QFileSystemWatcher>
#include <QObject>

#include <map>
#include <string>

#include "device/DeviceEvent.h"

namespace zell {

// Simulated amplifiers appearing and disappearing in the simulator directory: a Unix socket of
// the user's named "*.sock" there is one amplifier (other files, and sockets named otherwise or
// owned by someone else, are not), and only while the folder is the user's private one.
// Sockets already there when the watcher starts are where things stand, not arrivals. A
// directory that does not exist yet is waited for by watching the nearest folder above it.
class SimulatorDirectoryWatcher : public QObject {
    Q_OBJECT

public:
    explicit SimulatorDirectoryWatcher(std::string directory, QObject* parent = nullptr);

signals:
    void deviceChanged(zell::DeviceEvent event);

private:
    using SocketSet = std::map<std::string, ino_t>;  // socket name -> inode

    void OnDirectoryChanged();
    void WatchNearestFolder();
    SocketSet ScanSockets() const;

    std::string directory_;
    // A child, so that what the watcher listens on is found under it: the window holds device
    // events back while a load runs by disabling the socket notifiers under its watcher.
    QFileSystemWatcher watcher_;
    SocketSet sockets_;
};

}  // namespace zell
