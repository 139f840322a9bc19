// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/DeviceWatcher.h"

#include "device/HidArrivalWatcher.h"
#include "device/SimulatorMarkerWatcher.h"
#include "device/SystemHidPlatform.h"

namespace zell {

// Creates the Windows watchers the chosen backends call for, as children of this object, and
// re-emits their events through a single signal.
DeviceWatcher::DeviceWatcher(QObject* parent) : QObject(parent) {
    qRegisterMetaType<DeviceEvent>();
    const DeviceBackends backends = ChosenDeviceBackends();
    if (backends.hidraw) {
        hidraw_ = new HidArrivalWatcher(this);
        connect(hidraw_, &HidArrivalWatcher::deviceChanged, this, &DeviceWatcher::deviceChanged);
    }
    // Independent of the choice above: both watchers may run, or neither.
    if (backends.simulator) {
        simulators_ = new SimulatorMarkerWatcher(this);
        connect(simulators_, &SimulatorMarkerWatcher::deviceChanged, this,
                &DeviceWatcher::deviceChanged);
    }
}

DeviceWatcher::~DeviceWatcher() = default;

// The child stays in place even when its notification could not be registered, hence the second
// check.
bool DeviceWatcher::WatchesHidraw() const {
    return hidraw_ != nullptr && hidraw_->IsListening();
}

}  // namespace zell
