// SPDX-License-Identifier: GPL-3.0-or-later
// Load from File, Save to File, Factory Reset, and the offer to save before the window closes.
#include <QFile>
#include <optional>

#include "config/ConfigurationFile.h"
#include "protocol/Channels.h"
#include "protocol/Exchanges.h"
#include "ui/controls/Prompter.h"
#include "ui/files/FileActionTexts.h"
#include "ui/files/FileDialogSettings.h"
#include "ui/files/HeldDeviceEvents.h"
#include "ui/main/CDIDoruviDlg.h"

namespace zell {
namespace {

// The wait cursor for as long as a file operation holds the window.
class WaitCursor {
public:
    explicit WaitCursor(Prompter& prompter) : prompter_(prompter) { prompter_.SetWaitCursor(true); }
    ~WaitCursor() { prompter_.SetWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Prompter& prompter_;
};

PauseFunction PauseOf(Prompter& prompter) {
    return [&prompter](std::chrono::milliseconds duration) {
        prompter.Pause(duration);
        return true;
    };
}

// The path as the file system spells it.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

void ShowSuccess(Prompter& prompter, QWidget* owner, std::string_view text) {
    prompter.ShowMessage(owner, FileActionText(text), MessageIcon::Information, MessageButtons::Ok,
                         MessageResult::Ok);
}

}  // namespace

void CDIDoruviDlg::OnLoadFromFile() {
    Prompter& prompter = WindowPrompter();
    const std::optional<QString> path =
        prompter.AskOpenFile(this, ConfigurationFileDialog(ConfigurationDialog::Load, factoryMode));
    if (!path) {
        return;
    }
    // A change the user makes while the progress dialog shows (a value edit that loses the focus
    // to it) reaches the amplifier after the load's records and its log line, never between them.
    writes_.RunAction([&] {
        FileOutcome outcome;
        {
            // Arrival and removal wait until the load is over, while the progress dialog still
            // takes the user's Cancel between two records.
            const HeldDeviceEvents held(deviceNotification.get());
            const WaitCursor wait(prompter);
            const std::unique_ptr<ProgressDisplay> progress =
                prompter.ShowProgress(this, FileActionText(LOAD_PROGRESS_TEXT));
            const auto pause = [&progress](std::chrono::milliseconds duration) {
                return progress->Wait(duration);
            };
            // Waiting for an amplifier that another program is busy with is part of the load: the
            // progress dialog says so, and its Cancel gives that wait up as well.
            const BusyAmplifierWait::WaitThrough waitInProgress(
                busyWait_, pause, [&progress](bool waiting) {
                    progress->SetStatus(waiting ? FileActionText(LOAD_WAITS_FOR_AMPLIFIER_TEXT)
                                                : QString());
                });
            // The session is taken only now: device events handled while the open dialog was
            // shown may have dropped or replaced it.
            outcome = LoadConfiguration(
                Session(), LocalPath(*path),
                [&progress](int done, int total) { progress->SetProgress(done, total); },
                [&pause, offline = offline_ != nullptr](std::chrono::milliseconds duration) {
                    // An offline file's amplifier needs no time between records; the user may
                    // still stop the load between two of them.
                    return pause(offline ? std::chrono::milliseconds(0) : duration);
                });
        }
        LogFileOutcome(log_, LOAD_CONFIGURATION, outcome);
        if (outcome.ok) {
            ShowSuccess(prompter, this, LOAD_SUCCESS_MESSAGE);
        }
    });
    // Whatever reached the amplifier, the window shows what it holds now.
    ReadAllSettings();
}

void CDIDoruviDlg::OnSaveToFile() {
    if (offline_) {
        // The file being edited is where its settings belong: no dialog asks for another.
        SaveOfflineFile();
        return;
    }
    Prompter& prompter = WindowPrompter();
    const std::optional<QString> path =
        prompter.AskSaveFile(this, ConfigurationFileDialog(ConfigurationDialog::Save, factoryMode));
    if (!path) {
        return;
    }
    FileOutcome outcome;
    {
        const WaitCursor wait(prompter);
        outcome = SaveConfiguration(Session(), LocalPath(*path), factoryMode,
                                    InputChannelCount(hasUsbInput), PauseOf(prompter));
    }
    LogFileOutcome(log_, SAVE_CONFIGURATION, outcome);
    if (outcome.ok) {
        ShowSuccess(prompter, this, SAVE_SUCCESS_MESSAGE);
    }
}

void CDIDoruviDlg::OnFactoryReset() {
    const MessageResult answer = WindowPrompter().ShowMessage(
        this, FileActionText(FACTORY_RESET_QUESTION), MessageIcon::Question, MessageButtons::YesNo,
        MessageResult::Yes);
    if (answer != MessageResult::Yes) {
        return;
    }
    // The amplifier restarts after the reboot code: its removal and arrival then bring a new
    // connection and a full read, so nothing is read here.
    Write(exchange::FactoryReset(factoryMode));
}

bool CDIDoruviDlg::PromptSaveBeforeExit() {
    if (offline_) {
        return OfferToSaveOfflineFile(OFFLINE_EXIT_QUESTION);
    }
    if (!session) {
        return true;
    }
    const MessageResult answer = WindowPrompter().ShowMessage(
        this, FileActionText(EXIT_SAVE_QUESTION), MessageIcon::Question,
        MessageButtons::YesNoCancel, MessageResult::Yes);
    switch (answer) {
        case MessageResult::Yes:
            OnSaveToFile();  // the window closes however the save ended
            return true;
        case MessageResult::No:
            return true;
        default:
            return false;
    }
}

}  // namespace zell
