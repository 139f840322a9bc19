// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileSystemWatcher>
#include <QObject>

#include <set>
#include <string>

#include "device/DeviceEvent.h"

namespace zell {

// Simulated amplifiers appearing and disappearing on Windows: each serving simulator holds a
// marker file in the user's own folder (SimPipeNames.h), which goes when the simulator does.
// Markers already there when the watcher starts are where things stand, not arrivals.
class SimulatorMarkerWatcher : public QObject {
    Q_OBJECT

public:
    explicit SimulatorMarkerWatcher(QObject* parent = nullptr);

    // Whether the marker folder is watched.
    bool IsWatching() const { return !watcher_.directories().isEmpty(); }

signals:
    void deviceChanged(zell::DeviceEvent event);

private:
    void OnFolderChanged();

    QFileSystemWatcher watcher_;
    std::set<std::string> names_;  // the simulators marked now
};

}  // namespace zell
