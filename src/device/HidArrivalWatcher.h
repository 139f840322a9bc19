// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include "device/DeviceEvent.h"

namespace zell {

// HID devices arriving and leaving on Windows: a message-only window registered for the HID
// interface class (RegisterDeviceNotification) receives WM_DEVICECHANGE, which its window
// procedure hands to Qt's native event filters; this filter turns DBT_DEVICEARRIVAL and
// DBT_DEVICEREMOVECOMPLETE into events with the interface's path, the path the search finds the
// device under. Nothing polls: the messages come through the thread's event loop.
class HidArrivalWatcher : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit HidArrivalWatcher(QObject* parent = nullptr);
    ~HidArrivalWatcher() override;

    // Whether the notification could be registered.
    bool IsListening() const { return notification_ != nullptr; }
    // The window the system sends its device messages to.
    void* WindowHandle() const { return window_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void deviceChanged(zell::DeviceEvent event);

private:
    void* window_ = nullptr;        // HWND, message-only
    void* notification_ = nullptr;  // HDEVNOTIFY
};

}  // namespace zell
