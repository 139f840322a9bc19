// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/QtPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "ui/controls/MessageBox.h"
#include "ui/controls/ProgressDialog.h"

namespace zell {
namespace {

// Answers the tool's prompts with real Qt dialogs, each made for one call and run modally, and
// turns their outcome into the toolkit-neutral results of Prompter. Message boxes, file dialogs
// and progress displays get their parent from OwnerOrActive. File filters pass through
// NameFilters, which joins them into Qt's single ";;" separated string in the given order, so the
// first one starts out selected.
QString NameFilters(const FileDialogOptions& options) {
    QStringList filters;
    for (const auto& [description, pattern] : options.filters) {
        // "*.*" means every file; the description already names its pattern.
        const QString qtPattern = pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern;
        // The description is cut at its first parenthesis, so that the pattern is not named twice:
        // "Text files (*.txt)" with "*.txt" comes out unchanged rather than with two patterns.
        filters << QStringLiteral("%1 (%2)").arg(
            description.section(QLatin1Char('('), 0, 0).trimmed(), qtPattern);
    }
    return filters.join(QStringLiteral(";;"));
}

// An open modal dialog blocks input to the windows beneath it, so a new dialog has to belong to it
// rather than to the owner the caller named.
QWidget* OwnerOrActive(QWidget* owner) {
    QWidget* active = QApplication::activeModalWidget();
    return active != nullptr ? active : owner;
}

}  // namespace

MessageResult QtPrompter::ShowMessage(QWidget* owner, const QString& text, MessageIcon icon,
                                      MessageButtons buttons, MessageResult defaultButton) {
    const std::unique_ptr<QMessageBox> box =
        CreateMessageBox(OwnerOrActive(owner), text, icon, buttons, defaultButton);
    // exec runs an event loop until the box closes and returns the clicked standard button. A
    // click on Ok has no case of its own and ends in the default branch.
    switch (box->exec()) {
        case QMessageBox::Yes:
            return MessageResult::Yes;
        case QMessageBox::No:
            return MessageResult::No;
        case QMessageBox::Cancel:
            return MessageResult::Cancel;
        case QMessageBox::Retry:
            return MessageResult::Retry;
        default:
            // Closed by Escape or the title bar: as Cancel, where the box has one.
            return buttons == MessageButtons::YesNoCancel || buttons == MessageButtons::RetryCancel
                       ? MessageResult::Cancel
                       : MessageResult::Ok;
    }
}

std::optional<QString> QtPrompter::AskOpenFile(QWidget* owner, const FileDialogOptions& options) {
    QFileDialog dialog(OwnerOrActive(owner), options.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(NameFilters(options));
    // Added to a typed name that has no extension.
    dialog.setDefaultSuffix(options.defaultExtension);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtPrompter::AskSaveFile(QWidget* owner, const FileDialogOptions& options) {
    QFileDialog dialog(OwnerOrActive(owner), options.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(NameFilters(options));
    dialog.setDefaultSuffix(options.defaultExtension);
    // Saving over a file replaces it: the user says so first.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

// Qt keeps override cursors on a stack, so each call with true needs its own call with false; two
// in a row need two to bring the normal cursor back.
void QtPrompter::SetWaitCursor(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

// ShowNow runs the event loop, so events may be handled before the caller holds the display. The
// caller owns the dialog and must destroy it before its parent window goes, which would delete it
// as a child. A wait cursor should be set before this call and removed after the display is
// destroyed, since the dialog swaps the top override cursor and puts it back in its destructor.
std::unique_ptr<ProgressDisplay> QtPrompter::ShowProgress(QWidget* owner, const QString& text,
                                                          ProgressMode mode) {
    auto dialog = std::make_unique<ProgressDialog>(OwnerOrActive(owner), text, mode);
    dialog->ShowNow();
    return dialog;
}

}  // namespace zell
