// SPDX-License-Identifier: GPL-3.0-or-later
// Load from File, Save to File, Factory Reset, and the offer to save before the window closes.
#include "ui/main/FileCommands.h"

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
#include "ui/main/ConnectionFollower.h"
#include "ui/main/OfflineDocument.h"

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

FileCommands::FileCommands(CDIDoruviDlg& window) : window_(window) {}

void FileCommands::OnLoadFromFile() {
    Prompter& prompter = window_.WindowPrompter();
    const std::optional<QString> path = prompter.AskOpenFile(
        &window_, ConfigurationFileDialog(ConfigurationDialog::Load, window_.FactoryMode()));
    if (!path) {
        return;
    }
    // A change the user makes while the progress dialog shows (a value edit that loses the focus
    // to it) reaches the amplifier after the load's records and its log line, never between them.
    window_.Writes().RunAction([&] {
        FileOutcome outcome;
        {
            // Arrival and removal wait until the load is over, while the progress dialog still
            // takes the user's Cancel between two records.
            const HeldDeviceEvents held(window_.Follower().DeviceNotification());
            const WaitCursor wait(prompter);
            const std::unique_ptr<ProgressDisplay> progress = prompter.ShowProgress(
                &window_, FileActionText(LOAD_PROGRESS_TEXT), ProgressMode::Steps);
            const auto pause = [&progress](std::chrono::milliseconds duration) {
                return progress->Wait(duration);
            };
            // Waiting for an amplifier that another program is busy with is part of the load: the
            // progress dialog says so, and its Cancel gives that wait up as well.
            const BusyAmplifierWait::WaitThrough waitInProgress(
                window_.BusyWait(), pause, [&progress](bool waiting) {
                    progress->SetStatus(waiting ? FileActionText(LOAD_WAITS_FOR_AMPLIFIER_TEXT)
                                                : QString());
                });
            // The session is taken only now: device events handled while the open dialog was
            // shown may have dropped or replaced it.
            outcome = LoadConfiguration(
                window_.Session(), LocalPath(*path),
                [&progress](int done, int total) { progress->SetProgress(done, total); },
                [&pause, offline = window_.Offline()](std::chrono::milliseconds duration) {
                    // An offline file's amplifier needs no time between records; the user may
                    // still stop the load between two of them.
                    return pause(offline ? std::chrono::milliseconds(0) : duration);
                });
        }
        LogFileOutcome(window_.Log(), LOAD_CONFIGURATION, outcome);
        if (outcome.ok) {
            ShowSuccess(prompter, &window_, LOAD_SUCCESS_MESSAGE);
        }
    });
    // Whatever reached the amplifier, the window shows what it holds now.
    window_.ReadAllSettings();
}

void FileCommands::OnSaveToFile() {
    if (window_.Offline()) {
        // The file being edited is where its settings belong: no dialog asks for another.
        window_.Document().Save();
        return;
    }
    Prompter& prompter = window_.WindowPrompter();
    const std::optional<QString> path = prompter.AskSaveFile(
        &window_, ConfigurationFileDialog(ConfigurationDialog::Save, window_.FactoryMode()));
    if (!path) {
        return;
    }
    FileOutcome outcome;
    {
        const WaitCursor wait(prompter);
        outcome = SaveConfiguration(window_.Session(), LocalPath(*path), window_.FactoryMode(),
                                    InputChannelCount(window_.HasUsbInput()), PauseOf(prompter));
    }
    LogFileOutcome(window_.Log(), SAVE_CONFIGURATION, outcome);
    if (outcome.ok) {
        ShowSuccess(prompter, &window_, SAVE_SUCCESS_MESSAGE);
    }
}

void FileCommands::OnFactoryReset() {
    const MessageResult answer = window_.WindowPrompter().ShowMessage(
        &window_, FileActionText(FACTORY_RESET_QUESTION), MessageIcon::Question,
        MessageButtons::YesNo, MessageResult::Yes);
    if (answer != MessageResult::Yes) {
        return;
    }
    // The amplifier restarts after the reboot code: its removal and arrival then bring a new
    // connection and a full read, so nothing is read here.
    window_.Write(exchange::FactoryReset(window_.FactoryMode()));
}

bool FileCommands::PromptSaveBeforeExit() {
    if (window_.Offline()) {
        return window_.Document().OfferToSave(OFFLINE_EXIT_QUESTION);
    }
    if (window_.Session() == nullptr) {
        return true;
    }
    const MessageResult answer = window_.WindowPrompter().ShowMessage(
        &window_, FileActionText(EXIT_SAVE_QUESTION), MessageIcon::Question,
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
