// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/DeviceWatcher.h"

#include "device/HidrawMonitor.h"
#include "device/SimulatorDirectoryWatcher.h"
#include "device/SystemHidPlatform.h"

namespace zell {

// Builds the watchers that the chosen backends ask for and passes their signals on as its own, so
// listeners connect to one object.
DeviceWatcher::DeviceWatcher(QObject* parent) : QObject(parent) {
    // Run-time registration lets a queued connection carry the event.
    qRegisterMetaType<DeviceEvent>();
    const DeviceBackends backends = ChosenDeviceBackends();
    if (backends.hidraw) {
        hidraw_ = new HidrawMonitor(this);
        connect(hidraw_, &HidrawMonitor::deviceChanged, this, &DeviceWatcher::deviceChanged);
    }
    if (backends.simulator) {
        simulators_ = new SimulatorDirectoryWatcher(SimulatorDirectory(), this);
        connect(simulators_, &SimulatorDirectoryWatcher::deviceChanged, this,
                &DeviceWatcher::deviceChanged);
    }
}

DeviceWatcher::~DeviceWatcher() = default;

// The monitor can exist without listening, so a non-null pointer alone does not prove that events
// will come.
bool DeviceWatcher::WatchesHidraw() const {
    return hidraw_ != nullptr && hidraw_->IsListening();
}

}  // namespace zell
