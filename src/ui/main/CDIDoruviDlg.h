// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/FileClaim.h"
#include "device/CAudioControllerHid.h"
#include "device/DeviceEvent.h"
#include "log/OperationLog.h"
#include "protocol/Channels.h"
#include "protocol/ReadAllSettings.h"
#include "res/ControlIds.h"
#include "ui/controls/TemplateDialog.h"
#include "ui/help/HoverHelp.h"
#include "ui/main/BusyAmplifierWait.h"
#include "ui/main/WriteQueue.h"

class QAction;
class QMenuBar;

namespace zell {

class AmplifierSearch;
class HidPlatform;
class OfflineAmplifier;
struct FoundAmplifier;
struct OfflineOpenFailure;
class Prompter;
class ValueEdit;
class MainWindowSettingsSink;
struct Exchange;

// What the window needs from its surroundings; tests pass simulated ones.
struct MainWindowServices {
    HidPlatform& platform;
    Prompter& prompter;
    // Registers for device arrival and removal: the returned object delivers them to the
    // window until it is destroyed, and the window's searches then run on a thread of their own
    // (so `platform` must allow that, see HidPlatform). Null: nothing watches (tests drive
    // OnDeviceChange), and a device event searches at once.
    std::function<std::unique_ptr<QObject>(class CDIDoruviDlg&)> registerDeviceNotification;
    // A configuration file the window opens offline at start instead of looking for an
    // amplifier; empty: it looks for one.
    QString offlineFile = {};
};

// The main window: the amplifier's settings, its connection state and the operation log.
class CDIDoruviDlg : public TemplateDialog, private LogPresenter {
    Q_OBJECT
public:
    CDIDoruviDlg(MainWindowServices services, bool factory, QWidget* parent = nullptr);
    ~CDIDoruviDlg() override;

    // A device arrived or left (any HID device, not only an amplifier). An offline window
    // keeps its file whatever comes and goes. With a device watcher the search for the
    // amplifier runs on its own thread and the window follows its answer when it comes; a
    // session that the event shows gone is dropped at once.
    bool OnDeviceChange(const DeviceEvent& event);

    // Opens configuration file `path` offline in place of any amplifier: the window then edits
    // the file as it would an amplifier. A file that cannot be opened is reported in a message
    // box and changes nothing; returns whether it opened.
    bool OpenOffline(const QString& path);
    bool Offline() const { return offline_ != nullptr; }

    // System commands of the window's menu and title bar.
    static constexpr int IDM_ABOUTBOX = 0x0010;
    static constexpr int IDM_DEBUG_MODE = 0x0020;
    static constexpr int SC_SIZE = 0xF000;
    static constexpr int SC_CLOSE = 0xF060;
    void OnSysCommand(int command);

    // Operations shared with the secondary dialogs and the file actions.
    OperationLog& Log() { return log_; }
    CAudioControllerHid* Session() const { return session.get(); }
    Prompter& WindowPrompter() const { return services_.prompter; }
    bool FactoryMode() const { return factoryMode; }
    bool HasUsbInput() const { return hasUsbInput; }
    bool Connected() const { return connected; }
    const std::string& DevicePath() const { return devicePath; }
    void ShowHelpText(const QString& text);

    // Runs one write action through the session and logs its outcome, or, while another action
    // of the window is under way, once that has ended (WriteQueue).
    void Write(const Exchange& exchange);
    // The same for a write of a secondary dialog, whose controls the user changed for it are
    // put back by `confirmed` when it fails (null: none).
    void WriteFor(const Exchange& exchange, ConfirmedValues* confirmed);

    // Runs a secondary dialog modally as the window's open dialog, which the amplifier's
    // removal ends as cancelled. Returns the dialog's result.
    int RunSecondaryDialog(QDialog& dialog);

