// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeviceWatcher.h"

#include "HidrawMonitor.h"
#include "SimulatorDirectoryWatcher.h"
#include "SystemHidPlatform.h"

namespace zell {

DeviceWatcher::DeviceWatcher(QObject* parent) : QObject(parent) {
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

bool DeviceWatcher::WatchesHidraw() const {
    return hidraw_ != nullptr && hidraw_->IsListening();
}

}  // namespace zell
