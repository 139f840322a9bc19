// SPDX-License-Identifier: GPL-3.0-or-later
// The main window follows the amplifier: it opens, keeps, replaces or drops its session on every
// device event and switches between the connected and the disconnected appearance.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>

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
#include "ui/controls/StatusIndicator.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"
#include "ui/main/CDIDoruviDlg.h"
#include "ui/main/InputRows.h"

namespace zell {
namespace {

const QColor INDICATOR_COLOURS[] = {QColor(255, 0, 0), QColor(0, 255, 0)};  // red, green
// What the colours say, for whoever does not see them.
const char* const INDICATOR_WORDS[] = {QT_TRANSLATE_NOOP("zell::CDIDoruviDlg", "Not connected"),
                                       QT_TRANSLATE_NOOP("zell::CDIDoruviDlg", "Connected")};
// Inside the box, after its "USB Connected:" label.
const char* const INDICATOR_SHORT_WORDS[] = {QT_TRANSLATE_NOOP("zell::CDIDoruviDlg", "No"),
                                             QT_TRANSLATE_NOOP("zell::CDIDoruviDlg", "Yes")};

// The connection's reads have just filled every control: a screen reader is still busy with
// their changes.
constexpr std::chrono::milliseconds CONNECTED_ANNOUNCEMENT_DELAY{1500};

// The speaker band row whose Q edit or Q spinner is control `id`, or null.
const ctl::EqRowIds* SpeakerRowOfQ(int id) {
    const auto band = ctl::FindEqBand(id);
    if (!band || band->family != ctl::EqFamily::Speaker) {
        return nullptr;
    }
    const ctl::EqRowIds& row = ctl::EqRow(band->family, band->band);
    return id == row.q || id == ctl::EditOf(row.q) ? &row : nullptr;
}

}  // namespace

bool CDIDoruviDlg::OnDeviceChange(const DeviceEvent& event) {
    if (offline_) {
        return true;  // an amplifier coming or going does not take the file's place
    }
    if (search_ == nullptr || !search_->Works()) {
        return FollowAmplifier(event);
    }
    // What the event itself tells is acted on now; what else is attached, the search on its own
    // thread finds out, and the window follows its answer.
    if (session && SessionGoneWith(event)) {
        DropSession();
    }
    latestSearch_ = search_->Request();
    return true;
}

void CDIDoruviDlg::OnAmplifierSearched(quint64 request, const FoundAmplifier& found) {
    // An answer to an older request describes a moment that has passed: a newer one is coming.
    if (request != latestSearch_ || offline_) {
        return;
    }
    FollowFoundAmplifier(DeviceEvent{DeviceEvent::Arrival, {}}, found);
}

HidPlatform& CDIDoruviDlg::AmplifierPlatform() const {
    return offline_ ? offline_->Platform() : services_.platform;
}

bool CDIDoruviDlg::SessionGoneWith(const DeviceEvent& event) const {
    // hidraw reuses node names for a re-plugged device: a removal that names the session's node
    // ends the session even when a device shows up again at the same path.
    return session->HasGone() ||
           (event.kind == DeviceEvent::Removal && !event.path.empty() && event.path == devicePath);
}

bool CDIDoruviDlg::FollowAmplifier(const DeviceEvent& event) {
    FollowFoundAmplifier(event, FindAmplifier(AmplifierPlatform()));
    return true;
}

void CDIDoruviDlg::FollowFoundAmplifier(const DeviceEvent& event, const FoundAmplifier& found) {
    const bool sessionGone = session && SessionGoneWith(event);
    hasUsbInput = found.hasUsbInput;
    if (!found.found) {
        if (session) {
            DropSession();
        }
        return;
    }
    if (found.path == devicePath && !sessionGone) {
        return;
    }
    if (session) {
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
    busyWait_.Attach(*opened, search_ != nullptr && search_->Works() && !offline_);
    // The path belongs to the session from the moment it exists: a removal handled inside the
    // connection's own read (its warning box runs an event loop) then finds both consistent.
    session = std::move(opened);
    devicePath = found.path;
    UpdateConnectionState(true);
}

void CDIDoruviDlg::DropSession() {
    session->Close();
    session.reset();
    UpdateConnectionState(false);
    devicePath.clear();
}

void CDIDoruviDlg::SetIndicatorColour(int colour) {
    indicatorColour = colour;
    auto* indicator = qobject_cast<StatusIndicator*>(Control(ctl::ConnectionIndicator));
    indicator->SetState(INDICATOR_COLOURS[indicatorColour], tr(INDICATOR_WORDS[indicatorColour]),
                        tr(INDICATOR_SHORT_WORDS[indicatorColour]));
}

void CDIDoruviDlg::UpdateConnectionState(bool nowConnected) {
    if (connected && !nowConnected && !offline_) {
        Announce(*this, DisconnectedMessage());  // before the controls' burst of changes
    }
    connected = nowConnected;
    EnableChildControls();
    if (offline_) {
        ShowOfflineState();
    } else {
        SetIndicatorColour(nowConnected ? 1 : 0);
    }
    if (!nowConnected) {
        if (!offline_) {
            setWindowTitle(baseCaption);
        }
        Edit(ctl::ModelNameEdit)->clear();
        if (!openDialog.isNull()) {
            openDialog->reject();
        }
        return;
    }
    CAudioControllerHid* const opened = session.get();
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
            if (const auto firmware = ReadFirmwareVersion(opened); firmware && !offline_) {
                QString caption = firmwareCaption;
                firmwareText = QString::fromStdString(FormatFirmwareVersion(*firmware));
                caption.replace(QStringLiteral("%u.%02u"), firmwareText);
                setWindowTitle(caption);
            }
            networkInstalled = ReadNetworkOptionInstalled(opened);
        }
        ShowNetworkRows(networkInstalled);
        EnableInputRow(InputPair::Usb, hasUsbInput);
        // Without the lock the bulk read fails at its first step, as it would on its own.
        read = connectionReads.Held() ? ReadSettingsIntoControls()
                                      : ReadResult{false, STEP_MASTER_VOLUME};
        timedOut = connectionReads.TimedOut();
    }
    if (timedOut) {
        OfferToRetryConnection(read);
        return;
    }
    log_.LogResult(read.ok, GET_ALL_SETTINGS, read.stepName);
    if (session.get() != opened) {
        return;  // the amplifier went (or was replaced) while the read's warning box was open
    }
    if (!networkInstalled) {
        SilenceRow(InputPair::Dante);
    }
    if (!hasUsbInput) {
        SilenceRow(InputPair::Usb);
    }
    confirmedValues_->TakeAll();  // rows the amplifier lacks show silence, and hold it
    if (!offline_) {
        Announce(*this, ConnectedMessage(Edit(ctl::ModelNameEdit)->text(), firmwareText),
                 CONNECTED_ANNOUNCEMENT_DELAY);
    }
}

