// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QSocketNotifier>
#include <vector>

class QObject;

namespace zell {

// Holds back the device arrival and removal that a watcher delivers, for as long as this lives,
// while the event loop still runs for the window that shows the operation's progress. Every
// socket notifier under the watcher (its udev monitor, the inotify watch of the simulator
// folder) is disabled: what arrives meanwhile waits in the kernel and is delivered once they
// are enabled again. Excluding socket notifiers from the event loop would not do: the glib
// event dispatcher runs them regardless. On Windows every source under the watcher that can
// hold its events (DeviceEventHold) keeps them until this ends.
class HeldDeviceEvents {
public:
    // `watcher` may be null: nothing is held then.
    explicit HeldDeviceEvents(QObject* watcher);
    ~HeldDeviceEvents();
    HeldDeviceEvents(const HeldDeviceEvents&) = delete;
    HeldDeviceEvents& operator=(const HeldDeviceEvents&) = delete;

private:
#ifdef _WIN32
    std::vector<QPointer<QObject>> held_;
#else
    std::vector<QPointer<QSocketNotifier>> held_;
#endif
};

}  // namespace zell
