// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <optional>
#include <string_view>

#include "device/DeviceEvent.h"
#include "device/UdevPtr.h"

class QSocketNotifier;

namespace zell {

// The udev event source to listen to: "udev" (events after udevd has set up the node and its
// permissions) when udevd runs, else "kernel", so that machines without udevd (containers,
// minimal systems) still hear about devices.
const char* UdevEventSource();

// The event a udev action on a hidraw node stands for: "add" arrives, "remove" leaves; other
// actions ("change", "bind", ...) and events without a device node stand for nothing.
std::optional<DeviceEvent> DeviceEventFromUdev(std::string_view action, const char* devnode);

// Hidraw nodes appearing and disappearing, from a udev monitor whose socket the event loop
// watches; nothing runs while nothing happens.
class HidrawMonitor : public QObject {
    Q_OBJECT

public:
    explicit HidrawMonitor(QObject* parent = nullptr);
    ~HidrawMonitor() override;

    // False when no udev monitor could be set up; the monitor then reports nothing.
    bool IsListening() const { return monitor_ != nullptr; }

signals:
    void deviceChanged(zell::DeviceEvent event);

private:
    void ReceiveEvents();

    UdevPtr context_;
    UdevMonitorPtr monitor_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zell