    void ReadAllSettings();
    bool ReadFactoryEq();
    void UpdateValueText(int id);
    void CommitValueText(ValueEdit* edit);
    // The user moved slider or spinner `control` to `position` (or typed a value into its
    // edit): shows the value and writes the setting.
    void ApplyPositionChange(int control, int position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    friend class MainWindowSettingsSink;

    // Set-up
    void BuildMenu();
    void SetUpCaption();
    void SetUpControls();
    void SetUpEqRow(ctl::EqBand band);
    void SetUpFactoryColumn();
    void ConnectHandlers();
    void HideFactoryColumn();
    void ShowDebugLog();
    int RoomBelowWindow() const;
    void KeepOnScreen();
    void ShowAbout();
    void Shutdown();

    // Connection
    // Finds the amplifier on the window's platform (the offline file's own, when offline) and
    // opens, keeps, replaces or drops the session accordingly.
    bool FollowAmplifier(const DeviceEvent& event);
    // Opens, keeps, replaces or drops the session for the amplifier a search found.
    void FollowFoundAmplifier(const DeviceEvent& event, const FoundAmplifier& found);
    // Whether the session is dead: its device hung up, or `event` removed its node.
    bool SessionGoneWith(const DeviceEvent& event) const;
    void OnAmplifierSearched(quint64 request, const FoundAmplifier& found);
    HidPlatform& AmplifierPlatform() const;
    void DropSession();
    void UpdateConnectionState(bool connected);
    // The reads of a new connection timed out: asks whether to try them again.
    void OfferToRetryConnection(const ReadResult& read);
    // Reads every setting into the controls; the outcome is not logged.
    ReadResult ReadSettingsIntoControls();
    void EnableChildControls();
    void ShowRestoredValues(const std::vector<int>& ids);
    void ShowNetworkRows(bool installed);
    void SilenceRow(InputPair pair);
    void EnableInputRow(InputPair pair, bool enable);
    void SetIndicatorColour(int colour);

    // Secondary dialogs (buttons 1062, 1037, 1038)
    void OnMicSetup();
    void OnNetworkSetup();
    void OnNetworkStatus();

    // Files and reset (buttons 1070, 1071, 1072) and the question before closing
    void OnLoadFromFile();
    void OnSaveToFile();
    void OnFactoryReset();
    bool PromptSaveBeforeExit();

    // Offline editing
    void OnOpenOffline();
    // Writes the offline file; whether it was written. Unless the user has `confirmed` already,
    // a changed file that holds settings a save does not write asks first.
    bool SaveOfflineFile(bool confirmed = false);
    // Before the offline file is left: Yes saves it, No drops the changes, Cancel stays.
    // True when the window may go on (nothing changed, saved, or dropped).
    bool OfferToSaveOfflineFile(std::string_view question);
    void ShowOfflineState();
    // The lock of the file to open offline (the window's own when it edits that file already);
    // false with the reason in `failure` when another program holds it.
    bool ClaimOfflineFile(const std::string& path, FileClaim& claim, OfflineOpenFailure& failure);
    // Before Save to File writes the offline file: the window holds its lock, and the user has
    // agreed to overwrite a change that something else wrote to the file since it was read.
    bool MayOverwriteOfflineFile();

    // Editing
    void OnMuteClicked(int id);
    void OnSpeakerConfigClicked(int id);
    void OnSpeakerTypeChanged(int band);
    void OnFactoryTypeChanged(int band);
    void OnSpeakerSelectChanged();
    void OnFactoryMuteClicked();
    void OnModelNameCommitted();
    // Writes one speaker band to both main outputs, or one factory band to the speakers the
    // factory column's speaker list selects.
    void WriteEqBand(ctl::EqBand band);
    void WriteFactoryCrossover();
    void WriteMix();
    void EnableSubwooferRow(bool enable);
    void ShowLevel(int slider, int levelCode);
    void SetSpinnerAndRefresh(int spinner, int value);
    FactorySpeaker SelectedFactorySpeaker() const;
    std::int8_t VolumeCodeOfSlider(int slider) const;

    // LogPresenter
    void ShowLogText(const std::string& text, int scrollLines) override;
    bool IsLogEnabled() const override;
    void ShowWarning(const std::string& line) override;

    MainWindowServices services_;
    OperationLog log_;
    // Before the session: it calls into them until it is gone.
    BusyAmplifierWait busyWait_;
    WriteQueue writes_;
    // What the amplifier holds, as the controls showed it after the last read or write.
    ConfirmedValues* confirmedValues_ = nullptr;

    // Window state
    const bool factoryMode;
    bool connected = false;
    bool hasUsbInput = false;
    QPointer<QDialog> openDialog;
    int indicatorColour = 0;  // 0 red: not connected, 1 green: connected
    QString baseCaption;
    QString firmwareCaption;
    std::unique_ptr<QObject> deviceNotification;
    AmplifierSearch* search_ = nullptr;  // a child of deviceNotification; null without one
    quint64 latestSearch_ = 0;           // the search whose answer the window waits for
    std::string devicePath;
    // The file edited offline; it outlives the session on its platform.
    std::unique_ptr<OfflineAmplifier> offline_;
    // Its update lock, held as long as the file is open here, and the file as last read.
    FileClaim offlineClaim_;
    std::unique_ptr<CAudioControllerHid> session;

    QAction* debugModeAction_ = nullptr;
    HoverHelp* hoverHelp_ = nullptr;  // a child object: the help line's source for this window
};

}  // namespace zell
