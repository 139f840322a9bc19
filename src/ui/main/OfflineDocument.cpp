// SPDX-License-Identifier: GPL-3.0-or-later
// Offline editing: the window edits a configuration file through the amplifier model it seeds,
// connected to it as to an attached amplifier, and writes the file back on Save to File.
#include "ui/main/OfflineDocument.h"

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
#include "ui/files/FileActionTexts.h"
#include "ui/files/FileDialogSettings.h"
#include "ui/help/HoverHelpTexts.h"
#include "ui/main/CDIDoruviDlg.h"
#include "ui/main/ConnectionFollower.h"
#include "ui/main/ConnectionIndicator.h"
#include "ui/main/WindowCaption.h"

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

OfflineDocument::OfflineDocument(CDIDoruviDlg& window) : window_(window) {}

OfflineDocument::~OfflineDocument() = default;

void OfflineDocument::OnOpenOffline() {
    FileDialogOptions options =
        ConfigurationFileDialog(ConfigurationDialog::Load, window_.FactoryMode());
    options.title = FileActionText(OPEN_OFFLINE_DIALOG_TITLE);
    if (const std::optional<QString> path =
            window_.WindowPrompter().AskOpenFile(&window_, options)) {
        Open(*path);
    }
}

bool OfflineDocument::Open(const QString& path) {
    // The file open now keeps its changes unless the user lets them go.
    if (offline_ && !OfferToSave(OFFLINE_SWITCH_QUESTION)) {
        return false;
    }
    OfflineOptions options;
    options.factoryFilesAllowed = window_.FactoryMode();
    const std::string file = QFile::encodeName(path).toStdString();
    OfflineOpenFailure failure;
    FileClaim claim;
    std::unique_ptr<OfflineAmplifier> opened;
    if (Claim(file, claim, failure)) {
        opened = OfflineAmplifier::Open(file, options, failure);
    }
    if (!opened) {
        if (offline_ && claim.Guards(offline_->FilePath())) {
            claim_ = std::move(claim);  // the file open now keeps its lock
        }
        ReportOpenFailure(path, failure);
        return false;
    }
    ConnectionFollower& follower = window_.Follower();
    // The session lives on the platform of the amplifier it talks to: it goes first.
    if (follower.Session() != nullptr) {
        follower.DropSession();
    }
    offline_ = std::move(opened);
    claim_ = std::move(claim);
    // The model restarts inside the exchange that asked for it (a factory reset): the window
    // reconnects once that exchange is over, as it would on the arrival of a real amplifier.
    offline_->onRestart = [this] {
        QMetaObject::invokeMethod(
            &window_, [this] { window_.Follower().FollowAmplifier(); }, Qt::QueuedConnection);
    };
    ShowOfflineState();
    follower.FollowAmplifier();
    return true;
}

void OfflineDocument::ReportOpenFailure(const QString& path, const OfflineOpenFailure& failure) {
    QStringList lines;
    const auto translate = [](const char* source) {
        return QCoreApplication::translate("OfflineOpen", source).toStdString();
    };
    const std::string name = QFile::encodeName(QFileInfo(path).fileName()).toStdString();
    // Each line escaped whole: the file's name, and its path in the detail line.
    for (const std::string& line : failure.Lines(name, translate)) {
        lines << ShownName(line);
    }
    window_.WindowPrompter().ShowMessage(&window_, lines.join(QLatin1Char('\n')),
                                         MessageIcon::Warning, MessageButtons::Ok,
                                         MessageResult::Ok);
}

void OfflineDocument::ShowOfflineState() {
    StatusIndicator& indicator = ConnectionIndicator(window_);
    // Filled in as the colours are, so that the indicator still shows as a box beside its
    // label. It stays enabled: its help says what the grey means.
    indicator.SetNeutralState(FileActionText(OFFLINE_INDICATOR_NAME),
                              QCoreApplication::translate("zell::CDIDoruviDlg", "No"));
    indicator.setAccessibleDescription(
        HoverHelpText(window_.TemplateId(), ctl::ConnectionIndicator, window_.FactoryMode(), true));
    window_.setWindowTitle(ToolCaption() +
                           FileActionText(OFFLINE_CAPTION_SUFFIX).arg(FileNameOf(*offline_)));
}

bool OfflineDocument::Save(bool confirmed) {
    if (!MayOverwrite()) {
        return false;
    }
    Prompter& prompter = window_.WindowPrompter();
    // A changed file is written as a save writes it: what the save leaves out is said first.
    if (!confirmed && offline_->SettingsWritten() && !offline_->ReportsASaveDrops().empty()) {
        const MessageResult answer =
            prompter.ShowMessage(&window_, SaveQuestion(OFFLINE_SAVE_QUESTION, *offline_),
                                 MessageIcon::Question, MessageButtons::YesNo, MessageResult::Yes);
        if (answer != MessageResult::Yes) {
            return false;
        }
    }
    const FileOutcome outcome = offline_->Save();
    LogFileOutcome(window_.Log(), SAVE_CONFIGURATION, outcome);
    if (outcome.ok) {
        claim_.Follow(offline_->FilePath());
        prompter.ShowMessage(&window_, FileActionText(SAVE_SUCCESS_MESSAGE),
                             MessageIcon::Information, MessageButtons::Ok, MessageResult::Ok);
    }
    return outcome.ok;
}

bool OfflineDocument::OfferToSave(std::string_view question) {
    // Any setting written counts, even one written back to the value it had: the file is then
    // saved as a save writes it, and only the user can tell whether that is wanted.
    if (!offline_->SettingsWritten()) {
        return true;
    }
    const MessageResult answer = window_.WindowPrompter().ShowMessage(
        &window_, SaveQuestion(question, *offline_), MessageIcon::Question,
        MessageButtons::YesNoCancel, MessageResult::Yes);
    switch (answer) {
        case MessageResult::Yes:
            // The question named what a save drops; a failed save keeps the file open with its
            // changes.
            return Save(true);
        case MessageResult::No:
            return true;
        default:
            return false;
    }
}

}  // namespace zell
