// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/HidrawMonitor.h"

#include <unistd.h>

#include <QPointer>
#include <QSocketNotifier>

namespace zell {

const char* UdevEventSource() {
    return access("/run/udev/control", F_OK) == 0 ? "udev" : "kernel";
}

std::optional<DeviceEvent> DeviceEventFromUdev(std::string_view action, const char* devnode) {
    if (devnode == nullptr || *devnode == '\0') {
        return std::nullopt;
    }
    if (action == "add") {
        return DeviceEvent{DeviceEvent::Arrival, devnode};
    }
    if (action == "remove") {
        return DeviceEvent{DeviceEvent::Removal, devnode};
    }
    return std::nullopt;
}

HidrawMonitor::HidrawMonitor(QObject* parent) : QObject(parent), context_(udev_new()) {
    if (!context_) {
        return;
    }
    UdevMonitorPtr monitor(udev_monitor_new_from_netlink(context_.get(), UdevEventSource()));
    if (!monitor ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor.get(), "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor.get()) < 0) {
        return;
    }
    monitor_ = std::move(monitor);
    notifier_ =
        new QSocketNotifier(udev_monitor_get_fd(monitor_.get()), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &HidrawMonitor::ReceiveEvents);
}

HidrawMonitor::~HidrawMonitor() {
    // The notifier must let go of the socket before the monitor closes it.
    delete notifier_;
}

void HidrawMonitor::ReceiveEvents() {
    // The socket does not block: take every event that is waiting, then return to the loop. A
    // receiver may delete this monitor while it handles an event; then nothing more is read.
    const QPointer<HidrawMonitor> alive(this);
    while (!alive.isNull()) {
        const UdevDevicePtr device(udev_monitor_receive_device(monitor_.get()));
        if (!device) {
            return;
        }
        const char* action = udev_device_get_action(device.get());
        const auto event = DeviceEventFromUdev(action != nullptr ? action : "",
                                               udev_device_get_devnode(device.get()));
        if (event) {
            emit deviceChanged(*event);
        }
    }
}

}  // namespace zell
