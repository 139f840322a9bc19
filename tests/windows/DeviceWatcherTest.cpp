// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <vector>

#include "device/HidArrivalWatcher.h"
#include "device/SimPipeNames.h"
#include "device/SimulatorMarkerWatcher.h"
#include "device/Win32.h"
// clang-format off
#include <dbt.h>
// clang-format on

namespace zell {
namespace {

// The event loop the watchers report through; one per process.
QCoreApplication& Application() {
    static int argc = 1;
    static char name[] = "tst_win_devicewatch";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

// Collects a watcher's events, running the event loop until `count` came or 5 s passed.
class Events : public std::vector<DeviceEvent> {
public:
    template <typename Watcher>
    explicit Events(Watcher& watcher) {
        QObject::connect(&watcher, &Watcher::deviceChanged,
                         [this](const DeviceEvent& event) { push_back(event); });
    }
    bool WaitFor(std::size_t count) {
        const QDeadlineTimer deadline(5000);
        while (size() < count && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return size() >= count;
    }
};

// What Windows sends the window when a HID interface comes or goes.
void SendDeviceChange(const HidArrivalWatcher& watcher, WPARAM change, DWORD type,
                      const wchar_t* name) {
    std::vector<std::uint8_t> buffer(sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) +
                                     std::wcslen(name) * sizeof(wchar_t));
    auto* broadcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(buffer.data());
    broadcast->dbcc_size = static_cast<DWORD>(buffer.size());
    broadcast->dbcc_devicetype = type;
    std::wcscpy(broadcast->dbcc_name, name);
    ::SendMessageW(static_cast<HWND>(watcher.WindowHandle()), WM_DEVICECHANGE, change,
                   reinterpret_cast<LPARAM>(broadcast));
}

TEST(HidArrivalWatcherTest, TurnsDeviceMessagesIntoEventsWithTheSearchsPath) {
    Application();
    HidArrivalWatcher watcher;
    ASSERT_TRUE(watcher.IsListening());
    Events events(watcher);
    const wchar_t* path =
        LR"(\\?\HID#VID_1209&PID_10C2#7&1a2b&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})";
    SendDeviceChange(watcher, DBT_DEVICEARRIVAL, DBT_DEVTYP_DEVICEINTERFACE, path);
    SendDeviceChange(watcher, DBT_DEVICEARRIVAL, DBT_DEVTYP_VOLUME, L"X:");  // not a device's
    SendDeviceChange(watcher, DBT_DEVICEQUERYREMOVE, DBT_DEVTYP_DEVICEINTERFACE, path);
    SendDeviceChange(watcher, DBT_DEVICEREMOVECOMPLETE, DBT_DEVTYP_DEVICEINTERFACE, path);
    const std::string expected =
        R"(\\?\hid#vid_1209&pid_10c2#7&1a2b&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})";
    EXPECT_EQ(events, (std::vector<DeviceEvent>{{DeviceEvent::Arrival, expected},
                                                {DeviceEvent::Removal, expected}}));
}

TEST(SimulatorMarkerWatcherTest, ASimulatorsMarkerComingAndGoingIsItsArrivalAndRemoval) {
    Application();
    const std::wstring marker = SimulatorMarkerFolder() + L"\\watch-test.pipe";
    ::DeleteFileW(marker.c_str());
    SimulatorMarkerWatcher watcher;
    ASSERT_TRUE(watcher.IsWatching());
    Events events(watcher);
    const std::string path = "sim:" + SimulatorPipePath("watch-test");

    std::ofstream(std::filesystem::path(marker)) << "";
    ASSERT_TRUE(events.WaitFor(1));
    EXPECT_EQ(events.back(), (DeviceEvent{DeviceEvent::Arrival, path}));

    ::DeleteFileW(marker.c_str());
    ASSERT_TRUE(events.WaitFor(2));
    EXPECT_EQ(events.back(), (DeviceEvent{DeviceEvent::Removal, path}));
}

}  // namespace
}  // namespace zell
