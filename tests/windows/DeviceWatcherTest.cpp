// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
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

// The event loop the watchers report through; one per process, shared with the search tests.
void Application() {
    // QCoreApplication keeps references to argc and argv, so both must live as long as it does.
    static int argc = 1;
    static char name[] = "tst_win_devicewatch";
    static char* argv[] = {name, nullptr};
    // Qt allows one application object per process, and another test may already have made it.
    if (QCoreApplication::instance() == nullptr) {
        static const auto application = std::make_unique<QCoreApplication>(argc, argv);
    }
}

// Collects a watcher's events, running the event loop until `count` came or 5 s passed.
class Events : public std::vector<DeviceEvent> {
public:
    template <typename Watcher>
    explicit Events(Watcher& watcher) {
        // The lambda keeps this object's address, so an Events must not be copied or moved while
        // its watcher can emit. Without a receiver object the connection is direct: the event is
        // stored before the emitting call returns.
        QObject::connect(&watcher, &Watcher::deviceChanged,
                         [this](const DeviceEvent& event) { push_back(event); });
    }
    bool WaitFor(std::size_t count) {
        const QDeadlineTimer deadline(5000);
        while (size() < count && !deadline.hasExpired()) {
            // Returns as soon as nothing is pending, so the loop polls until the count or the
            // deadline is reached.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        // The count is a total since construction, not since the last call. More events than asked
        // for also pass, so tests compare the contents themselves.
        return size() >= count;
    }
};

// What Windows sends the window when a HID interface comes or goes.
void SendDeviceChange(const HidArrivalWatcher& watcher, WPARAM change, DWORD type,
                      const wchar_t* name) {
    // The structure already holds one character of the name, which makes room for the terminator.
    // For "X:" two characters, 4 bytes, are added. The vector's zeros fill the fields not set
    // below.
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
    // A query only asks whether the device may go; it is still there, so no event is expected.
    SendDeviceChange(watcher, DBT_DEVICEQUERYREMOVE, DBT_DEVTYP_DEVICEINTERFACE, path);
    SendDeviceChange(watcher, DBT_DEVICEREMOVECOMPLETE, DBT_DEVTYP_DEVICEINTERFACE, path);
    const std::string expected =
        R"(\\?\hid#vid_1209&pid_10c2#7&1a2b&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})";
    // No WaitFor is needed: SendMessageW returns only after the window has handled the message. Of
    // the four messages two count, with the path in lower case although it was sent in mixed case.
    EXPECT_EQ(events, (std::vector<DeviceEvent>{{DeviceEvent::Arrival, expected},
                                                {DeviceEvent::Removal, expected}}));
}

TEST(SimulatorMarkerWatcherTest, ASimulatorsMarkerComingAndGoingIsItsArrivalAndRemoval) {
    Application();
    const std::wstring marker = SimulatorMarkerFolder() + L"\\watch-test.pipe";
    ::DeleteFileW(marker.c_str());
    // Made after any leftover marker is deleted, so that the file created below is a change to it.
    SimulatorMarkerWatcher watcher;
    ASSERT_TRUE(watcher.IsWatching());
    Events events(watcher);
    const std::string path = "sim:" + SimulatorPipePath("watch-test");

    // The temporary stream closes the file at the end of the statement, so the deletion below
    // doesn't meet an open handle.
    std::ofstream(std::filesystem::path(marker)) << "";
    ASSERT_TRUE(events.WaitFor(1));
    EXPECT_EQ(events.back(), (DeviceEvent{DeviceEvent::Arrival, path}));

    ::DeleteFileW(marker.c_str());
    // Two in total: the arrival already collected and the removal.
    ASSERT_TRUE(events.WaitFor(2));
    EXPECT_EQ(events.back(), (DeviceEvent{DeviceEvent::Removal, path}));
}

// Runs the event loop for a while, so that whatever a held source might leak has its chance.
void Settle(int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    // Unlike WaitFor this never stops early, because the absence of an event can only be shown by
    // letting the time pass.
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

TEST(HidArrivalWatcherTest, HeldEventsComeAfterTheLastReleaseInTheirOrder) {
    Application();
    HidArrivalWatcher watcher;
    ASSERT_TRUE(watcher.IsListening());
    Events events(watcher);
    const wchar_t* path = LR"(\\?\HID#VID_1209&PID_10C2#1#{4d1e55b2-f16f-11cf-88cb-001111000030})";
    watcher.HoldEvents();
    watcher.HoldEvents();  // holds nest: a load inside a busy wait
    SendDeviceChange(watcher, DBT_DEVICEARRIVAL, DBT_DEVTYP_DEVICEINTERFACE, path);
    SendDeviceChange(watcher, DBT_DEVICEREMOVECOMPLETE, DBT_DEVTYP_DEVICEINTERFACE, path);
    // Two holds less one release leaves one, so nothing may come out yet.
    watcher.ReleaseEvents();
    Settle(200);
    EXPECT_TRUE(events.empty());
    watcher.ReleaseEvents();
    EXPECT_TRUE(events.empty()) << "delivered from the event loop, not within the release";
    // Both events are kept although they cancel out, unlike the marker watcher's, which compares
    // only the state before and after.
    ASSERT_TRUE(events.WaitFor(2));
    EXPECT_EQ(events[0].kind, DeviceEvent::Arrival);
    EXPECT_EQ(events[1].kind, DeviceEvent::Removal);
}

TEST(SimulatorMarkerWatcherTest, HeldChangesAreComparedAfterTheRelease) {
    Application();
    const std::wstring stays = SimulatorMarkerFolder() + L"\\held-stays.pipe";
    const std::wstring passes = SimulatorMarkerFolder() + L"\\held-passes.pipe";
    ::DeleteFileW(stays.c_str());
    ::DeleteFileW(passes.c_str());
    SimulatorMarkerWatcher watcher;
    ASSERT_TRUE(watcher.IsWatching());
    Events events(watcher);

    watcher.HoldEvents();
    std::ofstream(std::filesystem::path(stays)) << "";
    std::ofstream(std::filesystem::path(passes)) << "";
    // Gives the watcher time to notice both files while the second still exists, so an arrival
    // that slipped through the hold would be caught below.
    Settle(500);
    ::DeleteFileW(passes.c_str());
    Settle(500);
    EXPECT_TRUE(events.empty());
    watcher.ReleaseEvents();
    ASSERT_TRUE(events.WaitFor(1));
    // WaitFor returns at the first event, so a wrong second one needs this extra time to show up
    // before the comparison.
    Settle(200);
    // The simulator that came and went while held is no event at all.
    EXPECT_EQ(events, (std::vector<DeviceEvent>{
                          {DeviceEvent::Arrival, "sim:" + SimulatorPipePath("held-stays")}}));
    ::DeleteFileW(stays.c_str());
}

}  // namespace
}  // namespace zell
