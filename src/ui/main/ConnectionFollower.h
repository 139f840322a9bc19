// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <memory>
#include <string>

#include "device/CAudioControllerHid.h"
#include "device/DeviceEvent.h"
#include "protocol/ReadAllSettings.h"

class QObject;

namespace zell {

class AmplifierSearch;
class CDIDoruviDlg;
class HidPlatform;
struct FoundAmplifier;

// What the connection indicator shows while the window follows an amplifier.
enum class ConnectionIndicatorState : std::uint8_t { NotConnected, Connected };

// The main window follows the amplifier: on every device event it opens, keeps, replaces or
// drops its session, and on a new connection reads everything into the window.
class ConnectionFollower {
public:
    ConnectionFollower(CDIDoruviDlg& window, HidPlatform& platform);
    ~ConnectionFollower();
    ConnectionFollower(const ConnectionFollower&) = delete;
    ConnectionFollower& operator=(const ConnectionFollower&) = delete;

    // Takes the device watcher the window registered (null: none). With one, the search for the
    // amplifier runs on its own thread and the window follows its answer when it comes.
    void Watch(std::unique_ptr<QObject> deviceNotification);
    QObject* DeviceNotification() const { return deviceNotification_.get(); }

    // A device arrived or left (any HID device, not only an amplifier). An offline window
    // keeps its file whatever comes and goes. With a device watcher the search for the
    // amplifier runs on its own thread and the window follows its answer when it comes; a
    // session that the event shows gone is dropped at once.
    bool OnDeviceChange(const DeviceEvent& event);
    // Looks for the amplifier the window begins with. With a device watcher the search runs on
    // its own thread and the window connects when it answers, so that a slow or stopped
    // amplifier cannot keep the window from showing, and a question about it comes over the
    // window; without one, the window is connected before it shows.
    void Start();
    // Finds the amplifier on the window's platform (the offline file's own, when offline) and
    // opens, keeps, replaces or drops the session accordingly.
    bool FollowAmplifier(const DeviceEvent& event = DeviceEvent{DeviceEvent::Arrival, {}});
    void DropSession();
    // The window closes: nothing is watched any more, and the session is closed.
    void Stop();

    CAudioControllerHid* Session() const { return session_.get(); }
    const std::string& DevicePath() const { return devicePath_; }
    bool HasUsbInput() const { return hasUsbInput_; }
    bool Connected() const { return connected_; }

    void ShowIndicator(ConnectionIndicatorState state);

private:
    // Opens, keeps, replaces or drops the session for the amplifier a search found.
    void FollowFoundAmplifier(const DeviceEvent& event, const FoundAmplifier& found);
    // Whether the session is dead: its device hung up, or `event` removed its node.
    bool SessionGoneWith(const DeviceEvent& event) const;
    void OnAmplifierSearched(quint64 request, const FoundAmplifier& found);
    HidPlatform& AmplifierPlatform() const;
    bool SearchesOffThread() const;
    void UpdateConnectionState(bool nowConnected);
    // Reads the firmware version, the network option and every setting of a new connection.
    void ReadNewConnection();
    // The reads of a new connection timed out: asks whether to try them again.
    void OfferToRetryConnection(const ReadResult& read);
    void ShowDisconnected();

    CDIDoruviDlg& window_;
    HidPlatform& platform_;
    bool connected_ = false;
    bool hasUsbInput_ = false;
    std::unique_ptr<QObject> deviceNotification_;
    AmplifierSearch* search_ = nullptr;  // a child of deviceNotification_; null without one
    quint64 latestSearch_ = 0;           // the search whose answer the window waits for
    std::string devicePath_;
    std::unique_ptr<CAudioControllerHid> session_;
};

}  // namespace zell
