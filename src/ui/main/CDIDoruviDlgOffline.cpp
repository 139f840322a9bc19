// SPDX-License-Identifier: GPL-3.0-or-later
// Offline editing: the window edits a configuration file through the amplifier model it seeds,
// connected to it as to an attached amplifier, and writes the file back on Save to File.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QStringList>

#include "config/ConfigurationFile.h"
#include "offline/OfflineAmplifier.h"
#include "protocol/TextEscapes.h"
#include "res/ControlIds.h"
#include "ui/controls/Prompter.h"
#include "ui/controls/StatusIndicator.h"
#include "ui/files/FileActionTexts.h"
#include "ui/files/FileDialogSettings.h"
#include "ui/help/HoverHelpTexts.h"
#include "ui/main/CDIDoruviDlg.h"

namespace zell {
namespace {

// A file's name as the window shows it: a control character in it (a line feed) is escaped as
// zellctl escapes it, so that it cannot split a caption or a question into lines of its own.
QString ShownName(const std::string& name) {
    return QString::fromStdString(WithoutControls(name));
}

QString FileNameOf(const OfflineAmplifier& offline) {
    return ShownName(offline.FileName());
}

// The question to save the changed offline file, and under it the settings of the file that a
// save does not write, when it holds any: the user learns what goes before it goes.
QString SaveQuestion(std::string_view question, const OfflineAmplifier& offline) {
    QString text = FileActionText(question).arg(FileNameOf(offline));
    const std::vector<std::uint8_t> dropped = offline.ReportsASaveDrops();
    if (!dropped.empty()) {
        text += QStringLiteral("\n\n") + FileActionText(OFFLINE_DROPPED_NOTE)
                                             .arg(QString::fromStdString(ReportListText(dropped)));
    }
    return text;
}

}  // namespace

void CDIDoruviDlg::OnOpenOffline() {
    FileDialogOptions options = ConfigurationFileDialog(ConfigurationDialog::Load, factoryMode);
    options.title = FileActionText(OPEN_OFFLINE_DIALOG_TITLE);
    if (const std::optional<QString> path = WindowPrompter().AskOpenFile(this, options)) {
        OpenOffline(*path);
    }
}

bool CDIDoruviDlg::OpenOffline(const QString& path) {
    // The file open now keeps its changes unless the user lets them go.
    if (offline_ && !OfferToSaveOfflineFile(OFFLINE_SWITCH_QUESTION)) {
        return false;
    }
    OfflineOptions options;
    options.factoryFilesAllowed = factoryMode;
    const std::string file = QFile::encodeName(path).toStdString();
    OfflineOpenFailure failure;
    FileClaim claim;
    std::unique_ptr<OfflineAmplifier> opened;
    if (ClaimOfflineFile(file, claim, failure)) {
        opened = OfflineAmplifier::Open(file, options, failure);
    }
    if (!opened) {
        if (offline_ && claim.Guards(offline_->FilePath())) {
            offlineClaim_ = std::move(claim);  // the file open now keeps its lock
        }
        QStringList lines;
        const auto translate = [](const char* source) {
            return QCoreApplication::translate("OfflineOpen", source).toStdString();
        };
        const std::string name = QFile::encodeName(QFileInfo(path).fileName()).toStdString();
        // Each line escaped whole: the file's name, and its path in the detail line.
        for (const std::string& line : failure.Lines(name, translate)) {
            lines << ShownName(line);
        }
        WindowPrompter().ShowMessage(this, lines.join(QLatin1Char('\n')), MessageIcon::Warning,
                                     MessageButtons::Ok, MessageResult::Ok);
        return false;
    }
    // The session lives on the platform of the amplifier it talks to: it goes first.
    if (session) {
        DropSession();
    }
    devicePath.clear();
    offline_ = std::move(opened);
    offlineClaim_ = std::move(claim);
    // The model restarts inside the exchange that asked for it (a factory reset): the window
    // reconnects once that exchange is over, as it would on the arrival of a real amplifier.
    offline_->onRestart = [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                FollowAmplifier(DeviceEvent{DeviceEvent::Arrival, {}});
            },
            Qt::QueuedConnection);
    };
    ShowOfflineState();
    FollowAmplifier(DeviceEvent{DeviceEvent::Arrival, {}});
    return true;
}

// Neither green nor red: no amplifier is attached, and the caption says which file is edited.
void CDIDoruviDlg::ShowOfflineState() {
    auto* indicator = qobject_cast<StatusIndicator*>(Control(ctl::ConnectionIndicator));
    // The grey of a disabled control, filled in as the colours are, so that the indicator still
    // shows as a box beside its label. It stays enabled: its help says what the grey means.
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Mid);
    indicator->SetState(grey, FileActionText(OFFLINE_INDICATOR_NAME), tr("No"));
    indicator->setAccessibleDescription(
        HoverHelpText(TemplateId(), ctl::ConnectionIndicator, factoryMode, true));
    setWindowTitle(baseCaption + FileActionText(OFFLINE_CAPTION_SUFFIX).arg(FileNameOf(*offline_)));
}

bool CDIDoruviDlg::SaveOfflineFile(bool confirmed) {
    if (!MayOverwriteOfflineFile()) {
        return false;
    }
    // A changed file is written as a save writes it: what the save leaves out is said first.
    if (!confirmed && offline_->SettingsWritten() && !offline_->ReportsASaveDrops().empty()) {
        const MessageResult answer = WindowPrompter().ShowMessage(
            this, SaveQuestion(OFFLINE_SAVE_QUESTION, *offline_), MessageIcon::Question,
            MessageButtons::YesNo, MessageResult::Yes);
        if (answer != MessageResult::Yes) {
            return false;
        }
    }
    const FileOutcome outcome = offline_->Save();
    LogFileOutcome(log_, SAVE_CONFIGURATION, outcome);
    if (outcome.ok) {
        offlineClaim_.Follow(offline_->FilePath());
        WindowPrompter().ShowMessage(this, FileActionText(SAVE_SUCCESS_MESSAGE),
                                     MessageIcon::Information, MessageButtons::Ok,
                                     MessageResult::Ok);
    }
    return outcome.ok;
}

bool CDIDoruviDlg::OfferToSaveOfflineFile(std::string_view question) {
    // Any setting written counts, even one written back to the value it had: the file is then
    // saved as a save writes it, and only the user can tell whether that is wanted.
    if (!offline_->SettingsWritten()) {
        return true;
    }
    const MessageResult answer =
        WindowPrompter().ShowMessage(this, SaveQuestion(question, *offline_), MessageIcon::Question,
                                     MessageButtons::YesNoCancel, MessageResult::Yes);
    switch (answer) {
        case MessageResult::Yes:
            // The question named what a save drops; a failed save keeps the file open with its
            // changes.
            return SaveOfflineFile(true);
        case MessageResult::No:
            return true;
        default:
            return false;
    }
}

}  // namespace zell