// The values shown would be the controls' defaults, not the amplifier's: the window says so and
// shows itself unconnected until the user has the reads tried again (or not).
void CDIDoruviDlg::OfferToRetryConnection(const ReadResult& read) {
    log_.AppendLogText(FormatFailureLine(GET_ALL_SETTINGS, read.stepName, GetLastError()));
    CAudioControllerHid* const opened = session.get();
    connected = false;
    EnableChildControls();
    SetIndicatorColour(0);
    const MessageResult answer = services_.prompter.ShowMessage(
        this, tr("The amplifier is not responding."), MessageIcon::Warning,
        MessageButtons::RetryCancel, MessageResult::Retry);
    if (session.get() != opened) {
        return;  // it went, or another took its place, while the question was open
    }
    if (answer == MessageResult::Retry) {
        UpdateConnectionState(true);
        return;
    }
    // Given up: the next device event looks for it afresh.
    DropSession();
}

void CDIDoruviDlg::ShowNetworkRows(bool installed) {
    Control(ctl::NetworkNotInstalledText)->setVisible(!installed);
    for (int id : {ctl::NetworkSetupButton, ctl::NetworkStatusButton}) {
        Control(id)->setEnabled(installed);
        Control(id)->setVisible(installed);
    }
    EnableInputRow(InputPair::Dante, installed);
}

