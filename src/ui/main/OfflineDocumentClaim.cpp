// SPDX-License-Identifier: GPL-3.0-or-later
// The offline file's lock and the check before it is written over: zellctl and the window
// editing one file take turns, and neither loses the other's change without a word.
#include <QCoreApplication>
#include <QFile>

#include "config/FileClaim.h"
#include "offline/OfflineAmplifier.h"
#include "ui/controls/Prompter.h"
#include "ui/files/FileActionTexts.h"
#include "ui/main/CDIDoruviDlg.h"
#include "ui/main/OfflineDocument.h"

namespace zell {
namespace {

// zellctl holds a file's lock only for one command: a short wait rides that out without
// keeping the window from drawing for long.
constexpr std::chrono::milliseconds OFFLINE_LOCK_WAIT{300};

}  // namespace

bool OfflineDocument::Claim(const std::string& path, FileClaim& claim,
                            OfflineOpenFailure& failure) {
    if (claim_.Guards(path)) {
        claim = std::move(claim_);
        claim.Follow(path);  // read again now
        return true;
    }
    ErrorCode lockFailure = ERROR_SUCCESS;
    claim = FileClaim::Take(path, OFFLINE_LOCK_WAIT, lockFailure);
    if (lockFailure != ERROR_SUCCESS) {
        failure.reason = LockFailureReason(lockFailure);
        return false;
    }
    return true;
}

bool OfflineDocument::MayOverwrite() {
    const std::string& path = offline_->FilePath();
    const QString name = QFile::decodeName(QByteArray::fromStdString(offline_->FileName()));
    if (const ErrorCode lockFailure = claim_.Reclaim(path); lockFailure != ERROR_SUCCESS) {
        const std::string reason = LockFailureReason(lockFailure).Render([](const char* source) {
            return QCoreApplication::translate("OfflineOpen", source).toStdString();
        });
        window_.WindowPrompter().ShowMessage(
            &window_,
            FileActionText(OFFLINE_SAVE_REFUSED_MESSAGE).arg(name, QString::fromStdString(reason)),
            MessageIcon::Warning, MessageButtons::Ok, MessageResult::Ok);
        return false;
    }
    if (!claim_.ChangedOnDisk(path)) {
        return true;
    }
    return window_.WindowPrompter().ShowMessage(
               &window_, FileActionText(OFFLINE_CHANGED_ON_DISK_QUESTION).arg(name),
               MessageIcon::Warning, MessageButtons::YesNo,
               MessageResult::No) == MessageResult::Yes;
}

}  // namespace zell
