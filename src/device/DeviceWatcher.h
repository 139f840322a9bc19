// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "device/DeviceEvent.h"

namespace zell {

class HidrawMonitor;
class SimulatorDirectoryWatcher;

// Tells the thread that creates it (the window's) when a device the search could find arrives
// or leaves: hidraw nodes through udev, simulated amplifiers through the simulator directory
// (SimulatorDirectory()). ZELL_DEVICE_BACKEND=hidraw watches only the first, =sim only the
// second, as the search itself does. Events come from the event loop; no timer runs.
class DeviceWatcher : public QObject {
    Q_OBJECT

public:
    explicit DeviceWatcher(QObject* parent = nullptr);
    ~DeviceWatcher() override;

    // Whether hidraw nodes are watched (not excluded, and a udev monitor could be set up).
    bool WatchesHidraw() const;
    // Whether the simulator directory is watched.
    bool WatchesSimulators() const { return simulators_ != nullptr; }

signals:
    void deviceChanged(zell::DeviceEvent event);

private:
    HidrawMonitor* hidraw_ = nullptr;                  // child; null when not watched
    SimulatorDirectoryWatcher* simulators_ = nullptr;  // child; null when not watched
};

}  // namespace zell
