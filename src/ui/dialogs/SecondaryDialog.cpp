// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/SecondaryDialog.h"

#include "protocol/Exchange.h"
#include "ui/access/DescribeControls.h"
#include "ui/help/HoverHelp.h"

namespace zell {

// Runs a dialog's life on behalf of its host: construction fixes the window frame and attaches
// help, exec() initialises and then shows, and done() records the end. The log, session and writes
// are forwarded to the host on each call, so the host has to outlive the dialog.
SecondaryDialog::SecondaryDialog(const res::DialogTemplate& dialogTemplate, DialogHost& owner)
    : TemplateDialog(dialogTemplate, &owner.HostWindow()), owner_(owner) {
    // A title bar without a close box: the dialog ends through its own buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    new HoverHelp(
        *this, owner.FactoryMode(), [&owner](const QString& text) { owner.ShowHelpText(text); },
        [&owner] { return owner.Offline(); });
    DescribeControls(*this, owner.FactoryMode());
}

int SecondaryDialog::exec() {
    OnInitDialog();
    MakeRoomForTexts();  // now that the lists hold their choices
    // done() may already have run inside OnInitDialog(); going on to the base exec() would open a
    // dialog that has ended.
    if (ended_) {
        return result();
    }
    return TemplateDialog::exec();
}

void SecondaryDialog::done(int result) {
    // Set before the base class ends the dialog, so code that runs from there already finds
    // Ended() true.
    ended_ = true;
    TemplateDialog::done(result);
}

CAudioControllerHid* SecondaryDialog::Session() const {
    return owner_.Session();
}

OperationLog& SecondaryDialog::Log() const {
    return owner_.Log();
}

void SecondaryDialog::Write(const Exchange& exchange) const {
    owner_.WriteFor(exchange, confirmed_);
}

void SecondaryDialog::KeepConfirmedValues(ConfirmedValues::ShowRestored showRestored) {
    confirmed_ = new ConfirmedValues(*this, std::move(showRestored));
}

void SecondaryDialog::TakeConfirmedValues() {
    if (confirmed_ != nullptr) {
        confirmed_->TakeAll();
    }
}

}  // namespace zell
