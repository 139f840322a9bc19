// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileSystemWatcher>
#include <QObject>

#include <set>
#include <string>

#include "device/DeviceEvent.h"
#include "device/DeviceEventHold.h"

namespace zell {

// Simulated amplifiers appearing and disappearing on Windows: each serving simulator holds a
// marker file in the user's own folder (SimPipeNames.h), which goes when the simulator does.
// Markers already there when the watcher starts are where things stand, not arrivals. While
// held, a change of the folder is only noted; after the last release the folder is compared
// with what was last told, so a simulator that came and went meanwhile is no event at all.
class SimulatorMarkerWatcher : public QObject, public DeviceEventHold {
    Q_OBJECT

public:
    explicit SimulatorMarkerWatcher(QObject* parent = nullptr);

    // Whether the marker folder is watched.
    bool IsWatching() const { return !watcher_.directories().isEmpty(); }

    void HoldEvents() override;
    void ReleaseEvents() override;

signals:
    void deviceChanged(zell::DeviceEvent event);

private:
    void OnFolderChanged();

    int holds_ = 0;
    bool changedWhileHeld_ = false;
    QFileSystemWatcher watcher_;
    std::set<std::string> names_;  // the simulators marked now
};

}  // namespace zell
