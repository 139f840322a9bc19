// SPDX-License-Identifier: GPL-3.0-or-later
// Offline editing: the window edits a configuration file through the amplifier model it seeds,
// connected to it as to an attached amplifier, and writes the file back on Save to File.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaObject>
#include <QStringList>

#include "config/ConfigurationFile.h"
#include "offline/OfflineAmplifier.h"
#include "res/ControlIds.h"
#include "ui/controls/Prompter.h"
#include "ui/files/FileActionTexts.h"
#include "ui/files/FileDialogSettings.h"
#include "ui/main/CDIDoruviDlg.h"

namespace zell {
namespace {

QString FileNameOf(const OfflineAmplifier& offline) {
    return QFile::decodeName(QByteArray::fromStdString(offline.FileName()));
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
        for (const std::string& line :
             failure.Lines(QFileInfo(path).fileName().toStdString(), translate)) {
            lines << QString::fromStdString(line);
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
    auto* indicator = qobject_cast<QLineEdit*>(Control(ctl::ConnectionIndicator));
    // The grey of a disabled control, filled in as the colours are, so that the indicator
    // still shows as a box beside its label.
    QPalette palette = this->palette();
    const QColor grey = palette.color(QPalette::Disabled, QPalette::Mid);
    palette.setColor(QPalette::Base, grey);
    palette.setColor(QPalette::Window, grey);
    indicator->setPalette(palette);
    indicator->setEnabled(false);
    indicator->setAccessibleName(FileActionText(OFFLINE_INDICATOR_NAME));
    setWindowTitle(baseCaption + FileActionText(OFFLINE_CAPTION_SUFFIX).arg(FileNameOf(*offline_)));
}

bool CDIDoruviDlg::SaveOfflineFile() {
    if (!MayOverwriteOfflineFile()) {
        return false;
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
    if (!offline_->Changed()) {
        return true;
    }
    const MessageResult answer = WindowPrompter().ShowMessage(
        this, FileActionText(question).arg(FileNameOf(*offline_)), MessageIcon::Question,
        MessageButtons::YesNoCancel, MessageResult::Yes);
    switch (answer) {
        case MessageResult::Yes:
            return SaveOfflineFile();  // a failed save keeps the file open with its changes
        case MessageResult::No:
            return true;
        default:
            return false;
    }
}

}  // namespace zell
