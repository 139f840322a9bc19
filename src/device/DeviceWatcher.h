// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "device/DeviceEvent.h"

namespace zell {

class HidrawMonitor;
class SimulatorDirectoryWatcher;
class HidArrivalWatcher;
class SimulatorMarkerWatcher;

// Tells the thread that creates it (the window's) when a device the search could find arrives
// or leaves: hidraw nodes through udev, simulated amplifiers through the simulator directory
// (SimulatorDirectory()). On Windows: HID interfaces through WM_DEVICECHANGE
// (HidArrivalWatcher.h), simulated amplifiers through their marker files (SimPipeNames.h).
// ZELL_DEVICE_BACKEND=hidraw watches only the first, =sim only the
// second, as the search itself does. Events come from the event loop; no timer runs.
class DeviceWatcher : public QObject {
    Q_OBJECT

public:
    explicit DeviceWatcher(QObject* parent = nullptr);
    ~DeviceWatcher() override;

    // Whether hidraw nodes (on Windows HID interfaces) are watched: not excluded, and a udev
    // monitor (a device notification) could be set up.
    bool WatchesHidraw() const;
    // Whether the simulator directory is watched.
    bool WatchesSimulators() const { return simulators_ != nullptr; }

signals:
    void deviceChanged(zell::DeviceEvent event);

private:
#ifdef _WIN32
    HidArrivalWatcher* hidraw_ = nullptr;           // child; null when not watched
    SimulatorMarkerWatcher* simulators_ = nullptr;  // child; null when not watched
#else
    HidrawMonitor* hidraw_ = nullptr;                  // child; null when not watched
    SimulatorDirectoryWatcher* simulators_ = nullptr;  // child; null when not watched
#endif
};

}  // namespace zell
