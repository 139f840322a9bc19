// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <vector>

#include "device/DeviceEvent.h"
#include "device/DeviceEventHold.h"

namespace zell {

// HID devices arriving and leaving on Windows: a message-only window registered for the HID
// interface class (RegisterDeviceNotification) receives WM_DEVICECHANGE, which its window
// procedure hands to Qt's native event filters; this filter turns DBT_DEVICEARRIVAL and
// DBT_DEVICEREMOVECOMPLETE into events with the interface's path, the path the search finds the
// device under. Nothing polls: the messages come through the thread's event loop. While held,
// the events are kept in their order and delivered after the last release.
class HidArrivalWatcher : public QObject,
                          public QAbstractNativeEventFilter,
                          public DeviceEventHold {
    Q_OBJECT

public:
    explicit HidArrivalWatcher(QObject* parent = nullptr);
    ~HidArrivalWatcher() override;

    // Whether the notification could be registered.
    bool IsListening() const { return notification_ != nullptr; }
    // The window the system sends its device messages to.
    void* WindowHandle() const { return window_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    void HoldEvents() override;
    void ReleaseEvents() override;

signals:
    void deviceChanged(zell::DeviceEvent event);

private:
    void DeliverHeld();

    int holds_ = 0;
    std::vector<DeviceEvent> held_;  // in the order they came
    void* window_ = nullptr;         // HWND, message-only
    void* notification_ = nullptr;   // HDEVNOTIFY
};

}  // namespace zell
