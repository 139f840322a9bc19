// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/HeldDeviceEvents.h"

#include <QObject>

#include "device/DeviceEventHold.h"

namespace zell {

// Asks each event source under the watcher to hold its events, and releases the same sources on
// destruction. The recorded pointers turn null if a source is deleted in between.
HeldDeviceEvents::HeldDeviceEvents(QObject* watcher) {
    if (watcher == nullptr) {
        return;
    }
    for (QObject* source : watcher->findChildren<QObject*>()) {
        // findChildren matches QObject types, so the hold interface is found by a cast.
        if (auto* hold = dynamic_cast<DeviceEventHold*>(source)) {
            hold->HoldEvents();
            held_.emplace_back(source);
        }
    }
}

HeldDeviceEvents::~HeldDeviceEvents() {
    for (const QPointer<QObject>& source : held_) {
        if (!source.isNull()) {
            dynamic_cast<DeviceEventHold*>(source.data())->ReleaseEvents();
        }
    }
}

}  // namespace zell
