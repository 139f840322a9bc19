// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "device/CAudioControllerHid.h"
#include "device/DeviceEvent.h"
#include "log/OperationLog.h"
#include "ui/controls/TemplateDialog.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/help/HoverHelp.h"
#include "ui/main/BusyAmplifierWait.h"
#include "ui/main/WriteQueue.h"

namespace zell {

class ConnectionFollower;
class EditingSurface;
class FileCommands;
class HidPlatform;
class WindowCommands;
class OfflineDocument;
class Prompter;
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

// The main window: the amplifier's settings, its connection state and the operation log. It
// assembles the parts that do the work: the connection follower, the offline document, the
// editing surface and the menu and file commands.
class CDIDoruviDlg : public TemplateDialog, public DialogHost, private LogPresenter {
    Q_OBJECT
public:
    CDIDoruviDlg(MainWindowServices services, bool factory, QWidget* parent = nullptr);
    ~CDIDoruviDlg() override;

    // A device arrived or left (any HID device, not only an amplifier); see ConnectionFollower.
    bool OnDeviceChange(const DeviceEvent& event);

    // Opens configuration file `path` offline in place of any amplifier: the window then edits
    // the file as it would an amplifier. A file that cannot be opened is reported in a message
    // box and changes nothing; returns whether it opened.
    bool OpenOffline(const QString& path);
    bool Offline() const override;

    // Operations shared with the secondary dialogs and the file actions.
    OperationLog& Log() override { return log_; }
    CAudioControllerHid* Session() const override;
    Prompter& WindowPrompter() const override { return services_.prompter; }
    bool FactoryMode() const override { return factoryMode_; }
    bool HasUsbInput() const;
    bool Connected() const override;
    const std::string& DevicePath() const;
    void ShowHelpText(const QString& text) override;
    QWidget& HostWindow() override { return *this; }

    // Runs one write action through the session and logs its outcome, or, while another action
    // of the window is under way, once that has ended (WriteQueue).
    void Write(const Exchange& exchange);
    // The same for a write of a secondary dialog, whose controls the user changed for it are
    // put back by `confirmed` when it fails (null: none).
    void WriteFor(const Exchange& exchange, ConfirmedValues* confirmed) override;

    // Runs a secondary dialog modally as the window's open dialog, which the amplifier's
    // removal ends as cancelled (EndOpenDialog). Returns the dialog's result.
    int RunSecondaryDialog(QDialog& dialog);
    void EndOpenDialog();

    // The focus to the next control in the Tab order (QWidget's own call is not public).
    void FocusNextControl() { focusNextChild(); }

    void ReadAllSettings();
    // Shows the operation log's whole text, scrolled to its newest line.
    void ShowWholeLog();

    // The parts the window is made of.
    ConnectionFollower& Follower() { return *follower_; }
    OfflineDocument& Document() { return *document_; }
    EditingSurface& Surface() { return *surface_; }
    WindowCommands& Commands() { return *commands_; }
    FileCommands& Files() { return *files_; }
    BusyAmplifierWait& BusyWait() { return busyWait_; }
    WriteQueue& Writes() { return writes_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // LogPresenter
    void ShowLogText(const std::string& text, int scrollLines) override;
    bool IsLogEnabled() const override;
    void ShowWarning(const std::string& line) override;

    MainWindowServices services_;
    const bool factoryMode_;
    OperationLog log_;
    // Before the session: it calls into them until it is gone.
    BusyAmplifierWait busyWait_;
    WriteQueue writes_;
    std::unique_ptr<EditingSurface> surface_;
    // The file edited offline outlives the session on its platform: declared before it.
    std::unique_ptr<OfflineDocument> document_;
    std::unique_ptr<ConnectionFollower> follower_;
    std::unique_ptr<WindowCommands> commands_;
    std::unique_ptr<FileCommands> files_;
    QPointer<QDialog> openDialog_;
    HoverHelp* hoverHelp_ = nullptr;  // a child object: the help line's source for this window
};

}  // namespace zell
