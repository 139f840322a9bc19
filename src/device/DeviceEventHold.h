// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zell {

// Something under the device watcher on Windows whose events can be held back and delivered
// later (HeldDeviceEvents). On Linux the kernel keeps what arrives while a socket notifier is
// disabled; on Windows device messages are sent to the watcher's window at once and the marker
// folder's changes come from Qt's own watcher thread, so each source keeps its events itself.
//
// Holds nest: events flow again when every Hold has had its Release. What was held is delivered
// from the event loop after the last Release, never from within it.
class DeviceEventHold {
public:
    virtual void HoldEvents() = 0;
    virtual void ReleaseEvents() = 0;

protected:
    DeviceEventHold() = default;
    ~DeviceEventHold() = default;
    DeviceEventHold(const DeviceEventHold&) = default;
    DeviceEventHold& operator=(const DeviceEventHold&) = default;
};

}  // namespace zell