void CDIDoruviDlg::EnableInputRow(InputPair pair, bool enable) {
    const InputRow& row = RowOf(pair);
    for (int id : {row.slider, ctl::EditOf(row.slider), row.mute}) {
        Control(id)->setEnabled(enable);
    }
}

// A row the amplifier does not have shows silence, unmuted.
void CDIDoruviDlg::SilenceRow(InputPair pair) {
    const InputRow& row = RowOf(pair);
    ShowLevel(row.slider, LEVEL_CODE_MINUS_INF);
    Button(row.mute)->setChecked(false);
}

void CDIDoruviDlg::EnableChildControls() {
    const int factoryLeft = Control(ctl::FactoryEqGroup)->x();
    const auto follows = [this, factoryLeft](const QWidget* control) {
        if (!factoryMode && control->x() >= factoryLeft) {
            return false;  // the hidden factory column is never enabled
        }
        const int id = IdOf(control).value_or(-1);
        if (id == ctl::ConnectionIndicator || id == ctl::OperationLog || id == ctl::HelpLine) {
            return false;
        }
        // Plain labels keep their state.
        return qobject_cast<const QLabel*>(control) == nullptr || id == ctl::SubwooferLevelLabel;
    };
    // Disabling the focused control hands the focus on to the next, which this loop disables in
    // turn: parked on the window, the focus moves once, not through every control (each move a
    // burst of events in which a screen reader drops the announcement of the change). The
    // focused control is disabled first, so that its losing the focus writes nothing.
    QWidget* const focused = focusWidget();
    const bool parkFocus =
        !connected && focused != nullptr && Controls().contains(focused) && follows(focused);
    if (parkFocus) {
        focused->setEnabled(false);
        setFocus(Qt::OtherFocusReason);
    }
    const auto moveFocusOn = qScopeGuard([this, parkFocus] {
        if (parkFocus && focusWidget() == this) {
            focusNextChild();
        }
    });
    for (QWidget* control : Controls()) {
        if (!follows(control)) {
            continue;
        }
        const int id = IdOf(control).value_or(-1);
        control->setEnabled(connected);
        if (!connected) {
            continue;
        }
        if (const ctl::EqRowIds* row = SpeakerRowOfQ(id)) {
            // A shelf band's Q is fixed: its edit is read-only and its spinner disabled.
            const bool shelf =
                IsShelfType(static_cast<std::uint8_t>(DropDown(row->type)->currentIndex()));
            if (id == row->q) {
                control->setEnabled(!shelf);
            } else {
                Edit(id)->SetReadOnly(shelf);
            }
        } else if (id == ctl::SubwooferLevelLabel || id == ctl::SubwooferLevelEdit ||
                   id == ctl::SubwooferLevelSpinner) {
            control->setEnabled(Button(ctl::TwoPointOneRadio)->isChecked());
        }
    }
}

void CDIDoruviDlg::ShowLogText(const std::string& text, int scrollLines) {
    auto* logControl = qobject_cast<QPlainTextEdit*>(Control(ctl::OperationLog));
    QString shown = QString::fromUtf8(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    logControl->setPlainText(shown);
    // The view starts at the first line and moves down by `scrollLines`, so the newest line
    // stands at the top of the view with room below it for the next ones.
    logControl->verticalScrollBar()->setValue(scrollLines);
}

bool CDIDoruviDlg::IsLogEnabled() const {
    return Control(ctl::OperationLog)->isEnabled();
}

void CDIDoruviDlg::ShowWarning(const std::string& line) {
    services_.prompter.ShowMessage(this, QString::fromUtf8(line), MessageIcon::Warning,
                                   MessageButtons::Ok, MessageResult::Ok);
}

}  // namespace zell
