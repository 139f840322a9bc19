// SPDX-License-Identifier: GPL-3.0-or-later
// The main window follows the amplifier: it opens, keeps, replaces or drops its session on every
// device event and switches between the connected and the disconnected appearance.
#include "ui/main/ConnectionFollower.h"

#include <QCoreApplication>
#include <QObject>

#include <chrono>

#include "device/AmplifierSearch.h"
#include "device/ErrorCodes.h"
#include "device/FindHidDevice.h"
#include "offline/OfflineAmplifier.h"
#include "protocol/Channels.h"
#include "protocol/ConnectionReads.h"
#include "protocol/Records.h"
#include "res/ControlIds.h"
#include "ui/access/Announcement.h"
#include "ui/controls/Prompter.h"
#include "ui/controls/ValueEdit.h"
#include "ui/main/CDIDoruviDlg.h"
#include "ui/main/ConnectionIndicator.h"
#include "ui/main/EditingSurface.h"
#include "ui/main/OfflineDocument.h"
#include "ui/main/WindowCaption.h"

namespace zell {
namespace {

// The indicator's colour for each state, and what the colour says for whoever does not see it.
// The short words go inside the box, after its "USB Connected:" label.
struct IndicatorLook {
    ConnectionIndicatorState state;
    QColor colour;
    const char* words;
    const char* shortWords;
};
const IndicatorLook INDICATOR_LOOKS[] = {
    {ConnectionIndicatorState::NotConnected, QColor(255, 0, 0),
     QT_TRANSLATE_NOOP("zell::CDIDoruviDlg", "Not connected"),
     QT_TRANSLATE_NOOP("zell::CDIDoruviDlg", "No")},
    {ConnectionIndicatorState::Connected, QColor(0, 255, 0),
     QT_TRANSLATE_NOOP("zell::CDIDoruviDlg", "Connected"),
     QT_TRANSLATE_NOOP("zell::CDIDoruviDlg", "Yes")},
};

// The connection's reads have just filled every control: a screen reader is still busy with
// their changes (on a busy machine Orca takes seconds for them, and drops a notification that
// arrives while more than a hundred events wait).
constexpr std::chrono::milliseconds CONNECTED_ANNOUNCEMENT_DELAY{3000};
// The controls are disabled as the amplifier goes, a burst of more events than a screen reader
// keeps: Orca drops a notification that waits in its queue with many events behind it, so the
// disconnection comes after the burst, which the window sends at once.
constexpr std::chrono::milliseconds DISCONNECTED_ANNOUNCEMENT_DELAY{300};

}  // namespace

ConnectionFollower::ConnectionFollower(CDIDoruviDlg& window, HidPlatform& platform)
    : window_(window), platform_(platform) {}

ConnectionFollower::~ConnectionFollower() = default;

void ConnectionFollower::Watch(std::unique_ptr<QObject> deviceNotification) {
    deviceNotification_ = std::move(deviceNotification);
    if (!deviceNotification_) {
        return;
    }
    // A child of the watcher, so that holding its events back holds the answers back too.
    search_ = new AmplifierSearch(platform_, deviceNotification_.get());
    QObject::connect(search_, &AmplifierSearch::searched, &window_,
                     [this](quint64 request, const FoundAmplifier& found) {
                         OnAmplifierSearched(request, found);
                     });
}

bool ConnectionFollower::OnDeviceChange(const DeviceEvent& event) {
    if (window_.Offline()) {
        return true;  // an amplifier coming or going does not take the file's place
    }
    if (!SearchesOffThread()) {
        return FollowAmplifier(event);
    }
    // What the event itself tells is acted on now; what else is attached, the search on its own
    // thread finds out, and the window follows its answer.
    if (session_ && SessionGoneWith(event)) {
        DropSession();
    }
    latestSearch_ = search_->Request();
    return true;
}

void ConnectionFollower::Start() {
    if (SearchesOffThread()) {
        latestSearch_ = search_->Request();
    } else {
        FollowAmplifier();
    }
}

void ConnectionFollower::OnAmplifierSearched(quint64 request, const FoundAmplifier& found) {
    // An answer to an older request describes a moment that has passed: a newer one is coming.
    if (request != latestSearch_ || window_.Offline()) {
        return;
    }
    FollowFoundAmplifier(DeviceEvent{DeviceEvent::Arrival, {}}, found);
}

bool ConnectionFollower::SearchesOffThread() const {
    return search_ != nullptr && search_->Works();
}

HidPlatform& ConnectionFollower::AmplifierPlatform() const {
    OfflineAmplifier* const offline = window_.Document().Amplifier();
    return offline != nullptr ? offline->Platform() : platform_;
}

bool ConnectionFollower::SessionGoneWith(const DeviceEvent& event) const {
    // hidraw reuses node names for a re-plugged device: a removal that names the session's node
    // ends the session even when a device shows up again at the same path.
    return session_->HasGone() ||
           (event.kind == DeviceEvent::Removal && !event.path.empty() && event.path == devicePath_);
}

bool ConnectionFollower::FollowAmplifier(const DeviceEvent& event) {
    FollowFoundAmplifier(event, FindAmplifier(AmplifierPlatform()));
    return true;
}

void ConnectionFollower::FollowFoundAmplifier(const DeviceEvent& event,
                                              const FoundAmplifier& found) {
    const bool sessionGone = session_ && SessionGoneWith(event);
    hasUsbInput_ = found.hasUsbInput;
    if (!found.found) {
        if (session_) {
            DropSession();
        }
        return;
    }
    if (found.path == devicePath_ && !sessionGone) {
        return;
    }
    if (session_) {
        DropSession();
    }
    std::unique_ptr<CAudioControllerHid> opened;
    try {
        opened = std::make_unique<CAudioControllerHid>(AmplifierPlatform(), found.path);
    } catch (const DeviceOpenError&) {
        return;  // busy, no permission or gone again: the next device event tries again
    }
    // hidraw reuses node numbers: between the search and the open the node may have passed to
    // another device. Only the model the search found is an amplifier here.
    if (!IsAmplifierModel(opened->Attributes(), found.ProductId())) {
        opened->Close();
        return;
    }
    // Another program may be busy with the amplifier (the lock is normally held for
    // milliseconds, a load holds it for its whole replay): the window keeps painting meanwhile
    // and lets the user give the wait up.
    // With a device watcher the window's platform serves other threads too, and the device I/O
    // of every exchange runs away from the window's thread: the window paints while a late
    // amplifier takes its time.
    window_.BusyWait().Attach(*opened, SearchesOffThread() && !window_.Offline());
    // The path belongs to the session from the moment it exists: a removal handled inside the
    // connection's own read (its warning box runs an event loop) then finds both consistent.
    session_ = std::move(opened);
    devicePath_ = found.path;
    UpdateConnectionState(true);
}

void ConnectionFollower::DropSession() {
    session_->Close();
    session_.reset();
    UpdateConnectionState(false);
    devicePath_.clear();
}

void ConnectionFollower::Stop() {
    deviceNotification_.reset();
    search_ = nullptr;  // went with its watcher
    if (session_) {
        session_->Close();
        session_.reset();
    }
}

void ConnectionFollower::ShowIndicator(ConnectionIndicatorState state) {
    for (const IndicatorLook& look : INDICATOR_LOOKS) {
        if (look.state == state) {
            ConnectionIndicator(window_).SetState(
                look.colour, QCoreApplication::translate("zell::CDIDoruviDlg", look.words),
                QCoreApplication::translate("zell::CDIDoruviDlg", look.shortWords));
        }
    }
}

void ConnectionFollower::UpdateConnectionState(bool nowConnected) {
    if (connected_ && !nowConnected && !window_.Offline()) {
        Announce(window_, DisconnectedMessage(), DISCONNECTED_ANNOUNCEMENT_DELAY);
    }
    connected_ = nowConnected;
    window_.Surface().EnableControls();
    if (window_.Offline()) {
        window_.Document().ShowOfflineState();
    } else {
        ShowIndicator(nowConnected ? ConnectionIndicatorState::Connected
                                   : ConnectionIndicatorState::NotConnected);
    }
    if (nowConnected) {
        ReadNewConnection();
    } else {
        ShowDisconnected();
    }
}

void ConnectionFollower::ShowDisconnected() {
    if (!window_.Offline()) {
        window_.setWindowTitle(ToolCaption());
    }
    window_.Edit(ctl::ModelNameEdit)->clear();
    window_.EndOpenDialog();
}

void ConnectionFollower::ReadNewConnection() {
    EditingSurface& surface = window_.Surface();
    CAudioControllerHid* const opened = session_.get();
    bool networkInstalled = false;
    ReadResult read;
    bool timedOut = false;
    QString firmwareText;
    {
        // One action: under the amplifier's lock like every other exchange, so that another
        // program's selector write and the report it selects for never have these reads
        // between them; and an amplifier that has stopped answering costs the connection one
        // reply timeout in all, not one for each of its reads.
        const ActionLock connectionReads(opened);
        if (connectionReads.Held()) {
            // An offline window's caption names its file in the firmware's place.
            if (const auto firmware = ReadFirmwareVersion(opened); firmware && !window_.Offline()) {
                firmwareText = QString::fromStdString(FormatFirmwareVersion(*firmware));
                window_.setWindowTitle(FirmwareCaption(firmwareText));
            }
            networkInstalled = ReadNetworkOptionInstalled(opened);
        }
        surface.ShowNetworkRows(networkInstalled);
        surface.EnableInputRow(InputPair::Usb, hasUsbInput_);
        // Without the lock the bulk read fails at its first step, as it would on its own.
        read = connectionReads.Held() ? surface.ReadSettingsIntoControls()
                                      : ReadResult{false, STEP_MASTER_VOLUME};
        timedOut = connectionReads.TimedOut();
    }
    if (timedOut) {
        OfferToRetryConnection(read);
        return;
    }
    window_.Log().LogResult(read.ok, GET_ALL_SETTINGS, read.stepName);
    if (session_.get() != opened) {
        return;  // the amplifier went (or was replaced) while the read's warning box was open
    }
    if (!networkInstalled) {
        surface.SilenceRow(InputPair::Dante);
    }
    if (!hasUsbInput_) {
        surface.SilenceRow(InputPair::Usb);
    }
    surface.TakeConfirmedValues();  // rows the amplifier lacks show silence, and hold it
    if (!window_.Offline()) {
        Announce(window_, ConnectedMessage(window_.Edit(ctl::ModelNameEdit)->text(), firmwareText),
                 CONNECTED_ANNOUNCEMENT_DELAY);
    }
}

// The values shown would be the controls' defaults, not the amplifier's: the window says so and
// shows itself unconnected until the user has the reads tried again (or not).
void ConnectionFollower::OfferToRetryConnection(const ReadResult& read) {
    window_.Log().AppendLogText(FormatFailureLine(GET_ALL_SETTINGS, read.stepName, GetLastError()));
    CAudioControllerHid* const opened = session_.get();
    connected_ = false;
    window_.Surface().EnableControls();
    ShowIndicator(ConnectionIndicatorState::NotConnected);
    const MessageResult answer = window_.WindowPrompter().ShowMessage(
        &window_,
        QCoreApplication::translate("zell::CDIDoruviDlg", "The amplifier is not responding."),
        MessageIcon::Warning, MessageButtons::RetryCancel, MessageResult::Retry);
    if (session_.get() != opened) {
        return;  // it went, or another took its place, while the question was open
    }
    if (answer == MessageResult::Retry) {
        UpdateConnectionState(true);
        return;
    }
    // Given up: the next device event looks for it afresh.
    DropSession();
}

}  // namespace zell
