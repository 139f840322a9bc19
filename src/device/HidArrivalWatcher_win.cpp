// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/HidArrivalWatcher.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMetaObject>

#include "device/WideText.h"
#include "device/Win32.h"
// clang-format off
#include <dbt.h>
// mingw's hidsdi.h declares its functions without C linkage.
extern "C" {
#include <hidsdi.h>
}
// clang-format on

namespace zell {
namespace {

constexpr wchar_t WINDOW_CLASS[] = L"ZellConfigDeviceArrivals";

// Device messages are sent to the window, not posted, so Qt's event loop never sees them on its
// own: the window procedure gives each to the native event filters, then to Windows.
LRESULT CALLBACK ForwardToFilters(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DEVICECHANGE) {
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
            dispatcher != nullptr) {
            MSG msg{window, message, wParam, lParam, 0, {}};
            qintptr result = 0;
            if (dispatcher->filterNativeEvent(QByteArrayLiteral("windows_generic_MSG"), &msg,
                                              &result)) {
                return static_cast<LRESULT>(result);
            }
        }
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// The path as the search spells it: Windows device paths are case-blind, and the notification
// may spell the same path in capitals.
std::string DevicePathOf(const wchar_t* name) {
    std::string path = Utf8FromWide(name);
    for (char& c : path) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return path;
}

HWND CreateMessageWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ForwardToFilters;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = WINDOW_CLASS;
    ::RegisterClassExW(&windowClass);  // fails harmlessly when a second watcher registers it again
    return ::CreateWindowExW(0, WINDOW_CLASS, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             windowClass.hInstance, nullptr);
}

}  // namespace

HidArrivalWatcher::HidArrivalWatcher(QObject* parent) : QObject(parent) {
    HWND window = CreateMessageWindow();
    if (window == nullptr) {
        return;
    }
    window_ = window;
    DEV_BROADCAST_DEVICEINTERFACE_W filter{};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    ::HidD_GetHidGuid(&filter.dbcc_classguid);
    notification_ = ::RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

HidArrivalWatcher::~HidArrivalWatcher() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    if (notification_ != nullptr) {
        ::UnregisterDeviceNotification(static_cast<HDEVNOTIFY>(notification_));
    }
    if (window_ != nullptr) {
        ::DestroyWindow(static_cast<HWND>(window_));
    }
}

bool HidArrivalWatcher::nativeEventFilter(const QByteArray& eventType, void* message,
                                          qintptr* /*result*/) {
    if (eventType != "windows_generic_MSG") {
        return false;
    }
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->hwnd != window_ || msg->message != WM_DEVICECHANGE ||
        (msg->wParam != DBT_DEVICEARRIVAL && msg->wParam != DBT_DEVICEREMOVECOMPLETE)) {
        return false;
    }
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(msg->lParam);
    if (header == nullptr || header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE) {
        return false;
    }
    const auto* device = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(header);
    const DeviceEvent::Kind kind =
        msg->wParam == DBT_DEVICEARRIVAL ? DeviceEvent::Arrival : DeviceEvent::Removal;
    const DeviceEvent event{kind, DevicePathOf(device->dbcc_name)};
    if (holds_ > 0) {
        held_.push_back(event);
    } else {
        emit deviceChanged(event);
    }
    return false;  // other filters and Windows see it too
}

void HidArrivalWatcher::HoldEvents() {
    ++holds_;
}

void HidArrivalWatcher::ReleaseEvents() {
    if (holds_ > 0 && --holds_ == 0 && !held_.empty()) {
        QMetaObject::invokeMethod(this, &HidArrivalWatcher::DeliverHeld, Qt::QueuedConnection);
    }
}

void HidArrivalWatcher::DeliverHeld() {
    std::vector<DeviceEvent> events;
    events.swap(held_);
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (holds_ > 0) {  // held again by a slot of the event before: keep the rest
            held_.insert(held_.begin(), events.begin() + static_cast<std::ptrdiff_t>(i),
                         events.end());
            return;
        }
        emit deviceChanged(events[i]);
    }
}

}  // namespace zell
